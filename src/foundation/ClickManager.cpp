#include "foundation/ClickManager.h"

#include <array>

#include "foundation/Common.h"
#include "foundation/ModuleLinks.h"
#include "foundation/Selectable.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace flint {
namespace {

// Tags whose object carries its own tap handler.
constexpr std::array<const char*, 7> kSelfSelectingTags = {"Building", "NPC",  "Ground", "Animal",
                                                           "Altar",    "Sign", "Guide"};

}  // namespace

void ClickManager::Update() {
  // The press first: the interface raycast is the dearer test and most frames have no press.
  if (!fv::Input::GetMouseButtonDown(0)) return;
  if (Common::IsPointerOverUI()) return;
  fv::Camera* cam = fv::Camera::main();
  if (!cam) return;
  const fv::Vector2 screen = fv::Input::mousePosition();
  const fv::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  if (fv::Collider2D* hit = fv::Physics2D::OverlapPoint(world.xy())) Dispatch(hit->gameObject());
}

void ClickManager::Dispatch(fv::GameObject* object) {
  if (!object) return;
  const std::string& tag = object->tag();
  for (const char* t : kSelfSelectingTags) {
    if (tag != t) continue;
    for (const auto& c : object->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get())) {
        s->Selected();
        return;
      }
    return;
  }
  // "Stone" is recognised and deliberately does nothing: the stone storage is collected by its
  // own button.
  if (tag == "Stone") return;
  auto it = ModuleLinks::serviceActions.find(tag);
  if (it != ModuleLinks::serviceActions.end() && it->second) it->second();
}

}  // namespace flint
