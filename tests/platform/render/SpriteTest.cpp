#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

using namespace fv;
using namespace fv::test;

namespace {

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

class SpriteTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Graphics::InitHeadless(200, 200));
    AddCamera("Cam", {0, 0, -10}, 1);  // 100 pixels a unit, world origin at pixel (100, 100)
    Log::StartCapture();
  }
  void TearDown() override {
    Log::StopCapture();
    RenderTest::TearDown();
  }
  Rgb At(int x, int y) { return ToRgb(Graphics::ReadPixel(x, y)); }
  void Frame() { Engine::Step(Engine::kHeadlessFrameSeconds); }
};

TEST_F(SpriteTest, AuthoredSizeComesFromTheFile) {
  EXPECT_EQ(Sprite::Load(TestAsset("two_tone.svg"))->pixelSize(), (Vector2{200, 100}));
  EXPECT_EQ(Sprite::Load(TestAsset("yellow_50x25.png"))->pixelSize(), (Vector2{50, 25}));
  EXPECT_EQ(Sprite::Load(TestAsset("two_tone.svg")), Sprite::Load(TestAsset("two_tone.svg")));
}

// The size is read from the root element instead of rasterizing; whatever form the root takes,
// it must be the size the rasterizer itself makes of the file.
TEST_F(SpriteTest, DeclaredSizeMatchesWhatTheRasterizerMakes) {
  const char* const roots[] = {
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 120 80">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.5" height="20.2">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-5,-5 64 32">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64px" height=" 48px " viewBox="0 0 8 6">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20mm" height="1in">)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%" height="40" viewBox="0 0 90 40">)",
      "<?xml version=\"1.0\"?>\n<!-- a hut -->\n<svg\n  stroke-width='3'\n  width='40'\n  "
      "height='30'\n"
      "  xmlns='http://www.w3.org/2000/svg'>",
  };
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flintvale-svg-size-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const char* root : roots) {
    const std::string svg = std::string(root) + R"(<rect x="1" y="1" width="4" height="4"/></svg>)";
    const std::filesystem::path file = dir / ("root" + std::to_string(n++) + ".svg");
    std::ofstream(file) << svg;
    // The typed loader closes its reader (the sized one does not) and rasterizes at the
    // authored size, as the sized one does at 0 x 0.
    SDL_Surface* made =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), 1, "SVG");
    ASSERT_NE(made, nullptr) << root;
    const std::shared_ptr<Sprite> sprite =
        Sprite::Load(std::filesystem::relative(file, Paths::Assets()).string());
    EXPECT_FALSE(sprite->isPlaceholder()) << root;
    EXPECT_EQ(sprite->pixelSize(),
              (Vector2{static_cast<float>(made->w), static_cast<float>(made->h)}))
        << root;
    SDL_FreeSurface(made);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SpriteTest, MissingOrBrokenFilesGiveACheckerAndOneLogLineEach) {
  struct Case {
    const char* file;
    const char* problem;
  };
  const Case cases[] = {{"no_such_picture.svg", "file not found"},
                        {"broken.svg", "not a readable SVG"},
                        {"missing.png", "file not found"}};
  for (const Case& c : cases) {
    std::shared_ptr<Sprite> s = Sprite::Load(TestAsset(c.file));
    ASSERT_NE(s, nullptr) << c.file;
    EXPECT_TRUE(s->isPlaceholder()) << c.file;
    EXPECT_EQ(s->path(), TestAsset(c.file));
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, std::string(c.file) + ": " + c.problem))
        << c.file;
  }
  // Asked for again (every frame, say), it is not reported again.
  Sprite::ClearCache();
  const size_t lines = Log::Captured().size();
  Sprite::Load(TestAsset("broken.svg"));
  EXPECT_EQ(Log::Captured().size(), lines);

  // The checker shows: magenta and black cells side by side, never an invisible gap.
  AddSprite("Missing", "no_such_picture.svg", {});
  Frame();
  EXPECT_EQ(At(53, 53), (Rgb{255, 0, 255}));
  EXPECT_EQ(At(53 + 13, 53), kBlack);
}

