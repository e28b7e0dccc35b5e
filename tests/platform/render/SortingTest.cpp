#include "RenderFixture.h"

using namespace fv;
using namespace fv::test;

namespace {

class SortingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Graphics::InitHeadless(200, 200));
  }
  void TearDown() override {
    for (const char* pass : {"hud", "popup", "backdrop"}) RenderSystem::RemoveOverlayPass(pass);
    RenderTest::TearDown();
  }
  std::vector<std::string> DrawnNames(const Camera* cam) {
    std::vector<std::string> names;
    for (SpriteRenderer* r : RenderSystem::LastDrawn(cam)) names.push_back(r->gameObject()->name());
    return names;
  }
};

TEST_F(SortingTest, LayerThenOrderThenCreation) {
  Camera* cam = AddCamera("Cam", {0, 0, -10}, 1);
  struct Spec {
    const char* name;
    int layer, order;
  };
  // Created in this order on purpose: creation only breaks ties.
  const Spec specs[] = {
      {"fg", SortingLayer::kForeground, -5}, {"def+3", SortingLayer::kDefault, 3},
      {"def0-a", SortingLayer::kDefault, 0}, {"bg+9", SortingLayer::kBackground, 9},
      {"def0-b", SortingLayer::kDefault, 0}, {"def-1", SortingLayer::kDefault, -1}};
  for (const Spec& s : specs) {
    SpriteRenderer* r = AddSprite(s.name, "red_square.svg", {});
    r->SetSortingLayer(s.layer);
    r->SetSortingOrder(s.order);
  }
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(DrawnNames(cam),
            (std::vector<std::string>{"bg+9", "def-1", "def0-a", "def0-b", "def+3", "fg"}));
}

TEST_F(SortingTest, HigherOrderCoversLowerWhereTheyOverlap) {
  AddCamera("Cam", {0, 0, -10}, 1);
  SpriteRenderer* pair = AddSprite("Pair", "two_tone.svg", {});
  SpriteRenderer* red = AddSprite("Red", "red_square.svg", {});
  pair->SetSortingOrder(1);  // the order beats the later creation of Red
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(ToRgb(Graphics::ReadPixel(60, 100)), (Rgb{0, 0, 255}));
  red->SetSortingOrder(2);
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(ToRgb(Graphics::ReadPixel(60, 100)), (Rgb{255, 0, 0}));
}

TEST_F(SortingTest, DeeperCameraDrawsOverItsViewportOnly) {
  // The close-up is created first but has the higher depth, so it must still draw last.
  Camera* closeUp = AddCamera("CloseUp", {50, 50, -10}, 1);
  closeUp->SetDepth(1);
  closeUp->SetRect({0.5f, 0.5f, 0.5f, 0.5f});  // upper-right quarter of the frame
  closeUp->SetBackgroundColor({0, 1, 0, 1});
  Camera* main = AddCamera("Main", {0, 0, -10}, 1);
  main->SetBackgroundColor({0, 0, 1, 1});
  AddSprite("Red", "red_square.svg", {0, 0, 0});  // pixels 50..150 both ways
  Engine::Step(Engine::kHeadlessFrameSeconds);

  ASSERT_EQ(RenderSystem::SortedCameras(), (std::vector<Camera*>{main, closeUp}));
  EXPECT_EQ(ToRgb(Graphics::ReadPixel(20, 180)), (Rgb{0, 0, 255}));  // main's background
  EXPECT_EQ(ToRgb(Graphics::ReadPixel(60, 140)), (Rgb{255, 0, 0}));  // main's sprite
  EXPECT_EQ(ToRgb(Graphics::ReadPixel(140, 60)), (Rgb{0, 255, 0}));  // the close-up covers it
  EXPECT_EQ(DrawnNames(closeUp), std::vector<std::string>{});        // culled: far from it
}

TEST_F(SortingTest, OverlayPassesDrawAfterTheWorldInTheirOrder) {
  AddCamera("Cam", {0, 0, -10}, 1);
  AddSprite("Red", "red_square.svg", {})->SetSortingLayer(SortingLayer::kUI);
  std::string calls;
  RenderSystem::SetOverlayPass("hud", 10, [&] { calls += "hud "; });
  RenderSystem::SetOverlayPass("popup", 20, [&] {
    calls += "popup ";
    Graphics::FillRect({90, 90, 20, 20}, {0, 1, 0, 1});
  });
  RenderSystem::SetOverlayPass("backdrop", 5, [&] { calls += "backdrop "; });
  RenderSystem::SetOverlayPass("hud", 30, [&] { calls += "hud2 "; });  // same name replaces
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(calls, "backdrop popup hud2 ");
  EXPECT_EQ(ToRgb(Graphics::ReadPixel(100, 100)), (Rgb{0, 255, 0}));  // over the world's top layer

  RenderSystem::SetOverlayPass("popup", 20, nullptr);
  RenderSystem::RemoveOverlayPass("backdrop");
  calls.clear();
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(calls, "hud2 ");
}

}  // namespace
