// A quit signal that lands while a scene starts (right after a scenario's restart, before the
// new scene's first frame) quits through the normal path: the frame that notes it ends there,
// and nothing that starts after it reaches a manager that answers none.

#include <gtest/gtest.h>

#include <csignal>

#include "platform/app/HeadlessDriver.h"
#include "platform/app/QuitSignals.h"
#include "support/MainSceneFixture.h"

namespace flint::testing {
namespace {

class SignalDuringStartTest : public MainSceneFixture {
 protected:
  void TearDown() override {
    fv::HeadlessDriver::Uninstall();
    fv::QuitSignals::Clear();
    MainSceneFixture::TearDown();
  }
};

TEST_F(SignalDuringStartTest, ASignalBeforeTheFirstFrameOfARestartedSceneQuitsCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    StartMain();
    // The restart, as the scenario runner makes it: the old scene goes, the new one is built
    // and has not had its first frame yet when the signal comes.
    fv::Application::Quit();
    fv::Engine::Reset();
    fv::TweenService::Install();
    fv::HeadlessDriver::Install(nullptr);
    ASSERT_TRUE(fv::SceneManager::LoadScene("Main"));
    std::raise(signal);
    ASSERT_EQ(fv::QuitSignals::Received(), signal);
    Frame();
    EXPECT_TRUE(fv::Application::isQuitting());
    fv::Engine::Run(1.0);  // a run that is told to quit plays no frame
    fv::QuitSignals::Clear();
    fv::HeadlessDriver::Uninstall();
    fv::Engine::Reset();
    fv::TweenService::Install();
  }
}

}  // namespace
}  // namespace flint::testing
