// The flintvale executable: registers the scenes this build has, then hands over to the App.

#include "platform/app/App.h"
#include "platform/app/DemoScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "scenes/GameContent.h"

#if defined(FLINTVALE_HAS_UI) && __has_include("platform/ui/Showcase.h")
#define FLINTVALE_HAS_SHOWCASE 1
#include "platform/ui/Showcase.h"
#endif


int main(int argc, char** argv) {
  fv::RegisterDemoScene();
#ifdef FLINTVALE_HAS_SHOWCASE
  fv::RegisterShowcaseScene();
#endif
  // The game's content is checked before anything else, so an authoring fault never reaches a
  // running scene: every fault is named, then start-up stops.
  std::vector<std::string> errors;
  if (!flint::LoadGameContent(errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "flintvale: the content above is wrong; fix it and start again\n");
    return 2;
  }
  flint::RegisterGameScenes();
  return fv::App::Run(argc, argv);
}
