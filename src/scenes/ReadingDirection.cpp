// Where the interface mirrors when the language reads right to left: inside every panel and
// both mini-games, on each resource counter and on each name plate over the world. The main
// screen's own layout (the button column, the navigation bar) keeps its place over the world it
// steers.

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneParts.h"

namespace flint {
namespace {

fv::RectTransform* AsRect(fv::Transform* t) {
  return dynamic_cast<fv::RectTransform*>(t);
}

}  // namespace

void ApplyMirrorScopes(MainSceneContext& ctx) {
  ctx.panels->SetMirrorScope(true);
  // The hunt's controls mirror as the fishing panel's do: its back button goes to the right.
  if (fv::RectTransform* hunt = AsRect(ctx.mainScreen->Find("CaughtPanel")))
    hunt->SetMirrorScope(true);
  // A plate follows its world object; only what is on it mirrors.
  for (fv::Transform* plate : ctx.worldLabels->children())
    if (fv::RectTransform* r = AsRect(plate); r && !plate->children().empty())
      r->SetMirrorScope(true);
  if (fv::Transform* counters = ctx.mainScreen->Find("ResourcesUI"))
    for (fv::Transform* counter : counters->children())
      if (fv::RectTransform* r = AsRect(counter)) r->SetMirrorScope(true);
  // The seeker's map shows its places painted where the buttons sit.
  if (fv::Transform* map = ctx.panels->Find("SeedSeekerPanel/Window/Map"))
    if (fv::RectTransform* r = AsRect(map)) r->SetKeepLeftToRight(true);
  // A price row's count and need read as one number expression ("123.5K/100"), which stays
  // left to right in Arabic too; the rows themselves still run from the right.
  for (const char* panel : {"BuildingPanel/Window/Detail", "SacrificePanel/Window/Detail"})
    if (fv::Transform* detail = ctx.panels->Find(panel))
      for (const char* row : {"MeatRow", "WoodRow", "StoneRow"})
        if (fv::RectTransform* r = AsRect(detail->Find(row))) r->SetKeepLeftToRight(true);
  // Arrows point the reading way, and a task row's picture has its icon frame painted at the
  // start of the row.
  for (fv::Image* image : ctx.canvas->gameObject()->GetComponentsInChildren<fv::Image>(true))
    if (image->gameObject()->name() == "Arrow" ||
        (image->sprite() && image->sprite()->path() == "ui/task_row.svg"))
      image->SetFlipWhenMirrored(true);
}

}  // namespace flint
