#pragma once
// The "Main" scene as the game starts it after the tutorial, with a way to set a stock and to
// reach the cooking and inventory panels.

#include <string>

#include "economy/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "scenes/GameContent.h"
#include "support/GameFixture.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint::testing {

class CookingFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
    ASSERT_TRUE(fv::SceneManager::LoadScene("Main"));
    Frame();
    mrg = UIMrg::Instance();
    ASSERT_NE(mrg, nullptr);
  }
  static ItemData* Data(const std::string& name) { return ItemManager::Instance()->Find(name); }
  static void Stock(const std::string& name, int count) { Data(name)->SetCount(count); }
  static int Count(const std::string& name) { return Data(name)->count; }
  bool TipShown(TipType tip) const { return mrg->TipsPanel()->tipDictionary.at(tip)->activeSelf(); }
  UIMrg* mrg = nullptr;
};

}  // namespace flint::testing
