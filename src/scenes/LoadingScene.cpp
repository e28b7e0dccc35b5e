// The "Loading" scene: the story panel over the loading screen. The language is settled here
// first, so the first page is typed in the player's language.

#include "foundation/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "ui/PanelShell.h"
#include "ui/Story.h"
#include "ui/StoryContent.h"
#include "ui/UILoading.h"
#include "ui/UiKit.h"
#include "ui/UiStoryPanel.h"
#include "ui/WidthFit.h"

namespace flint {
namespace {

constexpr fv::Vector2 kPictureSize{920, 920};
// The outer edge of the frame drawn in each page's picture (the frame's corner plus half its
// stroke), in the picture's units.
constexpr float kPictureCorner = 46.0f;
constexpr fv::Vector2 kTextSize{900, 420};
constexpr int kStoryFontSize = 50;
constexpr fv::Color kStoryInk{1.0f, 0.94f, 0.80f, 1};

// Returns the canvas's transform as the parent for the scene's screens. The cast holds because the
// object is created with a RectTransform instead of a plain transform.
fv::RectTransform* BuildCanvas(fv::Scene& s) {
  fv::GameObject* cam = s.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<fv::Camera>()->SetBackgroundColor(fv::Color::FromHex("#2b1d14"));
  fv::GameObject* canvas = s.CreateObject<fv::RectTransform>("Canvas");
  canvas->AddComponent<fv::Canvas>();
  return static_cast<fv::RectTransform*>(canvas->transform());
}

// The title screen: the village at dawn under its sky, the game's name on a wooden board in
// the display face, and the loading bar on the meadow at the foot.
fv::GameObject* BuildLoadingScreen(fv::RectTransform* canvas) {
  fv::RectTransform* root = kit::Stretch(canvas, "Loading");
  root->gameObject()->AddComponent<WidthFit>();
  // Read right to left, the bar fills from the right.
  root->SetMirrorScope(true);
  // The sky takes any height; the village keeps its shape, standing on the screen's foot.
  fv::Image* bg = root->gameObject()->AddComponent<fv::Image>();
  bg->SetSprite("story/title_sky.svg");
  fv::Image* village = kit::Image(root, "TitleVillage", "story/title_village.svg", kit::kBottom,
                                  {0, 750}, {1440, 1500});
  village->SetRaycastTarget(false);
  village->rectTransform()->SetKeepLeftToRight(true);
  fv::Image* board =
      kit::Image(root, "Emblem", "story/title_board.svg", kit::kTop, {0, -420}, {880, 320});
  board->SetRaycastTarget(false);
  fv::Text* name = kit::Label(board->transform(), "GameName", "Flintvale", 150, kit::colors::kCream,
                              fv::TextAnchor::MiddleCenter, kit::kCenter, {0, -14}, {780, 190});
  name->SetBold(true);
  name->SetDisplay(true);
  fv::Text* tagline = kit::Localized(root, "Tagline", "Tagline", 46, kit::colors::kInk,
                                     fv::TextAnchor::MiddleCenter, kit::kTop, {0, -640}, {900, 80});
  tagline->SetBold(true);
  // The bar on a dark plate, so it reads over the fields.
  fv::Image* plate =
      kit::Image(root, "BarPlate", "ui/name_plate.svg", kit::kBottom, {0, 230}, {920, 260});
  plate->SetRaycastTarget(false);
  auto* loading = root->gameObject()->AddComponent<UILoading>();
  loading->loadingSlider = kit::ProgressBar(root, "LoadingSlider", {0, -700}, {800, 64});
  static_cast<fv::RectTransform*>(loading->loadingSlider->transform())
      ->SetAnchors(kit::kBottom, kit::kBottom);
  static_cast<fv::RectTransform*>(loading->loadingSlider->transform())
      ->SetAnchoredPosition({0, 210});
  loading->loadingPercentageText =
      kit::Label(root, "LoadingPercentage", "0%", 44, kit::colors::kCream,
                 fv::TextAnchor::MiddleCenter, kit::kBottom, {0, 140}, {400, 70});
  kit::Localized(root, "LoadingTitle", "Loading", 48, kit::colors::kCream,
                 fv::TextAnchor::MiddleCenter, kit::kBottom, {0, 295}, {800, 80});
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

Story* BuildPage(fv::RectTransform* panel, UiStoryPanel* owner, size_t index,
                 const StoryPageDef& def) {
  fv::RectTransform* root = kit::Stretch(panel, "Story" + std::to_string(index + 1));
  // The whole page takes the taps that complete and turn it, not only its button.
  auto* area = root->gameObject()->AddComponent<fv::Image>();
  area->SetColor({0, 0, 0, 0});
  auto* page = root->gameObject()->AddComponent<Story>();
  auto* tapArea = root->gameObject()->AddComponent<fv::Button>();
  // The page itself stays put under the finger; only its button sinks.
  tapArea->sinks = false;
  tapArea->SetTargetGraphic(area);
  fv::Ref<Story> ref(page);
  auto skip = [ref] {
    if (ref) ref->Skip();
  };
  tapArea->onClick.AddListener(skip);
  page->panel = owner;
  page->storyImg = kit::Image(root, "StoryImg", def.picture, kit::kCenter, {0, 330}, kPictureSize);
  page->storyImg->SetAlpha(0);
  page->storyImg->SetRaycastTarget(false);
  // The picture's corners round with its frame's outer edge, rather than stick out past it.
  page->storyImg->SetCornerRadius(kPictureCorner);
  page->storyText = kit::Label(root, "StoryText", "", kStoryFontSize, kStoryInk,
                               fv::TextAnchor::UpperCenter, kit::kCenter, {0, -380}, kTextSize);
  page->storyText->SetHorizontalOverflow(fv::Text::HorizontalWrap::Wrap);
  // The story is body text: one size on every page and in every language.
  page->storyText->SetMinFontSize(kStoryFontSize);
  page->storyText->SetSupportRichText(true);
  page->contentArray = def.texts;
  fv::Button* next = kit::CaptionButton(root, "NextBtn", "ui/button_green.svg", "StoryNext",
                                        kit::kBottom, {0, 170}, {360, 120}, skip);
  page->nextBtn = next->gameObject();
  page->nextBtn->SetActive(false);
  root->gameObject()->SetActive(false);
  return page;
}

void BuildStoryPanel(fv::RectTransform* canvas, fv::GameObject* loading) {
  fv::RectTransform* root = kit::Stretch(canvas, "StoryPanel");
  // Laid out for a 9:16 canvas: on a taller phone the page shrinks to the width as a whole, so
  // the picture and the lines keep their side margins.
  root->gameObject()->AddComponent<WidthFit>();
  auto* panel = root->gameObject()->AddComponent<UiStoryPanel>();
  panel->background = root->gameObject()->AddComponent<fv::Image>();
  panel->background->SetSprite("story/story_bg.svg");
  panel->loading = loading;
  Story* previous = nullptr;
  const auto& pages = StoryContent::Get().pages;
  for (size_t i = 0; i < pages.size(); ++i) {
    Story* page = BuildPage(root, panel, i, pages[i]);
    if (previous)
      previous->nextStory = page;
    else
      panel->story = page;
    page->nextStory = page;  // the last page refers to itself
    previous = page;
  }
}

}  // namespace

// Only registers the builder under the scene's name; the objects are created when the scene
// manager runs it. The loading screen has to be built before the story panel, which takes a
// pointer to it.
void RegisterLoadingScene() {
  fv::SceneManager::Register("Loading", [](fv::Scene& scene) {
    fv::GameObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<Localization>();
    // The ad service is made here, before anything asks for an ad, and kept across loads.
    KeepAdService();
    fv::RectTransform* canvas = BuildCanvas(scene);
    // The loading screen sits under the story panel, which hides itself when it hands over.
    fv::GameObject* loading = BuildLoadingScreen(canvas);
    BuildStoryPanel(canvas, loading);
    // Called after both screens, so whatever it adds directly to the canvas comes later among the
    // siblings and is drawn over them.
    BuildSaveBanner(canvas);
  });
}

}  // namespace flint