TEST_F(SpriteTest, PlacementFollowsTransformFlipAndPivot) {
  // The two-tone sprite is two units wide: blue left half, green right half.
  struct Case {
    const char* what;
    float rotation;
    Vector3 scale;
    bool flipX;
    Vector2 pivot;
    Vector2 probeA;  // frame pixels (top-left origin)
    Rgb colourA;
    Vector2 probeB;
    Rgb colourB;
  };
  const Case cases[] = {
      {"plain", 0, {1, 1, 1}, false, {0.5f, 0.5f}, {40, 100}, kBlue, {160, 100}, kGreen},
      {"flipX mirrors", 0, {1, 1, 1}, true, {0.5f, 0.5f}, {40, 100}, kGreen, {160, 100}, kBlue},
      {"negative scale mirrors",
       0,
       {-1, 1, 1},
       false,
       {0.5f, 0.5f},
       {40, 100},
       kGreen,
       {160, 100},
       kBlue},
      // Counter-clockwise with y up: the left (blue) end swings down.
      {"turned 90", 90, {1, 1, 1}, false, {0.5f, 0.5f}, {100, 160}, kBlue, {100, 40}, kGreen},
      {"half scale", 0, {0.5f, 0.5f, 1}, false, {0.5f, 0.5f}, {60, 100}, kBlue, {30, 100}, kBlack},
      // Pivot at the lower-left: the sprite sits up and to the right of the position.
      {"lower-left pivot", 0, {1, 1, 1}, false, {0, 0}, {110, 90}, kBlue, {110, 110}, kBlack},
      // Flipping keeps the pivot's world point: it now hangs to the left.
      {"flipped pivot", 0, {1, 1, 1}, true, {0, 0}, {90, 90}, kBlue, {110, 90}, kBlack},
  };
  SpriteRenderer* r = AddSprite("Pair", "two_tone.svg", {});
  for (const Case& c : cases) {
    r->transform()->SetRotation(c.rotation);
    r->transform()->SetLocalScale(c.scale);
    r->SetFlipX(c.flipX);
    r->sprite()->SetPivot(c.pivot);
    Frame();
    EXPECT_EQ(At(static_cast<int>(c.probeA.x), static_cast<int>(c.probeA.y)), c.colourA) << c.what;
    EXPECT_EQ(At(static_cast<int>(c.probeB.x), static_cast<int>(c.probeB.y)), c.colourB) << c.what;
  }
}

TEST_F(SpriteTest, TintAndAlphaBlendOverTheBackground) {
  SpriteRenderer* r = AddSprite("Red", "red_square.svg", {});
  r->SetColor({1, 1, 1, 0.5f});
  Frame();
  const Rgb half = At(100, 100);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, 0);
  r->SetColor({0.5f, 1, 1, 1});
  Frame();
  EXPECT_NEAR(At(100, 100).r, 128, 2);
  r->SetAlpha(0);
  Frame();
  EXPECT_EQ(At(100, 100), kBlack);
}

TEST_F(SpriteTest, SizeOverrideStretchesToTheGivenWorldSize) {
  SpriteRenderer* r = AddSprite("Pair", "two_tone.svg", {});
  r->SetSize({1, 1.5f});  // squeezed horizontally, stretched vertically
  Frame();
  EXPECT_EQ(At(60, 100), kBlue);
  EXPECT_EQ(At(140, 100), kGreen);
  EXPECT_EQ(At(100, 30), kGreen);   // 1.5 units high reaches 25 px from the top edge
  EXPECT_EQ(At(160, 100), kBlack);  // no longer two units wide
  EXPECT_NEAR(r->bounds().height, 1.5f, 1e-5);
}

// A bar's fill: only the sprite's part from its left edge is drawn, at its place and size;
// flipped, that part is on the right.
TEST_F(SpriteTest, AFillAmountDrawsThePartFromTheLeftEdge) {
  SpriteRenderer* r = AddSprite("Pair", "two_tone.svg", {});  // blue then green, x 0..200
  r->SetFillAmount(0.25f);
  Frame();
  EXPECT_EQ(At(10, 100), kBlue);
  EXPECT_EQ(At(45, 100), kBlue);
  EXPECT_EQ(At(60, 100), kBlack);
  EXPECT_EQ(At(150, 100), kBlack);
  r->SetFlipX(true);
  Frame();
  EXPECT_EQ(At(10, 100), kBlack);
  EXPECT_EQ(At(140, 100), kBlack);
  EXPECT_EQ(At(160, 100), kBlue);
  EXPECT_EQ(At(195, 100), kBlue);
  r->SetFillAmount(0);
  Frame();
  EXPECT_EQ(At(195, 100), kBlack);
}

