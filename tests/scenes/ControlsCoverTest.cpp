// The main screen's fixed controls must leave every tappable thing in the village reachable, on
// every screen shape the game supports.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "foundation/ClickManager.h"
#include "foundation/Common.h"
#include "harvest/GameFish.h"
#include "harvest/HarvestManager.h"
#include "husbandry/Animal.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/HusbandryManager.h"
#include "husbandry/LivestockInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/text/TextRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/DailyReward.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"
#include "ui/ClearOfPanels.h"
#include "ui/DrawLayers.h"
#include "ui/GameCamera.h"
#include "ui/TopInset.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UISaveBanner.h"

using namespace flint;

namespace {

// Sorting orders from here up are the props standing on the scenery.
constexpr int kFirstPropOrder = 10;

struct ScreenShape {
  int w, h;
  const char* language = "English";
};

// The main scene as the game builds it, on a screen of the parameter's shape and language.
class ScreenShapeTest : public flint::testing::GameFixture,
                        public ::testing::WithParamInterface<ScreenShape> {
 protected:
  // Texts are measured as drawn.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(fv::TextRenderer::Init(&error)) << error;
  }
  static void TearDownTestSuite() { fv::TextRenderer::Shutdown(); }
  void SetUp() override {
    GameFixture::SetUp();
    fv::Screen::SetSize(GetParam().w, GetParam().h);
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
    fv::Store::SetString("LanguageType", GetParam().language);
    RegisterMainScene();
    fv::SceneManager::LoadScene("Main");
    // The curtains open and the camera settles on the farm.
    Run(1.0);
  }
  void TearDown() override {
    GameManager::isCompletedGuide = false;
    fv::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }
  // Puts the main camera over area `index` at once, where its move there ends.
  static void LookAtArea(int index) {
    fv::Transform* camT = fv::Camera::main()->transform();
    camT->SetLocalPosition(
        {GameCamera::AreaX(index), camT->localPosition().y, camT->localPosition().z});
  }
};

// Controls may move with the language (right-to-left screens mirror them), so these run in
// every language.
class ControlsCoverTest : public ScreenShapeTest {};

// The interface elements a press at a screen point would land on, named by their paths.
std::string Describe(const std::vector<fv::Graphic*>& hits) {
  std::string out;
  for (const fv::Graphic* g : hits) {
    std::string path;
    for (const fv::Transform* t = g->transform(); t; t = t->parent())
      path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    out += (out.empty() ? "" : ", ") + path;
  }
  return out;
}

TEST_P(ControlsCoverTest, NoControlCoversATappableObjectOrABuildingInAnyArea) {
  fv::Camera* cam = fv::Camera::main();
  ASSERT_NE(cam, nullptr);
  int checked = 0;
  for (int area = 0; area < 5; ++area) {
    LookAtArea(area);
    Frame();
    for (fv::Collider2D* c : fv::SceneManager::FindObjectsOfType<fv::Collider2D>()) {
      if (!c->isActiveAndEnabled() || !ClickManager::Acts(c->tag())) continue;
      const fv::ColliderShape shape = c->WorldShape();
      // A building must stay clear as a whole, not only at its middle: the spots a player aims
      // at lie well inside its picture, so the corners are taken a fifth of the way in.
      std::vector<fv::Vector2> spots{shape.center};
      if (c->tag() == "Building")
        for (float sx : {-0.6f, 0.6f})
          for (float sy : {-0.6f, 0.6f})
            spots.push_back({shape.center.x + sx * shape.halfExtents.x,
                             shape.center.y + sy * shape.halfExtents.y});
      for (const fv::Vector2 spot : spots) {
        const fv::Vector3 screen = cam->WorldToScreenPoint({spot.x, spot.y, 0});
        if (screen.x < 0 || screen.y < 0 || screen.x > fv::Screen::width() ||
            screen.y > fv::Screen::height())
          continue;
        ++checked;
        const std::vector<fv::Graphic*> hits = fv::EventSystem::RaycastAll(screen.xy());
        EXPECT_TRUE(hits.empty()) << "area " << area << ": " << c->gameObject()->name() << " at ("
                                  << spot.x << ", " << spot.y << ") is covered by "
                                  << Describe(hits);
      }
    }
  }
  // Each area has something to tap; a scene that lost its colliders must not pass quietly.
  EXPECT_GE(checked, 5);
}

// The area a world sprite belongs to, from its "AreaN" ancestor; -1 for none.
int AreaOf(const fv::Transform* t) {
  for (; t; t = t->parent()) {
    const std::string& name = t->gameObject()->name();
    if (name.size() == 5 && name.starts_with("Area")) return name[4] - '0';
  }
  return -1;
}

