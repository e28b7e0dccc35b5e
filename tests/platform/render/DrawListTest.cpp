// A frame mended in place, only where it differs from the one on screen, must come out pixel
// for pixel as the same frame drawn afresh: for moved, turned, flipped, scaled, clipped, faded,
// added and removed pictures, fills and triangles.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"

using namespace fv;

namespace {

constexpr int kWidth = 160, kHeight = 120;

// One picture, fill or triangle of a made-up frame.
struct Item {
  int kind;     // 0 copy, 1 fill, 2 triangles
  int texture;  // which of the textures
  SDL_FRect dst;
  double angle;
  SDL_FPoint pivot;
  int flip;
  Color tint;
  bool clipped;
  SDL_Rect clip;
  bool part;
  SDL_Rect src;
};

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    ASSERT_TRUE(Graphics::InitHeadless(kWidth, kHeight));
    // Noisy, partly transparent pictures of several sizes, so a pixel off shows.
    std::mt19937 noise(7);
    for (int n = 0; n < 4; ++n) {
      const int w = 9 + n * 7, h = 7 + n * 5;
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      auto* px = static_cast<uint32_t*>(s->pixels);
      for (int i = 0; i < w * h; ++i) px[i] = noise() | (i % 3 == 0 ? 0x40000000u : 0xff000000u);
      SDL_Texture* t = SDL_CreateTextureFromSurface(Graphics::renderer(), s);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
      textures_.push_back(t);
    }
  }
  void TearDown() override {
    Graphics::Shutdown();
    Engine::Reset();
  }

  Item RandomItem(std::mt19937& r) {
    std::uniform_real_distribution<float> x(-20, kWidth), y(-20, kHeight), unit(0, 1);
    Item it{};
    it.kind = static_cast<int>(r() % 7 == 0 ? 1 : r() % 9 == 0 ? 2 : 0);
    it.texture = static_cast<int>(r() % textures_.size());
    int tw = 0, th = 0;
    SDL_QueryTexture(textures_[static_cast<size_t>(it.texture)], nullptr, nullptr, &tw, &th);
    // Most at their own size, as sprites are drawn; some scaled, as a stand-in picture is.
    const float scale = r() % 3 == 0 ? 0.6f + unit(r) * 1.8f : 1.0f;
    it.dst = {x(r), y(r), tw * scale, th * scale};
    it.angle = r() % 4 == 0 ? unit(r) * 50 - 25 : 0;
    it.pivot = {it.dst.w * unit(r), it.dst.h * unit(r)};
    it.flip = r() % 5 == 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    it.tint = {unit(r), unit(r), unit(r), r() % 2 ? 1.0f : 0.2f + 0.8f * unit(r)};
    it.clipped = r() % 4 == 0;
    it.clip = {static_cast<int>(x(r)), static_cast<int>(y(r)), 20 + static_cast<int>(r() % 80),
               20 + static_cast<int>(r() % 60)};
    it.part = r() % 5 == 0;
    it.src = {1, 2, tw / 2, th / 2};
    return it;
  }

  void Draw(const Item& it) {
    Graphics::SetClip(it.clipped ? &it.clip : nullptr);
    SDL_Texture* t = textures_[static_cast<size_t>(it.texture)];
    if (it.kind == 1) {
      Graphics::FillRect(it.dst, it.tint);
    } else if (it.kind == 2) {
      const SDL_Color c{ToByte(it.tint.r), ToByte(it.tint.g), ToByte(it.tint.b), ToByte(it.tint.a)};
      const SDL_Vertex v[3] = {{{it.dst.x, it.dst.y}, c, {0, 0}},
                               {{it.dst.x + it.dst.w, it.dst.y}, c, {1, 0}},
                               {{it.dst.x, it.dst.y + it.dst.h}, c, {0, 1}}};
      const int idx[3] = {0, 1, 2};
      Graphics::DrawGeometry(it.texture % 2 ? t : nullptr, v, 3, idx, 3);
    } else {
      Graphics::DrawTexture(t, it.part ? &it.src : nullptr, it.dst, it.angle, it.pivot, it.tint,
                            static_cast<SDL_RendererFlip>(it.flip));
    }
    Graphics::SetClip(nullptr);
  }

  void Record(DrawList& list, const std::vector<Item>& items) {
    Graphics::BeginRecording(&list);
    Graphics::Clear({0.1f, 0.2f, 0.3f, 1});
    for (const Item& it : items) Draw(it);
    Graphics::EndRecording();
    Graphics::ReleaseHeldTextures();
  }

  static std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> out(static_cast<size_t>(kWidth * kHeight));
    SDL_RenderReadPixels(Graphics::renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(),
                         kWidth * 4);
    return out;
  }

  std::vector<SDL_Texture*> textures_;
};

