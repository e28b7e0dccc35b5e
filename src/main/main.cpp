// The flintvale executable: registers the scenes this build has, then hands over to the App.

#include "platform/app/App.h"
#include "platform/app/DemoScene.h"

#ifdef FLINTVALE_HAS_UI
#include "platform/ui/Showcase.h"
#endif

int main(int argc, char** argv) {
  fv::RegisterDemoScene();
#ifdef FLINTVALE_HAS_UI
  fv::RegisterShowcaseScene();
#endif
  return fv::App::Run(argc, argv);
}