// Past an area's sides a wide screen sees the strip between two areas: the neighbour's props
// (fence, plots, signs) must not show there, only the scenery drawn under the strip.
TEST_P(ScreenShapeTest, AnAreaShowsNoneOfItsNeighboursProps) {
  fv::Camera* cam = fv::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float halfHeight = cam->orthographicSize();
  const float halfWidth = halfHeight * static_cast<float>(fv::Screen::width()) /
                          static_cast<float>(fv::Screen::height());
  for (int area = 0; area < 5; ++area) {
    const fv::Rect view{GameCamera::AreaX(area) - halfWidth, -halfHeight, 2 * halfWidth,
                        2 * halfHeight};
    for (const fv::SpriteRenderer* r : fv::SpriteRenderer::all()) {
      // The scenery pictures and the strips over the borders sit in the first few orders.
      if (!r->isDrawn() || r->sortingOrder() < kFirstPropOrder) continue;
      const int owner = AreaOf(r->transform());
      if (owner < 0 || owner == area) continue;
      EXPECT_FALSE(r->bounds().Overlaps(view))
          << "area " << area << " shows " << r->gameObject()->name() << " of area " << owner;
    }
  }
}

// A tall phone keeps its top edge for the camera notch and the status bar: no control may
// start there, while a 9:16 screen keeps the authored layout.
TEST_P(ScreenShapeTest, TallScreensKeepTheTopBandFree) {
  const float w = static_cast<float>(fv::Screen::width()),
              h = static_cast<float>(fv::Screen::height());
  const bool tall = h / w > 16.0f / 9.0f + 0.01f;
  const float band = TopInset::kTallScreenMargin * h / 1920.0f;
  int hits = 0;
  for (float x = 0.02f * w; x < w; x += 0.04f * w)
    for (float y = h - 2; y > h - band; y -= band / 4)
      hits += static_cast<int>(!fv::EventSystem::RaycastAll({x, y}).empty());
  if (tall) {
    EXPECT_EQ(hits, 0) << "controls reach into the top " << band << " pixels";
  }
  // The counters themselves are still on screen, just below the band.
  const auto* counter =
      static_cast<const fv::RectTransform*>(fv::SceneManager::ActiveScene()
                                                ->Find("Canvas/MainPanel/ResourcesUI/MeatCounter")
                                                ->transform());
  const auto corners = counter->GetCanvasCorners();
  const fv::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  EXPECT_FALSE(fv::EventSystem::RaycastAll(fv::Canvas::CanvasToScreen(centre)).empty());
}

