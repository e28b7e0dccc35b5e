// The flintvale executable: registers the scenes, then hands over to the App, which checks the
// game's content once it knows a game is to start.

#include "platform/app/App.h"
#include "platform/app/DemoScene.h"
#include "platform/ui/Showcase.h"
#include "scenes/GameContent.h"
#include "scenes/GameInvariants.h"

int main(int argc, char** argv) {
  fv::RegisterDemoScene();
  fv::RegisterShowcaseScene();
  flint::RegisterGameScenes();
  fv::StartupHooks hooks;
  hooks.checkContent = flint::LoadGameContent;
  hooks.checkInvariants = flint::GameInvariants::Check;
  return fv::App::Run(argc, argv, hooks);
}
