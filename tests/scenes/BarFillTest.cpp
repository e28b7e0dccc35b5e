// A bar's fill lies inside its bar at every value, as drawn: at 1 % the loading bar's fill was
// its whole picture squeezed to a sliver, a green block standing out of the bar's rounded left
// end, and the plots' growth bars did the same at the start of every crop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/FrameCheck.h"
#include "support/GameFixture.h"
#include "ui/WorldSlider.h"

namespace flint {
namespace {

constexpr float kValues[] = {0,    0.004f, 0.01f, 0.02f, 0.05f, 0.1f,
                             0.3f, 0.5f,   0.7f,  0.95f, 0.99f, 1};

class BarFillTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(fv::Graphics::InitHeadless(1080, 1920));
    fv::RenderSystem::Install();
    fv::Canvas::InstallOverlay();
  }
  void TearDown() override {
    fv::RenderSystem::Uninstall();
    fv::TextRenderer::Shutdown();
    fv::Graphics::Shutdown();
    fv::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }

  // Where a bar's fill shows, drawn three times over: without the bar, with its track only and
  // whole. The fill's pixels are those it changes; every one must be one the track covers.
  struct Drawn {
    std::vector<bool> track, fill;
    int fillPixels = 0, outside = 0;
    int left = 1 << 30, right = -1;  // the fill's extent, in pixel columns
    int trackLeft = 1 << 30, trackRight = -1;
  };
  template <class ShowTrack, class ShowFill>
  static Drawn Draw(ShowTrack showTrack, ShowFill showFill) {
    showTrack(false);
    showFill(false);
    fv::RenderSystem::DrawFrame();
    const std::vector<uint32_t> none = fv::test::FramePixels();
    showTrack(true);
    fv::RenderSystem::DrawFrame();
    const std::vector<uint32_t> track = fv::test::FramePixels();
    showFill(true);
    fv::RenderSystem::DrawFrame();
    const std::vector<uint32_t> whole = fv::test::FramePixels();
    Drawn d;
    const int w = fv::Graphics::width();
    for (size_t i = 0; i < whole.size(); ++i) {
      const int x = static_cast<int>(i) % w;
      const bool inTrack = track[i] != none[i];
      if (inTrack) {
        d.trackLeft = std::min(d.trackLeft, x);
        d.trackRight = std::max(d.trackRight, x);
      }
      if (whole[i] == track[i]) continue;
      ++d.fillPixels;
      d.outside += !inTrack;
      d.left = std::min(d.left, x);
      d.right = std::max(d.right, x);
    }
    return d;
  }

  // The fill shows nothing at 0, something from 2 %, and never a pixel outside the track; it
  // grows from the reading side.
  static void Expect(const Drawn& d, float value, bool fromRight, const std::string& what) {
    EXPECT_EQ(d.outside, 0) << what << " at " << value << ": " << d.outside << " of "
                            << d.fillPixels << " fill pixels lie outside the bar";
    if (value == 0) {
      EXPECT_EQ(d.fillPixels, 0) << what << " shows a fill at 0";
      return;
    }
    // The fill's rim starts a step in from the bar's end (1.5 % of the loading bar), so the
    // first percent shows an empty bar rather than a sliver outside it.
    if (value < 0.02f) return;
    ASSERT_GT(d.fillPixels, 0) << what << " shows no fill at " << value;
    const int width = d.trackRight - d.trackLeft + 1;
    // Within a few pixels of its own end, however little is filled.
    const int start = fromRight ? d.trackRight - d.right : d.left - d.trackLeft;
    EXPECT_LE(start, width / 20) << what << " at " << value << " does not start at its end";
    if (value <= 0.5f) {
      const int reach = fromRight ? d.trackRight - d.left : d.right - d.trackLeft;
      EXPECT_LE(reach, static_cast<int>(width * (value + 0.05f)))
          << what << " at " << value << " reaches too far";
    }
  }
};

// The loading screen as a returning player sees it, read both ways: from the right in Arabic.
TEST_F(BarFillTest, TheLoadingBarsFillLiesInsideItFromTheReadingSide) {
  for (const char* language : {"English", "Arabic"}) {
    fv::Store::SetInt("Guide", 1);
    fv::Store::SetInt("Story", 1);
    fv::Store::SetString("LanguageType", language);
    LoadAllContent();
    fv::SceneManager::LoadScene("Loading");
    // The story panel fades out and the loading screen shows; its bar waits a second to start.
    Run(0.7);
    fv::Scene& s = *fv::SceneManager::ActiveScene();
    fv::GameObject* bar = s.Find("Canvas/Loading/LoadingSlider");
    ASSERT_NE(bar, nullptr) << language << ": the loading screen is not shown";
    auto* slider = bar->GetComponent<fv::Slider>();
    auto* track = bar->GetComponent<fv::Image>();
    fv::GameObject* fill = s.Find("Canvas/Loading/LoadingSlider/FillArea/Fill");
    ASSERT_NE(fill, nullptr);
    const bool rtl = std::string(language) == "Arabic";
    ASSERT_EQ(fv::RectTransform::rightToLeft(), rtl);
    for (float value : kValues) {
      slider->SetValue(value);
      const Drawn d =
          Draw([&](bool on) { track->SetEnabled(on); }, [&](bool on) { fill->SetActive(on); });
      Expect(d, value, rtl, std::string(language) + " loading bar");
    }
  }
}

// A plot's growth bar in the village, from the first moment of a crop to its end.
TEST_F(BarFillTest, APlotsGrowthBarsFillLiesInsideIt) {
  LoadMainScene();
  Run(1.0);
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  fv::GameObject* bar = s.Find("World/Area2/Farm/Ground0/ProgressBar", true);
  ASSERT_NE(bar, nullptr);
  bar->SetActive(true);
  auto* slider = bar->GetComponent<WorldSlider>();
  auto* track = bar->GetComponent<fv::SpriteRenderer>();
  auto* fill = bar->transform()->Find("Fill")->gameObject()->GetComponent<fv::SpriteRenderer>();
  ASSERT_NE(slider, nullptr);
  for (float value : kValues) {
    slider->SetValue(value);
    // The bar moves in steps; a value under the first step shows none.
    const float shown = std::round(value * WorldSlider::kDrawnSteps) / WorldSlider::kDrawnSteps;
    const Drawn d =
        Draw([&](bool on) { track->SetEnabled(on); }, [&](bool on) { fill->SetEnabled(on); });
    Expect(d, shown, false, "plot 0's growth bar");
  }
}

}  // namespace
}  // namespace flint
