#include "scenes/PlayReach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "ui/GameCamera.h"
#include "ui/UIMainPanel.h"
#include "ui/UIPanel.h"

namespace flint {
namespace {

// The areas by their index, in the navigation bar's order.
constexpr std::array<const char*, 5> kAreas = {"altar", "pen", "farm", "seeker", "yard"};
// How near the camera must stand to an area's place to be resting there, world units.
constexpr float kRestingUnits = 0.01f;

struct Tally {
  std::array<bool, kAreas.size()> areas{};
  std::vector<std::string> panelsShown;
  std::vector<std::string> panelsAll;
  // The panels of the scene now running; found again when its scene has gone.
  std::vector<fv::Ref<UIPanel>> panels;
};

Tally& State() {
  static Tally tally;
  return tally;
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

void FindPanels(Tally& t) {
  t.panels.clear();
  for (UIPanel* p : fv::SceneManager::FindObjectsOfType<UIPanel>(true)) {
    // The main screen is always there; it is not a panel anyone opens.
    if (dynamic_cast<UIMainPanel*>(p)) continue;
    t.panels.emplace_back(p);
    AddOnce(t.panelsAll, p->gameObject()->name());
  }
}

}  // namespace

void PlayReach::Observe() {
  Tally& t = State();
  if (GameCamera* camera = GameCamera::Instance()) {
    const int index = camera->currentIndex;
    const fv::Vector3 at = camera->transform()->position();
    // Resting on the area it was sent to, not passing over another on the way.
    if (index >= 0 && index < static_cast<int>(kAreas.size()) &&
        std::abs(at.x - GameCamera::AreaX(index)) < kRestingUnits && std::abs(at.y) < kRestingUnits)
      t.areas[static_cast<size_t>(index)] = true;
  }
  if (t.panels.empty() || !t.panels.front()) FindPanels(t);
  for (const fv::Ref<UIPanel>& p : t.panels)
    if (p && p->gameObject()->activeInHierarchy()) AddOnce(t.panelsShown, p->gameObject()->name());
}

std::vector<fv::ReachedKind> PlayReach::Report() {
  const Tally& t = State();
  fv::ReachedKind areas{"areas", {}, {}};
  for (size_t i = 0; i < kAreas.size(); ++i) {
    areas.all.emplace_back(kAreas[i]);
    if (t.areas[i]) areas.reached.emplace_back(kAreas[i]);
  }
  fv::ReachedKind panels{"panels", t.panelsShown, t.panelsAll};
  return {areas, panels};
}

void PlayReach::Reset() {
  State() = Tally{};
}

}  // namespace flint
