// The blessing's badge on the main screen never shows before it has a countdown to show.

#include <gtest/gtest.h>

#include "altar/Bless.h"
#include "economy/Dictionary.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Text.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"

namespace flint {
namespace {

class BlessBadgeTest : public testing::GameFixture {
 protected:
  void LoadMain() {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
    RegisterMainScene();
    fv::SceneManager::LoadScene("Main");
  }
  static fv::GameObject* Badge() {
    return fv::SceneManager::ActiveScene()->Find("Canvas/MainPanel/BlessIcon", true);
  }
};

TEST_F(BlessBadgeTest, HiddenUntilStartedThenShownWithItsTime) {
  fv::Store::SetInt(Dictionary::BuffType, 0);
  fv::Store::SetString(Dictionary::BuffTime,
                       fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(90)));
  LoadMain();
  ASSERT_NE(Badge(), nullptr);
  // Built but not started: a frame drawn now must not show an empty plate.
  EXPECT_FALSE(Badge()->activeSelf());
  Frame();
  EXPECT_TRUE(Badge()->activeInHierarchy());
  auto* time =
      Badge()->transform()->Find("TimePlate/BlessTime")->gameObject()->GetComponent<fv::Text>();
  EXPECT_EQ(time->text(), "1m 29s");
}

TEST_F(BlessBadgeTest, StaysHiddenWithoutABlessing) {
  LoadMain();
  Frame();
  EXPECT_FALSE(Badge()->activeSelf());
}

}  // namespace
}  // namespace flint
