// Drawing a world frame through the engine against the same textures drawn with bare SDL
// calls, and a check that a static frame allocates nothing. Budgets (design.md): the engine's
// frame at most 1.05 times the bare one, interleaved in one run (BM_FrameRatio, ratio), and no
// allocation or rasterization in an unchanged frame; the program exits 1 when one is missed.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGates.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace fv;

namespace {

constexpr int kSpriteColumns = 6;
constexpr int kSpriteRows = 12;

std::string Art(const char* file) {
  return std::string("../tests/platform/render/data/") + file;
}

// A village-like frame: a full-screen backdrop, a grid of huts (some turned, flipped, faded)
// and a few squares, plus renderers outside the view that must cost next to nothing.
void BuildScene(int w, int h) {
  SceneManager::Reset();
  Sprite::ClearCache();
  Graphics::InitHeadless(w, h);
  SceneManager::Register("Bench", [](Scene& s) {
    GameObject* camGo = s.CreateObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>();
    GameObject* back = s.CreateObject("Backdrop");
    auto* backdrop = back->AddComponent<SpriteRenderer>(Sprite::Load(Art("two_tone.svg")));
    backdrop->SetSize({10.8f, 19.2f});
    backdrop->SetSortingLayer(SortingLayer::kBackground);
    int n = 0;
    for (int row = 0; row < kSpriteRows; ++row)
      for (int col = 0; col < kSpriteColumns; ++col, ++n) {
        GameObject* go = s.CreateObject("Hut");
        go->transform()->SetPosition({-4.5f + col * 1.8f, -8.8f + row * 1.6f, 0});
        auto* r = go->AddComponent<SpriteRenderer>(
            Sprite::Load(Art(n % 5 == 4 ? "red_square.svg" : "hut.svg")));
        r->SetSortingOrder(n % 3);
        if (n % 7 == 3) go->transform()->SetRotation(15);
        if (n % 4 == 1) r->SetFlipX(true);
        if (n % 6 == 5) r->SetAlpha(0.6f);
      }
    for (int i = 0; i < 40; ++i) {  // the other areas of the village
      GameObject* go = s.CreateObject("Far");
      go->transform()->SetPosition({12.0f + (i % 20) * 1.2f, -5.0f + (i / 20) * 3, 0});
      go->AddComponent<SpriteRenderer>(Sprite::Load(Art("hut.svg")));
    }
  });
  SceneManager::LoadScene("Bench");
  RenderSystem::Install();
  Engine::Step(Engine::kHeadlessFrameSeconds);  // rasterize once
}

// The draw calls the engine makes for the frame, worked out once so the bare loop pays for
// nothing but SDL.
struct BareDraw {
  SDL_Texture* texture;
  SDL_FRect dst;
  double angle;
  SDL_FPoint pivot;
  Uint8 r, g, b, a;
  SDL_RendererFlip flip;
};

std::vector<BareDraw> BareDraws() {
  std::vector<BareDraw> out;
  Camera* cam = Camera::main();
  const float ppu = cam->pixelsPerUnit();
  for (SpriteRenderer* r : RenderSystem::LastDrawn(cam)) {
    const Vector2 size = r->size();
    const float w = std::round(size.x * ppu), h = std::round(size.y * ppu);
    Vector2 pivot = r->sprite()->pivot();
    if (r->flipX()) pivot.x = 1 - pivot.x;
    const Vector3 s = cam->WorldToScreenPoint(r->transform()->position());
    const float px = pivot.x * w, py = (1 - pivot.y) * h;
    const Color c = r->color();
    out.push_back({r->sprite()->TextureFor(static_cast<int>(std::lround(w)),
                                           static_cast<int>(std::lround(h))),
                   {s.x - px, Screen::height() - s.y - py, w, h},
                   -r->transform()->rotation(),
                   {px, py},
                   ToByte(c.r),
                   ToByte(c.g),
                   ToByte(c.b),
                   ToByte(c.a),
                   r->flipX() ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
  }
  return out;
}

void DrawBare(const std::vector<BareDraw>& draws) {
  SDL_Renderer* ren = Graphics::renderer();
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  for (const BareDraw& d : draws) {
    SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
    SDL_SetTextureAlphaMod(d.texture, d.a);
    if (d.angle == 0 && d.flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(ren, d.texture, nullptr, &d.dst);
    else
      SDL_RenderCopyExF(ren, d.texture, nullptr, &d.dst, d.angle, &d.pivot, d.flip);
  }
  SDL_RenderPresent(ren);
}

void DrawEngine() {
  RenderSystem::DrawFrame();
  Graphics::Present();
}

void BM_EngineFrame(benchmark::State& state) {
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) DrawEngine();
  state.counters["sprites"] = static_cast<double>(RenderSystem::LastDrawn(Camera::main()).size());
}

void BM_BareSdlFrame(benchmark::State& state) {
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::vector<BareDraw> draws = BareDraws();
  for (auto _ : state) DrawBare(draws);
  state.counters["sprites"] = static_cast<double>(draws.size());
}

// Both kinds of frame interleaved, so machine load hits them alike; the budget is ratio <= 1.05.
void BM_FrameRatio(benchmark::State& state) {
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::vector<BareDraw> draws = BareDraws();
  using Clock = std::chrono::steady_clock;
  Clock::duration engine{}, bare{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    DrawEngine();
    const auto t1 = Clock::now();
    DrawBare(draws);
    engine += t1 - t0;
    bare += Clock::now() - t1;
  }
  const double ratio =
      std::chrono::duration<double>(engine).count() / std::chrono::duration<double>(bare).count();
  state.counters["ratio"] = ratio;
}

// A frame of the altar's zoom: the camera's size changes every frame, so every sprite needs a
// texture of a new size.
void BM_ZoomFrame(benchmark::State& state) {
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Camera* cam = Camera::main();
  int step = 0;
  for (auto _ : state) {
    cam->SetOrthographicSize(9.6f - 0.05f * static_cast<float>(step++ % 40));
    DrawEngine();
  }
}

// A frame where nothing changes: the whole Engine step, visibility and drawing included.
void BM_StaticFrameAllocations(benchmark::State& state) {
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 3; ++i) Engine::Step(Engine::kHeadlessFrameSeconds);  // warm the buffers
  const uint64_t rasterized = Sprite::rasterizations();
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    bench::AllocationCount count;
    Engine::Step(Engine::kHeadlessFrameSeconds);
    allocations += count.count();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["rasterized"] = static_cast<double>(Sprite::rasterizations() - rasterized);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRatio)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticFrameAllocations)->Args({540, 960})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Headless: no display, and SDL must not reach for OpenGL.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const int code =
      bench::RunGated(argc, argv, {{"ratio", 1.05}, {"allocs_per_frame", 0}, {"rasterized", 0}});
  Graphics::Shutdown();
  SceneManager::Reset();
  return code;
}