// Where a name plate over the world lands on the screen, in pixels.
fv::Rect PlateOnScreen(const fv::GameObject* plate) {
  const auto c = static_cast<const fv::RectTransform*>(plate->transform())->GetCanvasCorners();
  const fv::Vector2 low = fv::Canvas::CanvasToScreen({c[0].x, c[0].y}),
                    high = fv::Canvas::CanvasToScreen({c[2].x, c[2].y});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Where a world sprite lands on the screen, in pixels.
fv::Rect SpriteOnScreen(const fv::Camera* cam, const fv::GameObject* sprite) {
  const fv::Rect b = sprite->GetComponent<fv::SpriteRenderer>()->bounds();
  const fv::Vector3 bl = cam->WorldToScreenPoint({b.x, b.y, 0});
  const fv::Vector3 tr = cam->WorldToScreenPoint({b.x + b.width, b.y + b.height, 0});
  return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

// The seeker's plate reads under his feet, clear of his bag of finds and of the signpost.
TEST_P(ScreenShapeTest, TheSeekersPlateLeavesHisBagAndTheSignInView) {
  fv::Camera* cam = fv::Camera::main();
  LookAtArea(3);
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  fv::GameObject* bag = s.Find("World/Area3/SeedBag", true);
  ASSERT_NE(bag, nullptr);
  bag->SetActive(true);
  Frame();
  const fv::Rect plateOnScreen = PlateOnScreen(s.Find("Canvas/WorldLabels/SeekerVitalityInfo"));
  for (const char* name : {"World/Area3/SeedBag", "World/Area3/SeekSign"})
    EXPECT_FALSE(plateOnScreen.Overlaps(SpriteOnScreen(cam, s.Find(name))))
        << "the plate covers " << name;
}

// With every plot open, no plate on the farm hides the sow hint of a free plot while the planter
// waits at his place or works at a plot (his plate sits under his feet, between the rows).
TEST_P(ScreenShapeTest, TheFarmsPlatesLeaveEverySowHintInView) {
  fv::Store::SetInt("FarmHouse", 5);
  RegisterMainScene();
  fv::SceneManager::LoadScene("Main");
  Run(1.0);
  fv::Camera* cam = fv::Camera::main();
  LookAtArea(2);
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  fv::Transform* planter = s.Find("World/Area2/Planter")->transform();
  std::vector<fv::GameObject*> hints;
  std::vector<fv::Transform*> spots;
  for (int i = 0; i < 10; ++i) {
    const std::string plot = "World/Area2/Farm/Ground" + std::to_string(i);
    if (fv::GameObject* hint = s.Find(plot + "/SowTip")) hints.push_back(hint);
    if (fv::GameObject* spot = s.Find(plot + "/WorkSpot")) spots.push_back(spot->transform());
  }
  ASSERT_GE(hints.size(), 5u);
  ASSERT_EQ(spots.size(), 10u);
  // He waits at his place and works at the spots of the open plots, the ones showing a hint.
  std::vector<fv::Vector3> stands{planter->position()};
  for (size_t i = 0; i < hints.size(); ++i)
    stands.push_back({spots[i]->position().x, spots[i]->position().y, planter->position().z});
  for (size_t at = 0; at < stands.size(); ++at) {
    planter->SetPosition(stands[at]);
    Frame();
    for (size_t i = 0; i < hints.size(); ++i)
      for (const char* plate : {"PlanterInfo", "FarmHouseInfo"})
        EXPECT_FALSE(PlateOnScreen(s.Find(std::string("Canvas/WorldLabels/") + plate))
                         .Overlaps(SpriteOnScreen(cam, hints[i])))
            << plate << " covers the sow hint of plot " << i << " with the planter at stand " << at;
  }
}

// The camera's view in world units, at the camera's place.
fv::Rect View(const fv::Camera* cam) {
  const float halfHeight = cam->orthographicSize();
  const float halfWidth = halfHeight * static_cast<float>(fv::Screen::width()) /
                          static_cast<float>(fv::Screen::height());
  const fv::Vector3 at = cam->transform()->position();
  return {at.x - halfWidth, at.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

// Both mini-games fill the screen with their ground: on a tablet the water and the field were
// narrower than the view, with flat bars at the sides and the back button on one of them.
TEST_P(ScreenShapeTest, TheMiniGamesFillTheScreenToItsSides) {
  fv::Camera* cam = fv::Camera::main();
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  struct Game {
    const char* root;
    fv::Vector2 at;
  };
  for (const Game& game : {Game{"World/FishingArea", {24, -30}}, Game{"HuntingGround", {0, -30}}}) {
    fv::Transform* camT = cam->transform();
    camT->SetLocalPosition({game.at.x, game.at.y, camT->localPosition().z});
    Frame();
    const fv::Rect view = View(cam);
    fv::GameObject* root = s.Find(game.root, true);
    if (!root) root = s.Find(std::string("World/") + game.root, true);
    ASSERT_NE(root, nullptr) << game.root;
    // The ground pictures drawn first, side by side: together they must span the view.
    float left = view.x + view.width, right = view.x;
    for (const auto* r : root->GetComponentsInChildren<fv::SpriteRenderer>(true)) {
      if (r->sortingOrder() > 0 || !r->gameObject()->activeInHierarchy()) continue;
      const fv::Rect b = r->bounds();
      if (b.y > view.y + 0.01f || b.y + b.height < view.y + view.height - 0.01f) continue;
      left = std::min(left, b.x);
      right = std::max(right, b.x + b.width);
    }
    EXPECT_LE(left, view.x) << game.root << " leaves a bar on the left";
    EXPECT_GE(right, view.x + view.width) << game.root << " leaves a bar on the right";
  }
}

// The strip over a border between areas fades at its sides, so an area's picture runs on under
// it to a wide screen's edge; its opaque middle hides where two pictures meet. An opaque strip
// cut the stones, the river and the bushes of every area in a straight line on tablets.
TEST_P(ScreenShapeTest, TheBorderStripBlendsIntoTheAreasAtItsSides) {
  SDL_Surface* loaded = IMG_Load((fv::Paths::Assets() + "/backgrounds/area_seam.svg").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* strip = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(strip, nullptr);
  const auto alphaOfColumn = [strip](int x) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < strip->h; y += 4, ++n)
      sum += static_cast<const Uint8*>(strip->pixels)[y * strip->pitch + x * 4 + 3];
    return sum / n / 255.0;
  };
  // Where a 3:4 screen's view ends the strip is still almost clear, and the area shows; its
  // middle, over the two pictures' edges, hides them.
  EXPECT_LT(alphaOfColumn(1), 0.1);
  EXPECT_LT(alphaOfColumn(strip->w - 2), 0.1);
  EXPECT_GT(alphaOfColumn(strip->w / 2), 0.95);
  SDL_FreeSurface(strip);
  // And the strip sits over every border the screen can see, the outer ends included.
  int strips = 0;
  for (const fv::SpriteRenderer* r : fv::SpriteRenderer::all())
    strips += r->gameObject()->name() == "Seam";
  EXPECT_EQ(strips, 6);
}

// The story's pages keep inside the screen with a margin at each side, the browser's 412×915
// included (the tall shape): on a tall phone the picture was wider than the screen and the
// Arabic lines were cut at both edges.
TEST_P(ScreenShapeTest, TheStoryPageFitsTheWidth) {
  fv::SceneManager::LoadScene("Loading");
  Frame();
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  const float half = fv::Canvas::CanvasSize().x / 2;
  constexpr float kMargin = 40;
  int pages = 0;
  for (int page = 1;
       fv::GameObject* root = s.Find("Canvas/StoryPanel/Story" + std::to_string(page), true);
       ++page, ++pages)
    for (const char* part : {"StoryImg", "StoryText"}) {
      const fv::Rect r = ClearOfPanels::OnCanvas(
          static_cast<const fv::RectTransform*>(root->transform()->Find(part)));
      EXPECT_GE(r.x, -half + kMargin) << root->name() << "/" << part << " reaches the left edge";
      EXPECT_LE(r.x + r.width, half - kMargin)
          << root->name() << "/" << part << " reaches the right edge";
    }
  EXPECT_EQ(pages, 3);
}

// A canvas rectangle, in canvas units.
fv::Rect OnCanvas(const fv::GameObject* go) {
  return ClearOfPanels::OnCanvas(static_cast<const fv::RectTransform*>(go->transform()));
}

// Every panel of the panel layer shown in turn, at full size.
template <class Check>
void EachPanelShown(fv::Scene& s, Check check) {
  fv::GameObject* panels = s.Find("Canvas/Panels", true);
  ASSERT_NE(panels, nullptr);
  UIMainPanel* main = UIMrg::Instance()->mainPanel;
  for (fv::Transform* panel : panels->transform()->children()) {
    fv::Transform* win = panel->Find("Window");
    // A mini-game's panel has no window: its game puts the main screen's controls away first.
    if (!win) main->HideAllUI();
    panel->gameObject()->SetActive(true);
    if (win) win->SetLocalScale({1, 1, 1});
    fv::Engine::Run(win ? 2 * fv::Engine::kHeadlessFrameSeconds : 1.0);
    check(panel->gameObject()->name());
    panel->gameObject()->SetActive(false);
    if (!win) {
      main->ShowAllUI();
      fv::Engine::Run(1.0);
    }
  }
  fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds);
}

// A counter shown under a panel's window read as two layers of numbers (a tall panel's ribbon
// over the wood counter): a window and a shown counter never meet.
TEST_P(ControlsCoverTest, NoPanelLiesOverAShownCounter) {
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  fv::GameObject* counters = s.Find("Canvas/MainPanel/ResourcesUI", true);
  ASSERT_NE(counters, nullptr);
  fv::Transform* panels = s.Find("Canvas/Panels", true)->transform();
  EachPanelShown(s, [&](const std::string& panel) {
    for (fv::Transform* counter : counters->transform()->children()) {
      if (counter->localScale().x <= 0) continue;
      EXPECT_FALSE(ClearOfPanels::PanelOver(panels, OnCanvas(counter->gameObject())))
          << panel << " lies over " << counter->gameObject()->name();
    }
  });
}

// Whatever reason it gives, the save banner covers no control a finger can reach, and no open
// panel's title: it covered a panel's title and close button.
TEST_P(ControlsCoverTest, TheSaveBannerCoversNoControl) {
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  fv::GameObject* banner = s.Find("Canvas/SaveBanner/Banner", true);
  ASSERT_NE(banner, nullptr);
  auto* message = banner->GetComponentInChildren<fv::LocalizedText>(true);
  ASSERT_NE(message, nullptr);
  const auto clear = [&](const std::string& when) {
    const fv::Rect strip = OnCanvas(banner);
    const auto* text = banner->GetComponentInChildren<fv::Text>(true);
    EXPECT_GE(strip.height, text->preferredHeight()) << when << ": the reason spills";
    for (fv::Button* b : fv::SceneManager::FindObjectsOfType<fv::Button>()) {
      if (!b->isActiveAndEnabled()) continue;
      const fv::Rect r = OnCanvas(b->gameObject());
      if (r.width <= 0 || r.height <= 0) continue;
      // Only what a finger reaches: a control under a panel's dim is not one now.
      const fv::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
      const auto hits = fv::EventSystem::RaycastAll(fv::Canvas::CanvasToScreen(centre));
      if (hits.empty() || !hits.front()->transform()->IsChildOf(b->transform())) continue;
      EXPECT_FALSE(r.Overlaps(strip)) << when << ": the banner covers " << Describe({hits[0]});
    }
    for (fv::Text* t : fv::SceneManager::FindObjectsOfType<fv::Text>()) {
      if (!t->isActiveAndEnabled() || t->gameObject()->name() != "Title" ||
          t->transform()->parent()->gameObject()->name() != "Window")
        continue;
      EXPECT_FALSE(OnCanvas(t->gameObject()).Overlaps(strip))
          << when << ": the banner covers the title \"" << t->text() << "\"";
    }
  };
  for (const char* reason : {"SaveFailDiskFull", "SaveFailLocked", "SaveFailReadOnly"}) {
    message->SetTranslationName(reason);
    banner->SetActive(true);
    Frame();
    Frame();
    clear(std::string(reason) + " over the village");
    EachPanelShown(
        s, [&](const std::string& panel) { clear(std::string(reason) + " over " + panel); });
  }
}

// Where a label's text is drawn on the canvas, from its box and its alignment: what a player
// sees, not the box it may shrink into.
fv::Rect DrawnOnCanvas(const fv::Text* t) {
  const float density = static_cast<float>(fv::Screen::height()) / 1920.0f;
  const fv::Text::Fit& fit = t->FitAt(density);
  const fv::Rect box = ClearOfPanels::OnCanvas(t->rectTransform());
  const float w = static_cast<float>(fit.width) / density,
              h = static_cast<float>(fit.height) / density;
  const float ax = fv::AnchorFractionX(t->alignment());
  return {box.x + (box.width - w) * ax, box.y + (box.height - h) / 2, w, h};
}

// Every plot open and growing: each plot's countdown and harvest count, at their longest, lie
// over their own plot's width and apart, in every language, where "(0/0m 50s (0/2m 21s" ran on from
// one plot to the next on a tall phone.
TEST_P(ControlsCoverTest, APlotsLabelsFitOverItsPlot) {
  fv::Store::SetInt("FarmHouse", 10);
  RegisterMainScene();
  fv::SceneManager::LoadScene("Main");
  Run(1.0);
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  const fv::Camera* cam = fv::Camera::main();
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    auto* time = s.Find("Canvas/WorldLabels/Ground" + n + "Time", true)->GetComponent<fv::Text>();
    auto* count =
        s.Find("Canvas/WorldLabels/Ground" + n + "Counter", true)->GetComponent<fv::Text>();
    time->gameObject()->SetActive(true);
    time->SetText(Common::TimeFormat(59 * 60 + 59));
    count->gameObject()->SetActive(true);
    count->SetText("(10/10)");
  }
  Frame();
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    const auto* time = s.Find("Canvas/WorldLabels/Ground" + n + "Time")->GetComponent<fv::Text>();
    const auto* count =
        s.Find("Canvas/WorldLabels/Ground" + n + "Counter")->GetComponent<fv::Text>();
    const fv::Rect plot = SpriteOnScreen(cam, s.Find("World/Area2/Farm/Ground" + n));
    const fv::Vector2 low = fv::Canvas::ScreenToCanvas({plot.x, plot.y});
    const fv::Vector2 high =
        fv::Canvas::ScreenToCanvas({plot.x + plot.width, plot.y + plot.height});
    const fv::Rect a = DrawnOnCanvas(time), b = DrawnOnCanvas(count);
    for (const auto& [label, drawn] : {std::pair{time, a}, std::pair{count, b}}) {
      EXPECT_GE(drawn.x, low.x) << "plot " << i << ": \"" << label->text()
                                << "\" runs off the plot";
      EXPECT_LE(drawn.x + drawn.width, high.x)
          << "plot " << i << ": \"" << label->text() << "\" runs off the plot";
    }
    EXPECT_FALSE(a.Overlaps(b)) << "plot " << i << ": the countdown runs into the count";
    EXPECT_TRUE(time->FitAt(static_cast<float>(fv::Screen::height()) / 1920).fits);
    EXPECT_TRUE(count->FitAt(static_cast<float>(fv::Screen::height()) / 1920).fits);
  }
}

