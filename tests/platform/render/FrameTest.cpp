#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/core/Log.h"

using namespace fv;
using namespace fv::test;

namespace {

// A 200x200 frame at orthographic size 1 draws 100 pixels a unit, as the game does at 9.6 on
// 1920 pixels, so test pictures land on whole pixels.
class FrameTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Graphics::InitHeadless(200, 200));
  }
  void TearDown() override {
    RenderSystem::SetDrawEnabled(true);
    RenderTest::TearDown();
  }
  Rgb At(int x, int y) { return ToRgb(Graphics::ReadPixel(x, y)); }
};

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

TEST_F(FrameTest, HeadlessFrameMirrorsItsSizeIntoScreen) {
  EXPECT_TRUE(Graphics::ready());
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 200);
  Graphics::Resize(120, 80);
  EXPECT_EQ(Graphics::width(), 120);
  EXPECT_EQ(Screen::height(), 80);
}

TEST_F(FrameTest, WindowFallsBackToSoftwareWhereNothingIsAccelerated) {
  // The dummy video driver has no accelerated renderer: the window must still draw.
  ASSERT_TRUE(Graphics::InitWindow(300, 160, "Flintvale"));
  EXPECT_NE(Graphics::window(), nullptr);
  EXPECT_EQ(Screen::width(), 300);
  EXPECT_EQ(Screen::height(), 160);
  Graphics::Clear({1, 0, 0, 1});
  EXPECT_EQ(At(5, 5), kRed);
  Graphics::Shutdown();
  EXPECT_FALSE(Graphics::ready());
}

TEST_F(FrameTest, DrawingSwitchedOffKeepsVisibilityAndStillDrawsOnRequest) {
  Camera* cam = AddCamera("Cam", {0, 0, -10}, 1);
  cam->SetBackgroundColor({0, 0, 1, 1});
  SpriteRenderer* red = AddSprite("Red", "red_square.svg", {-0.5f, 0.5f, 0});
  Graphics::Clear({0, 0, 0, 1});

  RenderSystem::SetDrawEnabled(false);
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(At(150, 150), kBlack) << "a frame drew while drawing was off";
  EXPECT_TRUE(red->isVisible());
  RenderSystem::DrawFrame();
  EXPECT_EQ(At(50, 50), kRed);
  EXPECT_EQ(At(150, 150), kBlue);

  RenderSystem::SetDrawEnabled(true);
  cam->SetBackgroundColor({0, 1, 0, 1});
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(At(150, 150), kGreen);
}

TEST_F(FrameTest, SavedPngDecodesWithTheDrawnColours) {
  Camera* cam = AddCamera("Cam", {0, 0, -10}, 1);
  cam->SetBackgroundColor({0, 0, 0, 1});
  // World y up: a sprite above the centre shows in the upper half of the picture.
  AddSprite("Red", "red_square.svg", {-0.5f, 0.5f, 0});
  AddSprite("Pair", "two_tone.svg", {0, -0.5f, 0});
  Engine::Step(Engine::kHeadlessFrameSeconds);

  const auto file = std::filesystem::temp_directory_path() /
                    ("flintvale_render_frame_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(Graphics::SavePng(file.string()));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 200);
  EXPECT_EQ(png->h, 200);
  auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(50, 50), kRed);      // upper-left quarter
  EXPECT_EQ(pixel(150, 50), kBlack);   // upper-right: nothing
  EXPECT_EQ(pixel(50, 150), kBlue);    // lower half: the pair's left
  EXPECT_EQ(pixel(150, 150), kGreen);  // and its right
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
}

}  // namespace
