// The flintvale executable: registers the scenes, then hands over to the App, which checks the
// game's content once it knows a game is to start.

#include <ostream>

#include "foundation/ClickManager.h"
#include "foundation/Forecast.h"
#include "foundation/Localization.h"
#include "platform/app/App.h"
#include "platform/app/DemoScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Showcase.h"
#include "scenes/GameContent.h"
#include "scenes/GameInvariants.h"
#include "scenes/PlayReach.h"
#include "scenes/StoredRecordBounds.h"
#include "sim/Simulation.h"

int main(int argc, char** argv) {
  fv::RegisterDemoScene();
  fv::RegisterShowcaseScene();
  flint::RegisterGameScenes();
  // The functions below are handed over uncalled, except Simulation::Hooks(), which runs here,
  // before App::Run.
  fv::StartupHooks hooks;
  hooks.checkContent = flint::LoadGameContent;
  hooks.checkInvariants = flint::GameInvariants::Check;
  // A world point maps to the object of its topmost collider; null means no collider was hit
  // there.
  hooks.worldPressTarget = [](fv::Vector2 world) -> fv::GameObject* {
    fv::Collider2D* hit = flint::ClickManager::TopmostAt(world);
    return hit ? hit->gameObject() : nullptr;
  };
  hooks.observeReach = flint::PlayReach::Observe;
  hooks.reached = flint::PlayReach::Report;
  hooks.checkStoredValue = flint::CheckStoredValue;
  hooks.simulation = flint::Simulation::Hooks();
  hooks.windowTitle = "Flintvale";
  // push_back keeps any command already listed; PrintReport's result becomes the command's.
  hooks.commands.push_back({"forecast", "Print when each thing in the village will be ready",
                            [](std::ostream& out, std::ostream&) {
                              // Set before printing, so that text looked up for the report can
                              // follow the stored language.
                              flint::Localization::UseStoredLanguage();
                              return flint::Forecast::PrintReport(out);
                            }});
  // The hooks must be filled in by now; the result becomes the process's exit code.
  return fv::App::Run(argc, argv, hooks);
}