// A worker's plate never lies over a plot: the planter's, under his feet, covered two plots as
// he walked between the rows. Walking over the whole farm, it is either clear or hidden.
TEST_P(ScreenShapeTest, ThePlantersPlateNeverCoversAPlot) {
  fv::Store::SetInt("FarmHouse", 10);
  RegisterMainScene();
  fv::SceneManager::LoadScene("Main");
  Run(1.0);
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  const fv::Camera* cam = fv::Camera::main();
  fv::Transform* planter = s.Find("World/Area2/Planter")->transform();
  fv::GameObject* plate = s.Find("Canvas/WorldLabels/PlanterInfo");
  const fv::Vector3 home = planter->position();
  int shown = 0;
  for (float x = -4.5f; x <= 4.5f; x += 0.5f)
    for (float y = 1.6f; y >= -5.0f; y -= 0.3f) {
      planter->SetPosition({x, y, home.z});
      Frame();
      if (plate->transform()->localScale().x <= 0) continue;
      ++shown;
      for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(PlateOnScreen(plate).Overlaps(
            SpriteOnScreen(cam, s.Find("World/Area2/Farm/Ground" + std::to_string(i)))))
            << "the planter's plate covers plot " << i << " with him at (" << x << ", " << y << ")";
    }
  planter->SetPosition(home);
  Frame();
  EXPECT_GT(plate->transform()->localScale().x, 0) << "at his place the plate shows";
  EXPECT_GT(shown, 0);
}

