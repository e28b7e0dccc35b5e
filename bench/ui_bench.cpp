// The interface's share of a frame: drawing a panel-heavy canvas through the toolkit against
// the same textures drawn with bare SDL calls, alone and interleaved in one run (the ratio), and
// the per-frame input pass (layouts, fitters, a raycast) without drawing. The budget
// (design.md): the toolkit's frame at most 1.05 times the bare one (BM_UiFrameRatio, ratio);
// the program exits 1 when it is over.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchGates.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace fv;

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 15;
constexpr int kLabels = 30;
const char* const kIcons[] = {"showcase/wheat.svg", "showcase/wood.svg", "showcase/stone.svg"};

RectTransform* Element(Scene& s, const std::string& name, Transform* parent, Vector2 pos,
                       Vector2 size) {
  auto* rt = static_cast<RectTransform*>(s.CreateObject<RectTransform>(name, parent)->transform());
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

// A grid of icon buttons in rows laid out by horizontal layouts, and a column of labels.
void BuildCanvas() {
  SceneManager::Reset();
  Sprite::ClearCache();
  Graphics::InitHeadless(540, 960);
  std::string error;
  TextRenderer::Init(&error);
  SceneManager::Register("UiBench", [](Scene& s) {
    auto* canvas =
        static_cast<RectTransform*>(s.CreateObject<RectTransform>("Canvas")->transform());
    canvas->gameObject()->AddComponent<Canvas>();
    for (int r = 0; r < kRows; ++r) {
      RectTransform* row =
          Element(s, "Row" + std::to_string(r), canvas, {0, 880.0f - r * 120}, {1000, 110});
      auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
      layout->spacing = 10;
      layout->childForceExpandWidth = false;
      for (int c = 0; c < kColumns; ++c) {
        RectTransform* cell = Element(s, "Cell", row, {0, 0}, {110, 110});
        auto* img = cell->gameObject()->AddComponent<Image>();
        img->SetSprite(kIcons[(r + c) % 3]);
        cell->gameObject()->AddComponent<Button>();
      }
    }
    for (int i = 0; i < kLabels; ++i) {
      Text* t = Element(s, "Label", canvas, {-300, 900.0f - i * 60}, {400, 60})
                    ->gameObject()
                    ->AddComponent<Text>();
      t->SetText("Wood " + std::to_string(i * 37));
      t->SetFontSize(40);
    }
  });
  SceneManager::LoadScene("UiBench");
}

// One steady frame of the canvas through the toolkit.
void ToolkitFrame() {
  Graphics::Clear({0, 0, 0, 1});
  Canvas::DrawAll();
}

void BM_UiCanvasFrame(benchmark::State& state) {
  BuildCanvas();
  Canvas::DrawAll();  // the first frame rasterizes; the loop measures steady frames
  for (auto _ : state) ToolkitFrame();
  SceneManager::Reset();
}
BENCHMARK(BM_UiCanvasFrame)->Unit(benchmark::kMicrosecond);

// The textures the toolkit draws for the canvas, at the same places, for a bare SDL loop that
// pays for nothing but SDL. Owns the label textures it makes.
class BareCanvas {
 public:
  BareCanvas() {
    const float screenH = static_cast<float>(Screen::height());
    for (Image* img : SceneManager::FindObjectsOfType<Image>()) {
      const auto c = img->rectTransform()->GetWorldCorners();
      const SDL_FRect dst{c[0].x, screenH - c[2].y, c[2].x - c[0].x, c[2].y - c[0].y};
      items_.push_back(
          {img->sprite()->TextureFor(static_cast<int>(dst.w), static_cast<int>(dst.h)), dst});
    }
    for (Text* t : SceneManager::FindObjectsOfType<Text>()) {
      TextStyle style;
      style.pixelSize = static_cast<float>(t->fontSize()) * Canvas::scaleFactor();
      auto r = TextRenderer::Render(t->text(), style);
      SDL_Texture* tex = SDL_CreateTextureFromSurface(Graphics::renderer(), r->surface);
      owned_.push_back(tex);
      const auto c = t->rectTransform()->GetWorldCorners();
      items_.push_back({tex,
                        {c[0].x, screenH - c[1].y, static_cast<float>(r->width),
                         static_cast<float>(r->height)}});
    }
  }
  ~BareCanvas() {
    for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
  }
  BareCanvas(const BareCanvas&) = delete;
  BareCanvas& operator=(const BareCanvas&) = delete;

  void Draw() const {
    SDL_Renderer* sdl = Graphics::renderer();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Item& it : items_) {
      SDL_SetTextureColorMod(it.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(it.texture, 255);
      SDL_RenderCopyExF(sdl, it.texture, nullptr, &it.dst, 0, nullptr, SDL_FLIP_NONE);
    }
  }

 private:
  struct Item {
    SDL_Texture* texture;
    SDL_FRect dst;
  };
  std::vector<Item> items_;
  std::vector<SDL_Texture*> owned_;
};

// The same textures at the same places, drawn with SDL calls and nothing else.
void BM_BareSdlSameFrame(benchmark::State& state) {
  BuildCanvas();
  Canvas::DrawAll();
  {
    const BareCanvas bare;
    for (auto _ : state) bare.Draw();
  }
  SceneManager::Reset();
}
BENCHMARK(BM_BareSdlSameFrame)->Unit(benchmark::kMicrosecond);

// Both kinds of frame interleaved in one run, so machine load hits them alike: separate runs on
// a busy machine once read 1.52. The budget is ratio <= 1.05.
void BM_UiFrameRatio(benchmark::State& state) {
  BuildCanvas();
  Canvas::DrawAll();
  using Clock = std::chrono::steady_clock;
  Clock::duration toolkit{}, bare{};
  {
    const BareCanvas sdl;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      ToolkitFrame();
      const auto t1 = Clock::now();
      sdl.Draw();
      toolkit += t1 - t0;
      bare += Clock::now() - t1;
    }
  }
  state.counters["ratio"] =
      std::chrono::duration<double>(toolkit).count() / std::chrono::duration<double>(bare).count();
  SceneManager::Reset();
}
BENCHMARK(BM_UiFrameRatio)->Unit(benchmark::kMicrosecond);

// What the interface costs a frame that draws nothing: layouts, fitters and the pointer pass
// with a raycast over the whole grid.
void BM_UiInputPass(benchmark::State& state) {
  BuildCanvas();
  Input::Reset();
  Input::QueueMove({270, 500});
  Input::BeginFrame();
  for (auto _ : state) {
    EventSystem::Process();
    benchmark::DoNotOptimize(EventSystem::IsPointerOverUI());
  }
  SceneManager::Reset();
}
BENCHMARK(BM_UiInputPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGated(argc, argv, {{"ratio", 1.05}});
}
