#pragma once
// The "Main" scene as the game starts it after the tutorial, with a way to set a stock and to
// reach the cooking and inventory panels.

#include <string>

#include "economy/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "support/MainSceneFixture.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint::testing {

class CookingFixture : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartMain());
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