// The main screen's controls as shown, with where they lie on the canvas: every button a
// finger can press and the counters, which read as the screen's own.
struct Control {
  std::string path;
  fv::Rect rect;
};
std::vector<Control> ShownControls(fv::Scene& s) {
  std::vector<fv::Graphic*> shown;
  for (fv::Button* b : fv::SceneManager::FindObjectsOfType<fv::Button>())
    if (b->isActiveAndEnabled())
      if (auto* g = b->gameObject()->GetComponent<fv::Graphic>()) shown.push_back(g);
  for (fv::Transform* counter : s.Find("Canvas/MainPanel/ResourcesUI")->transform()->children())
    if (auto* g = counter->gameObject()->GetComponent<fv::Graphic>(); g && g->isActiveAndEnabled())
      shown.push_back(g);
  std::vector<Control> out;
  for (fv::Graphic* g : shown) {
    const fv::Rect r = OnCanvas(g->gameObject());
    if (r.width > 0 && r.height > 0) out.push_back({Describe({g}), r});
  }
  return out;
}

// The plates and counts that follow the village lie clear of the controls, with room between,
// in every area at rest: at the browser's 412×915 (and every 9:20 phone) the building plates ran
// under the column of panel buttons.
TEST_P(ControlsCoverTest, NoWorldLabelTouchesAControl) {
  // Canvas units of room between a label and a control: 6 px on a 540×960 screen.
  constexpr float kRoom = 12;
  fv::Store::SetInt("FarmHouse", 10);
  RegisterMainScene();
  fv::SceneManager::LoadScene("Main");
  Run(1.0);
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  const fv::Vector2 canvas = fv::Canvas::CanvasSize();
  const fv::Rect screen{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
  int seen = 0;
  for (int area = 0; area < 5; ++area) {
    LookAtArea(area);
    Frame();
    const std::vector<Control> controls = ShownControls(s);
    for (fv::Transform* label : s.Find("Canvas/WorldLabels")->transform()->children()) {
      if (!label->gameObject()->activeInHierarchy() || label->localScale().x <= 0) continue;
      const auto* text = label->gameObject()->GetComponent<fv::Text>();
      if (text && text->text().empty()) continue;
      const fv::Rect r = text ? DrawnOnCanvas(text) : OnCanvas(label->gameObject());
      if (!r.Overlaps(screen)) continue;
      ++seen;
      const fv::Rect room{r.x - kRoom, r.y - kRoom, r.width + 2 * kRoom, r.height + 2 * kRoom};
      for (const Control& c : controls)
        EXPECT_FALSE(room.Overlaps(c.rect))
            << "area " << area << ": " << label->gameObject()->name() << " (" << r.x << ".."
            << r.x + r.width << ", " << r.y << ".." << r.y + r.height << ") touches " << c.path
            << " (" << c.rect.x << ".." << c.rect.x + c.rect.width << ", " << c.rect.y << ".."
            << c.rect.y + c.rect.height << ")";
    }
  }
  EXPECT_GE(seen, 10);
}

// Every day of the check-in shows what it pays, its icon and its amount, clear of its buttons,
// in each of its looks: today's claim ribbon lay over the amount, as a missed day's
// advertisement button did. Two calendars: the third day (paid, missed, today and days to come)
// and the last (every amount, the longest "3.0K" today, all others missed).
TEST_P(ControlsCoverTest, EveryCheckInDayShowsItsRewardBesideItsButtons) {
  const float density = static_cast<float>(fv::Screen::height()) / 1920.0f;
  UIDailyCheckInPanel* panel = UIMrg::Instance()->DailyCheckInPanel();
  ASSERT_NE(panel, nullptr);
  const fv::DateTime today = UIDailyCheckInPanel::UtcToday();
  for (const int daysIn : {2, 27}) {
    std::vector<bool> paid(panel->dailyRewardList.size(), false);
    paid[0] = daysIn == 2;
    fv::Store::SetString("FirstDate", fv::Culture::FormatShortDate(today.AddDays(-daysIn)));
    fv::Store::SetBoolArray("CheckInArray", paid);
    RegisterMainScene();
    fv::SceneManager::LoadScene("Main");
    Run(1.0);
    panel = UIMrg::Instance()->DailyCheckInPanel();
    panel->Active();
    Run(0.6);
    std::vector<CheckInStatus> looks;
    for (DailyReward* day : panel->dailyRewardList) {
      looks.push_back(day->Status());
      const std::string name = day->gameObject()->name() + " (look " +
                               std::to_string(static_cast<int>(day->Status())) + ")";
      const fv::Rect amount = DrawnOnCanvas(day->countText);
      const fv::Rect icon = OnCanvas(day->icon->gameObject());
      EXPECT_TRUE(day->countText->FitAt(density).fits)
          << name << ": \"" << day->countText->text() << "\" spills out of its plate";
      for (fv::Button* b : day->gameObject()->GetComponentsInChildren<fv::Button>()) {
        // Today's whole card is its claim button; the ribbon on it is what is drawn.
        if (b->gameObject() == day->getBtn || !b->gameObject()->activeInHierarchy()) continue;
        const fv::Rect button = OnCanvas(b->gameObject());
        EXPECT_FALSE(button.Overlaps(amount))
            << name << ": " << b->gameObject()->name() << " covers the amount \""
            << day->countText->text() << "\"";
        EXPECT_FALSE(button.Overlaps(icon))
            << name << ": " << b->gameObject()->name() << " covers the icon";
      }
    }
    // The calendars showed the looks they were set up for.
    if (daysIn == 2) {
      EXPECT_EQ(looks[0], CheckInStatus::Checked);
      EXPECT_EQ(looks[1], CheckInStatus::Miss);
      EXPECT_EQ(looks[2], CheckInStatus::Today);
      EXPECT_EQ(looks[3], CheckInStatus::Common);
    } else {
      EXPECT_EQ(looks.back(), CheckInStatus::Today);
      EXPECT_EQ(looks.front(), CheckInStatus::Miss);
    }
  }
}

// A full pen, eleven animals walking for half a minute: no two plates over the animals ever
// meet, nor meet the hut's plate, each plate's texts fit it at the readable size, and no two
// animals stand on one spot. Eleven labels used to pile into one unreadable block.
TEST_P(ControlsCoverTest, AFullPensPlatesNeverMeetAndEveryCountdownReads) {
  fv::Store::SetInt("PenHouse", 10);
  const char* kinds[] = {"Rabbit", "Boar", "Goat", "Deer"};
  std::vector<LivestockInfo> animals;
  for (int i = 0; i < 11; ++i)
    animals.emplace_back(kinds[i % 4],
                         fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(5 + 5 * i)), 3);
  fv::Store::SetString("Husbandry", fv::JsonUtil::ToJson(animals));
  // The animals walk only while seen, which the render system's visibility pass tells them.
  fv::RenderSystem::Install();
  RegisterMainScene();
  fv::SceneManager::LoadScene("Main");
  Run(1.0);
  LookAtArea(1);
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  fv::Transform* labels = s.Find("Canvas/WorldLabels")->transform();
  const fv::GameObject* hut = s.Find("Canvas/WorldLabels/PenHouseInfo");
  ASSERT_NE(hut, nullptr);
  const float density = static_cast<float>(fv::Screen::height()) / 1920;
  std::vector<fv::Vector3> start;
  for (const Animal* a : fv::SceneManager::FindObjectsOfType<Animal>())
    if (a->info) start.push_back(a->transform()->position());
  int looks = 0;
  for (int step = 0; step < 60; ++step) {
    Run(0.5);
    std::vector<const fv::GameObject*> plates;
    for (fv::Transform* t : labels->children()) {
      const std::string& name = t->gameObject()->name();
      if (t->gameObject()->activeInHierarchy() && name.size() > 3 && name.ends_with("Tag"))
        plates.push_back(t->gameObject());
    }
    ASSERT_EQ(plates.size(), 11u) << "every animal shows its plate";
    for (size_t i = 0; i < plates.size(); ++i) {
      const fv::Rect a = PlateOnScreen(plates[i]);
      EXPECT_FALSE(a.Overlaps(PlateOnScreen(hut))) << "a plate runs into the hut's at " << step;
      EXPECT_GE(a.x, 0);
      EXPECT_LE(a.x + a.width, static_cast<float>(fv::Screen::width()));
      for (size_t j = i + 1; j < plates.size(); ++j)
        EXPECT_FALSE(a.Overlaps(PlateOnScreen(plates[j])))
            << plates[i]->name() << " and " << plates[j]->name() << " meet at step " << step;
      for (const fv::Text* t : plates[i]->GetComponentsInChildren<fv::Text>()) {
        if (!t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
        const fv::Text::Fit& fit = t->FitAt(density);
        EXPECT_TRUE(fit.fits) << "\"" << t->text() << "\" spills out of its plate";
        EXPECT_GE(fit.pixelSize / density + 0.01f, fv::Text::kReadableSize);
      }
    }
    std::vector<fv::Vector3> spots;
    for (const Animal* a : fv::SceneManager::FindObjectsOfType<Animal>())
      if (a->info) spots.push_back(a->transform()->position());
    for (size_t i = 0; i < spots.size(); ++i)
      for (size_t j = i + 1; j < spots.size(); ++j)
        EXPECT_GT((spots[i] - spots[j]).Length(), 0.45f) << "two animals crowd one spot";
    ++looks;
  }
  EXPECT_EQ(looks, 60);
  // They walked meanwhile: a still pen would prove nothing.
  int moved = 0;
  std::vector<const Animal*> now;
  for (const Animal* a : fv::SceneManager::FindObjectsOfType<Animal>())
    if (a->info) now.push_back(a);
  ASSERT_EQ(now.size(), start.size());
  for (size_t i = 0; i < now.size(); ++i)
    moved += static_cast<int>((now[i]->transform()->position() - start[i]).Length() > 0.1f);
  EXPECT_GE(moved, 3);
  fv::RenderSystem::Uninstall();
}

// In a mini-game the creel and the bag, where caught things fly, stand on the ground: on the
// bank above the water the fish swim in, and on the meadow clear of the trail and the hunt's
// controls. They go back to their corner when the game is left.
TEST_P(ScreenShapeTest, TheCreelAndTheBagStandOnTheShoreInAMiniGame) {
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  auto* creel = static_cast<fv::RectTransform*>(s.Find("Canvas/MainPanel/Creel")->transform());
  auto* bag = static_cast<fv::RectTransform*>(s.Find("Canvas/MainPanel/Bag")->transform());
  const fv::Vector2 creelHome = creel->anchoredPosition(), bagHome = bag->anchoredPosition();
  const fv::Camera* cam = fv::Camera::main();
  // The lowest world height a target reaches, and its screen rectangle.
  auto bottom = [&](fv::RectTransform* t) {
    const auto c = t->GetCanvasCorners();
    const fv::Vector2 screen = fv::Canvas::CanvasToScreen({c[0].x, c[0].y});
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0}).y;
  };
  HarvestManager::Instance()->StartFishingGame();
  Run(2.0);
  for (fv::RectTransform* t : {creel, bag})
    EXPECT_GT(bottom(t), GameFish::kWaterTopY + 0.5f)
        << t->gameObject()->name() << " is in the water";
  HarvestManager::Instance()->EndFishingGame();
  Run(2.0);
  EXPECT_EQ(creel->anchoredPosition(), creelHome);
  EXPECT_EQ(bag->anchoredPosition(), bagHome);

  HusbandryManager::Instance()->StartHuntingGame();
  Run(2.0);
  for (fv::RectTransform* t : {creel, bag}) {
    EXPECT_GT(bottom(t), HuntingGame::kRunnerY + 1.0f)
        << t->gameObject()->name() << " is on the trail";
    const fv::Rect on = PlateOnScreen(t->gameObject());
    for (const char* control :
         {"Canvas/MainPanel/CaughtPanel/TugButton", "Canvas/MainPanel/CaughtPanel/StartButton",
          "Canvas/MainPanel/CaughtPanel/VitalityPlate"})
      EXPECT_FALSE(on.Overlaps(PlateOnScreen(s.Find(control, true))))
          << t->gameObject()->name() << " covers " << control;
  }
  HusbandryManager::Instance()->EndHuntingGame();
  Run(2.0);
  EXPECT_EQ(creel->anchoredPosition(), creelHome);
}

