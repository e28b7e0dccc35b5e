// The "Main" scene as the game starts it, checked by walking the registration list: every module
// answers what it claims, everything asked for by name has its module, and the build reports
// nothing missing.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/Building.h"
#include "economy/ItemTypes.h"
#include "economy/UINPCDetail.h"
#include "farming/PlantManager.h"
#include "foundation/AdType.h"
#include "foundation/Modules.h"
#include "foundation/Selectable.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "rewards/TaskManager.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "scenes/ModuleList.h"
#include "support/MainSceneFixture.h"
#include "ui/Sign.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint::testing {
namespace {

class MainWiringTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    StartMain();
  }
};

// The registration list is the one place that names the modules: each has a name of its own, and
// every tag, purpose and opening it claims is answered by it alone.
TEST_F(MainWiringTest, EveryModuleOfTheListAnswersWhatItClaims) {
  std::set<std::string> names;
  for (GameModule* m : GameModuleList()) {
    SCOPED_TRACE(m->Name());
    EXPECT_TRUE(names.insert(m->Name()).second) << "two modules are called " << m->Name();
    for (const std::string& tag : m->Taps()) EXPECT_EQ(Modules::TapOwner(tag), m) << tag;
    for (const std::string& p : m->AdPurposes()) EXPECT_EQ(Modules::AdOwner(p), m) << p;
    for (const std::string& o : m->Opens()) EXPECT_EQ(Modules::OpenOwner(o), m) << o;
  }
  EXPECT_EQ(Modules::All(), GameModuleList()) << "the game runs the list's modules";
}

// What the shell and the lower modules ask for by name, a module answers: every purpose of an
// advertisement, every sign, every opening the main screen and the worker panel ask for.
TEST_F(MainWiringTest, EveryPurposeSignAndOpeningHasItsModule) {
  for (std::string_view purpose : kAdTypeNames)
    EXPECT_NE(Modules::AdOwner(std::string(purpose)), nullptr) << "the ad purpose " << purpose;
  for (std::string_view sign : kSignNames)
    EXPECT_NE(Modules::OpenOwner(std::string(sign)), nullptr) << "the sign " << sign;
  std::vector<std::string> asked(UIMainPanel::kOpens.begin(), UIMainPanel::kOpens.end());
  asked.push_back(UINPCDetail::kOpenSelectFood);
  for (const std::string& what : asked)
    EXPECT_NE(Modules::OpenOwner(what), nullptr) << "the opening " << what;
}

// Whatever in the world reacts to a tap can be reached: its tag has an owner, and every tag a
// module claims is carried by something in the village.
TEST_F(MainWiringTest, EveryTappableObjectHasItsTagsOwner) {
  std::set<std::string> carried;
  for (fv::Collider2D* c : fv::SceneManager::FindObjectsOfType<fv::Collider2D>(true)) {
    fv::GameObject* go = c->gameObject();
    carried.insert(go->tag());
    for (const auto& component : go->components()) {
      if (!dynamic_cast<Selectable*>(component.get())) continue;
      EXPECT_NE(Modules::TapOwner(go->tag()), nullptr)
          << go->name() << " reacts to a tap, but nobody answers its tag " << go->tag();
    }
  }
  for (GameModule* m : GameModuleList())
    for (const std::string& tag : m->Taps())
      EXPECT_TRUE(carried.count(tag)) << m->Name() << " claims taps on " << tag << ", seen nowhere";
}

TEST_F(MainWiringTest, EveryPanelOfTheRegistryIsSet) {
  UIMrg* m = UIMrg::Instance();
  ASSERT_NE(m, nullptr);
  int panels = 0;
  m->ForEachPanel([&](const char* name, const void* panel) {
    ++panels;
    EXPECT_NE(panel, nullptr) << "the registry's " << name;
  });
  EXPECT_EQ(panels, 22);
}

TEST_F(MainWiringTest, OnlyTheTutorialsMaskTakesTaps) {
  // The guide, its bubble, the pointer and the markers lie over the hole: were any of them to
  // catch a tap, the highlighted control beneath could not be reached.
  fv::GameObject* guide = fv::SceneManager::Find("GuidePanel", true);
  ASSERT_NE(guide, nullptr);
  for (fv::Graphic* g : guide->GetComponentsInChildren<fv::Graphic>(true))
    EXPECT_EQ(g->raycastTarget(), g->gameObject() == guide) << g->gameObject()->name();
}

TEST_F(MainWiringTest, ThePartnersAModuleFindsAreWired) {
  ASSERT_NE(PlantManager::Instance(), nullptr);
  EXPECT_NE(PlantManager::Instance()->building, nullptr) << "the farm's building";
  ASSERT_NE(TaskManager::Instance(), nullptr);
  EXPECT_NE(TaskManager::Instance()->taskTip, nullptr) << "the task reminder";
}

TEST_F(MainWiringTest, NoTitleRibbonCatchesATap) {
  int ribbons = 0;
  for (fv::Image* image : fv::SceneManager::FindObjectsOfType<fv::Image>(true)) {
    if (image->gameObject()->name() != "TitleRibbon") continue;
    ++ribbons;
    EXPECT_FALSE(image->raycastTarget())
        << image->transform()->parent()->parent()->gameObject()->name();
  }
  EXPECT_GE(ribbons, 7) << "every panel shell has a ribbon";
}

// A part whose partner is missing (here the seeker panel without a seeker in the world) makes the
// whole load fail and names what is missing, instead of leaving a panel that opens on nothing.
TEST_F(MainWiringTest, APartWithoutItsPartnerFailsTheLoad) {
  fv::SceneManager::Register("NoSeeker", [](fv::Scene& scene) {
    MainSceneContext ctx{scene};
    ctx.uiMrg = scene.CreateObject("Managers")->AddComponent<UIMrg>();
    fv::GameObject* canvas = scene.CreateObject<fv::RectTransform>("Canvas");
    canvas->AddComponent<fv::Canvas>();
    ctx.canvas = static_cast<fv::RectTransform*>(canvas->transform());
    ctx.panels = kit::Stretch(ctx.canvas, "Panels");
    for (GameModule* m : GameModuleList())
      if (std::string(m->Name()) == "seeker") m->Build(ctx);
  });
  EXPECT_FALSE(fv::SceneManager::LoadScene("NoSeeker"));
  EXPECT_EQ(
      fv::SceneManager::ActiveScene()->buildFaults(),
      (std::vector<std::string>{"no seed seeker stands in any area for the seeker panel and bag"}));
}

}  // namespace
}  // namespace flint::testing
