// The flintvale executable: registers the scenes this build has, then hands over to the App.

#include "platform/app/App.h"
#include "platform/app/DemoScene.h"

#if defined(FLINTVALE_HAS_UI) && __has_include("platform/ui/Showcase.h")
#define FLINTVALE_HAS_SHOWCASE 1
#include "platform/ui/Showcase.h"
#endif

#if defined(FLINTVALE_HAS_GAME_SCENES) && __has_include("scenes/MainSceneParts.h")
#define FLINTVALE_HAS_MAIN_SCENE 1
#include "scenes/MainSceneParts.h"
#endif

int main(int argc, char** argv) {
  fv::RegisterDemoScene();
#ifdef FLINTVALE_HAS_SHOWCASE
  fv::RegisterShowcaseScene();
#endif
#ifdef FLINTVALE_HAS_MAIN_SCENE
  flint::RegisterMainScene();
#endif
  return fv::App::Run(argc, argv);
}