// Every marker bubble in the village (a building's upgrade arrow, a storage's new load, the
// altar's ember) shown at once: none lies over a name plate, in any area. The altar area's
// tent, pot and altar have plates of their own, like every building.
TEST_P(ScreenShapeTest, NoMarkerBubbleLiesOverAPlate) {
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  for (const char* plate : {"Canvas/WorldLabels/AltarName", "Canvas/WorldLabels/CookingPotName",
                            "Canvas/WorldLabels/EldersHomeName"})
    EXPECT_NE(s.Find(plate), nullptr) << plate;
  std::vector<fv::SpriteRenderer*> markers;
  for (fv::SpriteRenderer* r : fv::SpriteRenderer::all())
    if (r->sortingOrder() == layers::kMarker && AreaOf(r->transform()) >= 0) {
      for (fv::Transform* t = r->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
      markers.push_back(r);
    }
  ASSERT_GE(markers.size(), 5u) << "the three buildings' arrows, two storages' loads, the ember";
  fv::Camera* cam = fv::Camera::main();
  fv::Transform* labels = s.Find("Canvas/WorldLabels")->transform();
  for (int area = 0; area < 5; ++area) {
    LookAtArea(area);
    Frame();
    for (const fv::SpriteRenderer* m : markers) {
      if (AreaOf(m->transform()) != area) continue;
      const fv::Rect b = m->bounds();
      const fv::Vector3 lo = cam->WorldToScreenPoint({b.x, b.y, 0});
      const fv::Vector3 hi = cam->WorldToScreenPoint({b.x + b.width, b.y + b.height, 0});
      const fv::Rect on{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      for (fv::Transform* t : labels->children()) {
        if (!t->gameObject()->activeInHierarchy() || !t->gameObject()->GetComponent<fv::Image>() ||
            t->localScale().x <= 0)
          continue;
        EXPECT_FALSE(on.Overlaps(PlateOnScreen(t->gameObject())))
            << "area " << area << ": " << m->transform()->parent()->gameObject()->name() << "'s "
            << m->gameObject()->name() << " lies over " << t->gameObject()->name();
      }
    }
  }
}

// 9:16, 9:20, 3:4 and the browser's phone (412×915, 9:20 at under half a pixel a unit). Between
// 3:4 and 9:16 the village keeps its scale and the edges move; from 9:16 to 9:20 the village
// narrows with the screen: a gap between a label and a control anchored to an edge changes
// steadily on each stretch, so the shapes at their ends bound every shape between.
constexpr ScreenShape kShapes[] = {{540, 960}, {1080, 2400}, {1536, 2048}, {412, 915}};

std::vector<ScreenShape> EveryShapeInEveryLanguage() {
  std::vector<ScreenShape> out;
  for (const char* language :
       {"English", "Chinese", "ChineseTraditional", "Arabic", "Indonesia", "Portuguese"})
    for (ScreenShape shape : kShapes) {
      shape.language = language;
      out.push_back(shape);
    }
  return out;
}

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_" +
         info.param.language;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest, ::testing::ValuesIn(kShapes), ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, ControlsCoverTest,
                         ::testing::ValuesIn(EveryShapeInEveryLanguage()), ShapeName);

}  // namespace