TEST_F(DrawListTest, AFrameMendedWhereItChangedEqualsItDrawnAfresh) {
  std::mt19937 r(11);
  int mended = 0;
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<Item> items;
    for (int i = 0; i < 12; ++i) items.push_back(RandomItem(r));
    DrawList shown, next;
    Record(shown, items);
    shown.Play();
    // A few changes, as a frame of a village has: moves by whole and part pixels, a turn, a
    // fade, a picture gone and one come, a clip moved.
    for (int c = 0, n = 1 + static_cast<int>(r() % 3); c < n; ++c) {
      Item& it = items[r() % items.size()];
      switch (r() % 6) {
        case 0:
          it.dst.x += static_cast<float>(r() % 7) - 3 + 0.37f;
          it.dst.y += 0.6f;
          break;
        case 1:
          it.angle += 7;
          break;
        case 2:
          it.tint.a *= 0.5f;
          break;
        case 3:
          items.erase(items.begin() + static_cast<long>(r() % items.size()));
          break;
        case 4:
          items.insert(items.begin() + static_cast<long>(r() % items.size()), RandomItem(r));
          break;
        default:
          it.clip.x += 5;
          it.clipped = true;
          break;
      }
    }
    Record(next, items);
    std::vector<SDL_Rect> regions;
    if (shown.Changes(next, regions)) {
      for (const SDL_Rect& region : regions) next.PlayIn(region);
      mended += !regions.empty();
    } else {
      next.Play();
    }
    const std::vector<uint32_t> kept = Pixels();
    next.Play();
    const std::vector<uint32_t> fresh = Pixels();
    size_t differ = 0;
    for (size_t p = 0; p < kept.size(); ++p) differ += kept[p] != fresh[p];
    ASSERT_EQ(differ, 0u) << "trial " << trial;
  }
  // Most trials mend parts of the frame rather than drawing it whole.
  EXPECT_GT(mended, 150);
}

TEST_F(DrawListTest, TheSameFrameOrAMoveByPartOfAPixelChangesNothing) {
  std::mt19937 r(3);
  std::vector<Item> items;
  for (int i = 0; i < 10; ++i) {
    Item it = RandomItem(r);
    it.kind = 0;
    it.angle = 0;
    it.clipped = false;
    it.tint.a = 1;
    it.dst.x = static_cast<float>(10 + 13 * i) + 0.1f;
    it.dst.y = 40.2f;
    items.push_back(it);
  }
  DrawList shown, again, crept;
  Record(shown, items);
  Record(again, items);
  std::vector<SDL_Rect> regions;
  ASSERT_TRUE(shown.Changes(again, regions));
  EXPECT_TRUE(regions.empty());
  // The software renderer places a copy on whole pixels: 0.1 to 0.8 lands on the same one.
  for (Item& it : items) it.dst.x += 0.7f;
  Record(crept, items);
  ASSERT_TRUE(shown.Changes(crept, regions));
  EXPECT_TRUE(regions.empty());
  // A whole pixel is a change, and only that picture's patch is redrawn.
  items[4].dst.x += 1;
  Record(crept, items);
  ASSERT_TRUE(shown.Changes(crept, regions));
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_LT(regions[0].w * regions[0].h, kWidth * kHeight / 4);
}

}  // namespace