TEST_F(SpriteTest, StaticFramesRasterizeNothingNewAndANewRendererStartsOver) {
  const uint64_t before = Sprite::rasterizations();
  AddSprite("A", "red_square.svg", {-0.5f, 0, 0});
  AddSprite("B", "two_tone.svg", {0.5f, 0, 0});
  AddSprite("C", "yellow_50x25.png", {0, 0.5f, 0});
  Frame();
  const uint64_t afterFirst = Sprite::rasterizations();
  EXPECT_EQ(afterFirst - before, 3u);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Sprite::rasterizations(), afterFirst);

  // A new frame size re-creates the software renderer; the old textures died with it.
  Graphics::Resize(300, 300);
  Frame();
  EXPECT_EQ(Sprite::rasterizations(), afterFirst + 3);
  EXPECT_EQ(At(40, 150), kRed);  // 150 px a unit now: A spans pixels 0..150
}

TEST_F(SpriteTest, ZoomDrawsScaledTexturesUntilTheSizeSettles) {
  SpriteRenderer* r = AddSprite("Zoom", "red_square.svg", {});
  Camera* cam = Camera::main();
  Frame();
  const uint64_t first = Sprite::rasterizations();
  for (int i = 1; i <= 20; ++i) {  // a new pixel size every frame
    cam->SetOrthographicSize(1.0f + 0.02f * static_cast<float>(i));
    Frame();
    ASSERT_EQ(At(100, 100), kRed) << "frame " << i;
  }
  EXPECT_EQ(Sprite::rasterizations(), first);
  // Drawn at the zoomed size (71 pixels, from 65), not the old texture's 100 (from 50).
  EXPECT_EQ(At(100, 60), kBlack);
  EXPECT_EQ(At(100, 68), kRed);

  // Held still, the final size is made once and then reused.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Sprite::rasterizations(), first + 1);
  EXPECT_LE(r->sprite()->cachedTextureCount(), Sprite::kMaxCachedSizes);
}

// Every rasterization at a new size evicts the oldest texture once the cache is full, so SDL's
// count of live allocations must come back to where it stood: anything more is a leak per
// rasterization.
TEST_F(SpriteTest, RasterizingAtNewSizesLeavesNoSdlAllocationBehind) {
  std::shared_ptr<Sprite> sprite = Sprite::Load(TestAsset("two_tone.svg"));
  int side = 20;
  auto newSize = [&] {
    ++side;
    for (int i = 0; i < Sprite::kSettleRequests; ++i) sprite->TextureFor(side, side);
    Frame();
  };
  for (size_t i = 0; i < Sprite::kMaxCachedSizes + 2; ++i) newSize();
  const int live = SDL_GetNumAllocations();
  const uint64_t made = Sprite::rasterizations();
  constexpr int kSizes = 40;
  for (int i = 0; i < kSizes; ++i) newSize();
  ASSERT_EQ(Sprite::rasterizations() - made, static_cast<uint64_t>(kSizes));
  EXPECT_EQ(SDL_GetNumAllocations() - live, 0);
}

TEST_F(SpriteTest, SettledSizesAreSpreadOverFrames) {
  constexpr int kSprites = Sprite::kMaxResizesPerFrame + 4;
  for (int i = 0; i < kSprites; ++i) {
    // Distinct sprites: each one is a separate picture to re-make.
    SpriteRenderer* r = AddSprite("S", "red_square.svg", {});
    r->SetSprite(Sprite::FromSurface(
        "copy" + std::to_string(i),
        SDL_CreateRGBSurfaceWithFormat(0, 40 + i, 40, 32, SDL_PIXELFORMAT_RGBA32)));
  }
  Frame();
  Camera::main()->SetOrthographicSize(2);
  std::vector<uint64_t> perFrame;
  for (int i = 0; i < 4; ++i) {
    const uint64_t before = Sprite::rasterizations();
    Frame();
    perFrame.push_back(Sprite::rasterizations() - before);
  }
  EXPECT_EQ(perFrame, (std::vector<uint64_t>{0, Sprite::kMaxResizesPerFrame, 4, 0}));
}

}  // namespace
