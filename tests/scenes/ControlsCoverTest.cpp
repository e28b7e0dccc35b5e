// The main screen's fixed controls must leave every tappable thing in the village reachable, on
// every screen shape the game supports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "foundation/ClickManager.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"
#include "ui/GameCamera.h"
#include "ui/TopInset.h"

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
    fv::Transform* camT = cam->transform();
    camT->SetLocalPosition(
        {GameCamera::AreaX(area), camT->localPosition().y, camT->localPosition().z});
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
  fv::Transform* camT = cam->transform();
  camT->SetLocalPosition({GameCamera::AreaX(3), camT->localPosition().y, camT->localPosition().z});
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
  fv::Transform* camT = cam->transform();
  camT->SetLocalPosition({GameCamera::AreaX(2), camT->localPosition().y, camT->localPosition().z});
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

constexpr ScreenShape kShapes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};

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
