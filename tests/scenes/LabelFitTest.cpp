// Every text the main scene shows, in every language, fits the box it is shown in on a small
// phone, a tall phone and a tablet: the labels' fit rule shrinks and wraps, and this finds the
// boxes where even the smallest wrapped size would spill.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "altar/UISacrificePanel.h"
#include "cooking/Formula.h"
#include "cooking/InventoryContent.h"
#include "cooking/Item.h"
#include "cooking/ItemClass.h"
#include "cooking/UICookingPanel.h"
#include "cooking/UIWarehousePanel.h"
#include "economy/Building.h"
#include "economy/EconomyContent.h"
#include "economy/EconomyData.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "economy/UIBuildingPanel.h"
#include "economy/UINPCDetail.h"
#include "farming/PlantManager.h"
#include "farming/UIGroundDetailPanel.h"
#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "rewards/UITaskPanel.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"
#include "support/LineBreaks.h"
#include "ui/BodyBox.h"
#include "ui/GuideTip.h"
#include "ui/UIMrg.h"
#include "ui/WorldFollower.h"

namespace flint {
namespace {

// Pixels per canvas unit at 540×960, 1080×2400 and 1536×2048 (the canvas is 1920 units high).
constexpr float kDensities[] = {960.0f / 1920, 2400.0f / 1920, 2048.0f / 1920};

std::string PathOf(const fv::Transform* t) {
  std::string path = t->gameObject()->name();
  for (const fv::Transform* p = t->parent(); p; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

class LabelFitTest : public testing::GameFixture {
 protected:
  // Each test opens the text renderer and TearDown closes it: a renderer closed by the test
  // before would measure every text as empty, and every text would seem to fit.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(fv::TextRenderer::Init(&error)) << error;
    GameFixture::SetUp();
    LoadMainScene();
    GameManager::isCompletedGuide = true;
  }
  void TearDown() override {
    GameManager::isCompletedGuide = false;
    fv::TranslationService::SetCurrentLanguage("English");
    // Every language opens its own faces; close them so the next fixture starts with none.
    fv::TextRenderer::Shutdown();
    GameFixture::TearDown();
  }

  static std::vector<fv::Text*> Texts() {
    std::vector<fv::Text*> out;
    fv::SceneManager::ActiveScene()->CollectObjectsOfType(out, true);
    return out;
  }

  // Shows the language everywhere, hidden labels included, as they would be when opened.
  static void Speak(const std::string& language) {
    fv::TranslationService::SetCurrentLanguage(language);
    std::vector<fv::LocalizedText*> names;
    fv::SceneManager::ActiveScene()->CollectObjectsOfType(names, true);
    for (fv::LocalizedText* n : names) n->Refresh();
    // Boxes that grow to their text follow: bubbles and tips at once, shown or not, the save
    // banner on the next frame.
    BodyBox::FitAll();
    Frame();
  }

  // Every label with text, at every density; `when` says what the screen showed.
  void ExpectAllFit(const std::string& language, const std::string& when) {
    for (fv::Text* t : Texts()) {
      if (t->text().empty()) continue;
      // A label as wide as its world object (a plot's) has a box that differs with the shape:
      // ControlsCoverTest measures those at each shape.
      if (const auto* f = t->gameObject()->GetComponent<WorldFollower>(); f && f->worldWidth > 0)
        continue;
      ExpectFits(t, language, when);
    }
  }

  // One label at every density.
  static void ExpectFits(const fv::Text* t, const std::string& language, const std::string& when) {
    for (float density : kDensities) {
      const fv::Text::Fit& fit = t->FitAt(density);
      const fv::Rect r = t->rectTransform()->rect();
      // Nothing a player must read is drawn below the readable size (11 px at 540×960).
      EXPECT_GE(fit.pixelSize / density + 0.01f, fv::Text::kReadableSize)
          << language << ", " << when << ": \"" << t->text() << "\" in " << PathOf(t->transform())
          << " is drawn at " << fit.pixelSize << " px at " << density << " px/unit";
      EXPECT_TRUE(fit.fits) << language << ", " << when << ": \"" << t->text()
                            << "\" spills out of " << PathOf(t->transform()) << " (" << r.width
                            << "×" << r.height << " units) at " << density
                            << " px/unit: " << fit.width << "×" << fit.height
                            << " px at the smallest size";
      // Wrapped Chinese breaks as a reader expects: punctuation on its side of the break and
      // no character alone on a last line.
      if (fit.wrapped && language.starts_with("Chinese")) {
        const fv::Layout l = fv::TextLayout::Build(t->text(), t->FittedStyle(density),
                                                   language == "ChineseTraditional");
        const std::string fault = fv::test::LineBreakFault(fv::test::LineTexts(l));
        EXPECT_TRUE(fault.empty())
            << language << ", " << when << ": \"" << t->text() << "\" in " << PathOf(t->transform())
            << " at " << density << " px/unit: " << fault;
      }
    }
  }
};

TEST_F(LabelFitTest, EveryTextFitsItsBoxInEveryLanguage) {
  GameManager* gm = GameManager::Instance();
  UIMrg* ui = UIMrg::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(ui, nullptr);
  const std::vector<std::string> languages = fv::TranslationService::Languages();
  ASSERT_EQ(languages.size(), 6u);
  for (const std::string& language : languages) {
    Speak(language);
    ExpectAllFit(language, "at rest");

    // The texts that code writes: each worker and building panel at the first and top level,
    // and the longest countdowns.
    for (NPC* npc : gm->npcList) {
      for (int level : {1, 10}) {
        npc->level = level;
        ui->NPCDetail()->Active(npc);
        ui->NPCDetail()->UpdateInfo();
        Speak(language);
        ExpectAllFit(language, npc->gameObject()->name() + " at level " + std::to_string(level));
        ui->NPCDetail()->UnActive();
        Run(0.6);
      }
    }
    for (Building* b : gm->buildingList) {
      for (int level : {1, b->buildingData ? b->buildingData->maxLevel : 1}) {
        b->level = level;
        ui->BuildingPanel()->Active(b);
        Speak(language);
        ExpectAllFit(language, b->gameObject()->name() + " at level " + std::to_string(level));
        ui->BuildingPanel()->UnActive();
        Run(0.6);
      }
    }
    for (fv::Text* t : Texts()) {
      const std::string& name = t->gameObject()->name();
      if (name.ends_with("Time")) t->SetText(Common::TimeFormat(59 * 60 + 59));
      if (name == "OldLevel" || name == "NewLevel") t->SetText(Common::LevelText(10));
      if (name == "NewStamina") t->SetText(Common::MaxStaminaText());
    }
    ExpectAllFit(language, "with the longest numbers");
  }
}

// The panels that code fills when they open (the calendar's days, the tasks, the offering, the
// stock by category, each recipe), with six-digit counts everywhere, in every language.
// The guide's lines after the tutorial, each shown in turn in its bubble, fit it and break well.
TEST_F(LabelFitTest, EveryGuideLineFitsItsBubbleInEveryLanguage) {
  auto* tip = fv::SceneManager::FindObjectOfType<GuideTip>(true);
  ASSERT_NE(tip, nullptr);
  ASSERT_FALSE(tip->contentList.empty());
  const auto* text = tip->contentText->gameObject()->GetComponent<fv::Text>();
  for (const std::string& language : fv::TranslationService::Languages()) {
    Speak(language);
    for (const std::string& line : tip->contentList) {
      tip->contentText->SetTranslationName(line);
      BodyBox::FitAll();
      ExpectFits(text, language, "the guide saying " + line);
    }
  }
}

TEST_F(LabelFitTest, PanelsFilledOnOpeningFitInEveryLanguage) {
  for (const auto& item : EconomyContent::Get().items) fv::Store::SetInt(item->name(), 123456);
  fv::SceneManager::LoadScene("Main");
  Frame();
  UIMrg* ui = UIMrg::Instance();
  const auto shown = [this](const std::string& language, const std::string& what, auto open,
                            auto close) {
    open();
    Run(0.6);
    Speak(language);
    ExpectAllFit(language, what);
    close();
    Run(0.6);
  };
  for (const std::string& language : fv::TranslationService::Languages()) {
    shown(
        language, "the calendar", [ui] { ui->DailyCheckInPanel()->Active(); },
        [ui] { ui->DailyCheckInPanel()->UnActive(); });
    shown(
        language, "the tasks", [ui] { ui->TaskPanel()->Active(); },
        [ui] { ui->TaskPanel()->UnActive(); });
    shown(
        language, "the offering", [ui] { ui->SacrificePanel()->Active(); },
        [ui] { ui->SacrificePanel()->UnActive(); });
    UIWarehousePanel* store = ui->WarehousePanel();
    for (size_t b = 0; b < store->itemClassList.size(); ++b)
      shown(
          language, "the warehouse's box " + std::to_string(b),
          [store, b] {
            store->Active();
            store->ShowClass(static_cast<int>(b));
          },
          [store] { store->UnActive(); });
    for (const FormulaData* recipe : ItemManager::Instance()->formulaDataList) {
      fv::GameObject* panel =
          fv::SceneManager::ActiveScene()->Find("Canvas/Panels/FormulaPanel", true);
      shown(
          language, "the recipe " + recipe->name,
          [ui, recipe] { ui->CookingPanel()->OpenFormula(recipe->name); },
          [ui, panel] {
            panel->GetComponent<Formula>()->UnActive();
            ui->CookingPanel()->UnActive();
          });
    }
  }
}

// One title look: every panel's title is in the display look (the bold outlined face), and no
// dark text on a light plate has the dark outline, which clogged the guide bubble's Chinese
// and Arabic glyphs.
TEST_F(LabelFitTest, TitlesAreDisplayTextAndDarkInkHasNoOutline) {
  int titles = 0;
  for (fv::Text* t : Texts()) {
    const fv::Color c = t->color();
    const bool darkInk = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.5f;
    EXPECT_FALSE(darkInk && t->display()) << PathOf(t->transform()) << " is dark and outlined";
    if (t->gameObject()->name() == "Title" && t->transform()->parent()->Find("TitleRibbon")) {
      ++titles;
      EXPECT_TRUE(t->display()) << PathOf(t->transform()) << " is not in the title look";
    }
  }
  EXPECT_GT(titles, 10);
}

// Each language's own name in the settings keeps its full size and stays clear of its row's
// check mark, whatever language the panel is in: "Bahasa Indonesia" shrank against the mark.
TEST_F(LabelFitTest, LanguageNamesKeepTheirSizeBesideTheCheckMark) {
  for (const std::string& language : fv::TranslationService::Languages()) {
    Speak(language);
    for (const std::string& row : fv::TranslationService::Languages()) {
      fv::GameObject* r =
          fv::SceneManager::ActiveScene()->Find("Canvas/Panels/SettingPanel/Window/" + row, true);
      ASSERT_NE(r, nullptr) << row;
      const fv::Text* name = r->transform()->Find("Name")->gameObject()->GetComponent<fv::Text>();
      const auto* mark = static_cast<const fv::RectTransform*>(r->transform()->Find("Check"));
      for (float density : kDensities) {
        const fv::Text::Fit& fit = name->FitAt(density);
        EXPECT_FLOAT_EQ(fit.pixelSize, static_cast<float>(name->fontSize()) * density)
            << language << ": \"" << name->text() << "\" is shrunk";
        const auto box = name->rectTransform()->GetCanvasCorners();
        const float right = (box[0].x + box[2].x) / 2 + static_cast<float>(fit.width) / density / 2;
        EXPECT_LE(right, mark->GetCanvasCorners()[0].x)
            << language << ": \"" << name->text() << "\" runs under the check mark";
      }
    }
  }
}

// The switch rows' captions read at one size in every language: a long one ("Economia de
// bateria") has the room up to its switch instead of shrinking below its neighbours.
TEST_F(LabelFitTest, SwitchCaptionsKeepTheirSizeInEveryLanguage) {
  for (const std::string& language : fv::TranslationService::Languages()) {
    Speak(language);
    for (const char* row : {"MusicRow", "SoundRow", "VibrationRow", "BatterySaverRow"}) {
      const fv::GameObject* r = fv::SceneManager::ActiveScene()->Find(
          std::string("Canvas/Panels/SettingPanel/Window/") + row, true);
      ASSERT_NE(r, nullptr) << row;
      const fv::Text* caption =
          r->transform()->Find("Caption")->gameObject()->GetComponent<fv::Text>();
      const auto box = caption->rectTransform()->GetCanvasCorners();
      const auto button =
          static_cast<const fv::RectTransform*>(r->transform()->Find("Switch"))->GetCanvasCorners();
      EXPECT_TRUE(box[2].x <= button[0].x || box[0].x >= button[2].x)
          << language << ": " << row << "'s caption reaches under its switch";
      for (float density : kDensities)
        EXPECT_FLOAT_EQ(caption->FitAt(density).pixelSize,
                        static_cast<float>(caption->fontSize()) * density)
            << language << ": \"" << caption->text() << "\" is shrunk";
    }
  }
}

// The selected language's check mark sits on its row's top corner; on the first row's inner
// corner it stood under the centred "Language" heading, over its letters.
TEST_F(LabelFitTest, CheckMarksKeepClearOfTheLanguageHeading) {
  for (const std::string& language : fv::TranslationService::Languages()) {
    Speak(language);
    const fv::GameObject* title = fv::SceneManager::ActiveScene()->Find(
        "Canvas/Panels/SettingPanel/Window/LanguageTitle", true);
    ASSERT_NE(title, nullptr);
    const fv::Text* heading = title->GetComponent<fv::Text>();
    const auto box = heading->rectTransform()->GetCanvasCorners();
    const fv::Vector2 centre{(box[0].x + box[2].x) / 2, (box[0].y + box[2].y) / 2};
    for (const std::string& row : fv::TranslationService::Languages()) {
      const fv::GameObject* r =
          fv::SceneManager::ActiveScene()->Find("Canvas/Panels/SettingPanel/Window/" + row, true);
      ASSERT_NE(r, nullptr) << row;
      const auto mark =
          static_cast<const fv::RectTransform*>(r->transform()->Find("Check"))->GetCanvasCorners();
      for (float density : kDensities) {
        const fv::Text::Fit& fit = heading->FitAt(density);
        const float halfW = static_cast<float>(fit.width) / density / 2;
        const float halfH = static_cast<float>(fit.height) / density / 2;
        const bool apart = mark[2].x <= centre.x - halfW || mark[0].x >= centre.x + halfW ||
                           mark[2].y <= centre.y - halfH || mark[0].y >= centre.y + halfH;
        EXPECT_TRUE(apart) << language << ": the check mark of " << row << " covers \""
                           << heading->text() << "\" at " << density << " px/unit";
      }
    }
  }
}

// The words on a building's or a worker's plate stay inside the plate's inner border, whose
// corners are rounded: a level's digit stood on the right end's outline and a name's first
// letter on the left one.
TEST_F(LabelFitTest, WorldPlateWordsKeepInsideTheBorder) {
  // The plate picture is 300 × 84 with its border 8 in from each side, corners of radius 26
  // and a stroke of 3; it is stretched to the plate's size.
  constexpr float kArtW = 300, kArtH = 84, kInset = 8 + 1.5f, kRadius = 26 - 1.5f;
  for (const std::string& language : fv::TranslationService::Languages()) {
    Speak(language);
    for (fv::Text* t : Texts()) {
      // Levels and values at their widest.
      if (t->gameObject()->name() == "Level") t->SetText("100");
      if (t->text().empty()) continue;
      const fv::Transform* parent = t->transform()->parent();
      const auto* plate = parent ? parent->gameObject()->GetComponent<fv::Image>() : nullptr;
      if (!plate || !plate->sprite() || plate->sprite()->path() != "ui/name_plate.svg") continue;
      const fv::Rect p = plate->rectTransform()->rect();
      const float sx = p.width / kArtW, sy = p.height / kArtH;
      // The border's straight sides and its corner ellipses, from the plate's centre.
      const float halfW = p.width / 2 - kInset * sx, halfH = p.height / 2 - kInset * sy;
      const float rx = kRadius * sx, ry = kRadius * sy;
      const fv::Rect box = t->rectTransform()->rect();
      const fv::Vector3 at = t->transform()->localPosition();
      for (float density : kDensities) {
        const fv::Text::Fit& fit = t->FitAt(density);
        const float w = static_cast<float>(fit.width) / density;
        // Capitals and digits stand about 0.7 of the size tall, centred on the row.
        const float capHalf = 0.35f * fit.pixelSize / density;
        float left = at.x + box.x, right = at.x + box.x + box.width;
        const fv::TextAnchor a = t->alignment();
        if (a == fv::TextAnchor::MiddleLeft) right = left + w;
        if (a == fv::TextAnchor::MiddleRight) left = right - w;
        if (a == fv::TextAnchor::MiddleCenter) {
          const float mid = (left + right) / 2;
          left = mid - w / 2, right = mid + w / 2;
        }
        const float midY = at.y + box.y + box.height / 2;
        for (const float x : {left, right})
          for (const float y : {midY - capHalf, midY + capHalf}) {
            // Inside the straight part, or inside its corner's ellipse.
            const float dx = std::max(0.0f, std::abs(x) - (halfW - rx));
            const float dy = std::max(0.0f, std::abs(y) - (halfH - ry));
            const bool inside = std::abs(x) <= halfW && std::abs(y) <= halfH &&
                                (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0f;
            EXPECT_TRUE(inside) << language << ": \"" << t->text() << "\" in "
                                << PathOf(t->transform()) << " crosses the plate's border at (" << x
                                << ", " << y << ") at " << density << " px/unit";
          }
      }
    }
  }
}

// A centred label on a round-ended plate (a level badge, a name plate) keeps clear of the
// plate's round ends; a box as wide as the plate let "مستوى 3" run over the end.
TEST_F(LabelFitTest, CentredLabelsKeepOffTheirPlatesRoundEnds) {
  for (const std::string& language : fv::TranslationService::Languages()) {
    Speak(language);
    for (fv::Text* t : Texts()) {
      // Countdowns (the blessing's, on its plate) at their longest.
      if (t->gameObject()->name().ends_with("Time")) t->SetText(Common::TimeFormat(59 * 60 + 59));
      if (t->text().empty() || t->alignment() != fv::TextAnchor::MiddleCenter) continue;
      const fv::Transform* parent = t->transform()->parent();
      const auto* plate = parent ? parent->gameObject()->GetComponent<fv::Image>() : nullptr;
      if (!plate || !plate->sprite() || plate->sprite()->path() != "ui/counter_bg.svg") continue;
      const fv::Rect box = plate->rectTransform()->rect();
      for (float density : kDensities) {
        const float halfDrawn = static_cast<float>(t->FitAt(density).width) / density / 2;
        EXPECT_LE(halfDrawn, box.width / 2 - box.height / 4)
            << language << ": \"" << t->text() << "\" runs over the round ends of "
            << PathOf(parent) << " at " << density << " px/unit";
      }
    }
  }
}

// A panel's title stays on its ribbon's front band, clear of the folds at either end, and on
// one line: a long title ran onto the folds, and a wrapped one stood out of the ribbon.
TEST_F(LabelFitTest, TitlesStayOnTheirRibbonsFrontBand) {
  for (const std::string& language : fv::TranslationService::Languages()) {
    Speak(language);
    for (fv::Text* t : Texts()) {
      if (t->text().empty() || t->gameObject()->name() != "Title") continue;
      const fv::Transform* ribbon = t->transform()->parent()->Find("TitleRibbon");
      if (!ribbon) continue;
      // The front band is 460 of the ribbon's 620 units; the title keeps 30 from each end.
      const float band = static_cast<const fv::RectTransform*>(ribbon)->rect().width * 400 / 620;
      for (float density : kDensities) {
        const fv::Text::Fit& fit = t->FitAt(density);
        EXPECT_LE(static_cast<float>(fit.width) / density, band)
            << language << ": \"" << t->text() << "\" runs onto the folds of " << PathOf(ribbon);
        EXPECT_FALSE(fit.wrapped) << language << ": \"" << t->text() << "\" wraps on its ribbon";
      }
    }
  }
}

// The warehouse's boxes clip what they hold, so an item's name must sit inside its box: in the
// one-row box the names hung over its bottom edge and lost their lower half.
TEST_F(LabelFitTest, WarehouseNamesSitInsideTheirBox) {
  for (int shownPerBox : {1, 4, 5, 9, InventoryContent::kMaxBoxEntries}) {
    for (const WarehouseBox& box : InventoryContent::Get().warehouse)
      for (size_t i = 0; i < box.items.size(); ++i)
        fv::Store::SetInt(box.items[i]->name(), static_cast<int>(i) < shownPerBox ? 5 : 0);
    fv::SceneManager::LoadScene("Main");
    Frame();
    UIWarehousePanel* panel = UIMrg::Instance()->WarehousePanel();
    panel->Active();
    Run(0.6);
    for (size_t b = 0; b < panel->itemClassList.size(); ++b) {
      panel->ShowClass(static_cast<int>(b));
      Frame();
      ItemClass* cls = panel->itemClassList[b];
      if (!cls->gameObject()->activeInHierarchy()) continue;
      const auto frame = cls->rectTransform->GetCanvasCorners();
      for (Item* entry : cls->itemList) {
        if (!entry->gameObject()->activeSelf()) continue;
        const auto* name = static_cast<const fv::RectTransform*>(entry->transform()->Find("Name"));
        ASSERT_NE(name, nullptr);
        const auto c = name->GetCanvasCorners();
        EXPECT_GE(c[0].y, frame[0].y)
            << shownPerBox << " per box: " << PathOf(name) << " hangs below its box";
      }
    }
    panel->UnActive();
    Run(0.6);
  }
}

// A label that fits its box still looks broken when the box runs onto the panel's wooden frame:
// the building panel's attribute names ("Capacidade do depósito") keep inside the parchment.
TEST_F(LabelFitTest, BuildingPanelTextsKeepInsideTheParchment) {
  GameManager* gm = GameManager::Instance();
  UIBuildingPanel* panel = UIMrg::Instance()->BuildingPanel();
  fv::Transform* window = panel->transform()->Find("Window");
  ASSERT_NE(window, nullptr);
  for (const std::string& language : fv::TranslationService::Languages()) {
    for (Building* b : gm->buildingList) {
      panel->Active(b);
      Speak(language);
      Run(0.6);
      const auto frame = static_cast<fv::RectTransform*>(window)->GetCanvasCorners();
      // The parchment starts 60 of the window's 920 units in from each side.
      const float inset = (frame[2].x - frame[0].x) * 60 / 920;
      for (fv::Text* t : window->gameObject()->GetComponentsInChildren<fv::Text>(false)) {
        // Centred texts, whose drawn extent follows from their width; the ribbon's title sits on
        // the frame by design.
        const fv::TextAnchor a = t->alignment();
        const bool centred = a == fv::TextAnchor::UpperCenter ||
                             a == fv::TextAnchor::MiddleCenter || a == fv::TextAnchor::LowerCenter;
        if (!centred || t->text().empty() || t->gameObject()->name() == "Title") continue;
        const fv::Text::Fit& fit = t->FitAt(kDensities[0]);
        const auto box = t->rectTransform()->GetCanvasCorners();
        const float centre = (box[0].x + box[2].x) / 2;
        // The drawn width in canvas units, at the 540×960 density.
        const float half = fit.width / kDensities[0] / 2;
        EXPECT_GE(centre - half, frame[0].x + inset)
            << language << ": \"" << t->text() << "\" in " << PathOf(t->transform())
            << " reaches the frame";
        EXPECT_LE(centre + half, frame[2].x - inset)
            << language << ": \"" << t->text() << "\" in " << PathOf(t->transform())
            << " reaches the frame";
      }
      panel->UnActive();
      Run(0.6);
    }
  }
}

}  // namespace
}  // namespace flint
