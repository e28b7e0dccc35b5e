#pragma once
// The whole "Main" scene on a store the test prepares first, for behaviours that span the panels,
// the main screen and the managers.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "scenes/GameContent.h"
#include "support/GameFixture.h"

namespace flint::testing {

class MainSceneFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    // A finished tutorial, so the scene starts the way a returning player sees it.
    fv::Store::SetInt("Guide", 1);
  }
  // Loads "Main" and runs its first frame; the scene's Start work has run when it returns.
  void StartMain() {
    ASSERT_TRUE(fv::SceneManager::LoadScene("Main"))
        << "the build reported a fault; the log names it";
    Frame();
  }
};

}  // namespace flint::testing
