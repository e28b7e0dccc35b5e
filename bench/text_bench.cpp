// Text costs: a label that does not change must cost a cache lookup after its first frame (the
// program exits 1 when one is rasterized again), and a cold paragraph shows what a language
// switch or a new panel pays once.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGates.h"
#include "platform/text/TextRenderer.h"

namespace {

bool EnsureText(benchmark::State& state) {
  static std::string error;
  static const bool ok = fv::TextRenderer::Init(&error);
  if (!ok) state.SkipWithError(error.c_str());
  return ok;
}

void BM_UnchangedLabel(benchmark::State& state) {
  if (!EnsureText(state)) return;
  fv::TextStyle style;
  style.pixelSize = 36;
  const std::string label = "Wood 1.5K <color=#FFD27F>(3/6)</color>";
  fv::TextRenderer::Render(label, style);  // its first frame
  const auto before = fv::TextRenderer::RasterizationCount();
  for (auto _ : state) benchmark::DoNotOptimize(fv::TextRenderer::Render(label, style));
  const auto after = fv::TextRenderer::RasterizationCount();
  state.counters["rasterizations_after_first_frame"] = static_cast<double>(after - before);
}
BENCHMARK(BM_UnchangedLabel);

void BM_ColdParagraph(benchmark::State& state) {
  if (!EnsureText(state)) return;
  fv::TextStyle style;
  style.pixelSize = 32;
  style.wrapWidth = 600;
  const std::string paragraphs[] = {
      "The storm has passed. Gather the wheat from every plot before nightfall, then bring "
      "the wood and stone to the harvest house so the village can build its new granary.",
      "سلام يا أهل القرية. اجمعوا القمح من كل الحقول قبل الليل، ثم أحضروا 12 قطعة من الخشب "
      "والحجر (1/3) إلى بيت الحصاد.",
      "暴风雨过去了。天黑之前把每块田里的麦子都收完，再把12块木头和石头（1/3）送到收获屋。"};
  const std::string& text = paragraphs[state.range(0)];
  for (auto _ : state) {
    fv::TextRenderer::ClearCache();
    benchmark::DoNotOptimize(fv::TextRenderer::Render(text, style));
  }
}
BENCHMARK(BM_ColdParagraph)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGated(argc, argv, {{"rasterizations_after_first_frame", 0}});
}
