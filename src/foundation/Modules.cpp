/*
 * Routes taps, ad rewards and openings to the module that claims them by name, and passes upgrades
 * and resets to the whole list. Install builds the name maps from what each module declares, and
 * the routing calls then look the owner up there. Everything shares one static index of plain
 * pointers, so the modules must outlive their use through it; before the first Install it is empty
 * and each lookup gives null.
 */
#include "foundation/Modules.h"

#include "foundation/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace flint {
namespace {

void Claim(std::map<std::string, GameModule*, std::less<>>& owners, const char* what,
           const std::vector<std::string>& names, GameModule* module) {
  for (const std::string& name : names) {
    // emplace leaves an existing entry untouched, so the earlier module wins. A module that lists
    // one name twice is logged as clashing with itself.
    auto [it, added] = owners.emplace(name, module);
    if (!added)
      fv::Log::Error("the {} \"{}\" is claimed by the modules {} and {}; {} keeps it", what, name,
                     it->second->Name(), module->Name(), it->second->Name());
  }
}

GameModule* Find(const std::map<std::string, GameModule*, std::less<>>& owners,
                 const std::string& name) {
  auto it = owners.find(name);
  return it == owners.end() ? nullptr : it->second;
}

}  // namespace

void GameModule::OnTap(const std::string&, fv::GameObject& object) {
  for (const auto& c : object.components())
    if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      // Only the first Selectable in component order reacts.
      s->Selected();
      return;
    }
}

Modules::Index& Modules::index() {
  static Index index;
  return index;
}

void Modules::Install(std::vector<GameModule*> modules) {
  Index fresh;
  fresh.all = std::move(modules);
  for (GameModule* m : fresh.all) {
    Claim(fresh.taps, "tap tag", m->Taps(), m);
    Claim(fresh.ads, "ad purpose", m->AdPurposes(), m);
    Claim(fresh.opens, "opening", m->Opens(), m);
  }
  // Replacing the index whole drops the claims of an earlier list.
  index() = std::move(fresh);
}

const std::vector<GameModule*>& Modules::All() {
  return index().all;
}

GameModule* Modules::TapOwner(const std::string& tag) {
  return Find(index().taps, tag);
}

GameModule* Modules::AdOwner(const std::string& purpose) {
  return Find(index().ads, purpose);
}

GameModule* Modules::OpenOwner(const std::string& what) {
  return Find(index().opens, what);
}

bool Modules::Tap(fv::GameObject& object) {
  GameModule* owner = TapOwner(object.tag());
  // An owner is enough for true, even when its OnTap finds nothing to select.
  if (owner) owner->OnTap(object.tag(), object);
  return owner != nullptr;
}

bool Modules::AdRewarded(const std::string& purpose) {
  GameModule* owner = AdOwner(purpose);
  if (owner) owner->OnAdRewarded(purpose);
  return owner != nullptr;
}

bool Modules::Open(const std::string& what) {
  GameModule* owner = OpenOwner(what);
  if (owner) owner->Open(what);
  return owner != nullptr;
}

void Modules::BuildingUpgraded(ModuleType type, int level) {
  // Walks the live list, so a handler must not call Install.
  for (GameModule* m : index().all) m->OnBuildingUpgraded(type, level);
}

void Modules::ResetAll() {
  for (GameModule* m : index().all) m->Reset();
}

}  // namespace flint
