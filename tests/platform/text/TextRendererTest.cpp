#include "platform/text/TextRenderer.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

class TextRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(TextRenderer::Init(&error)) << error;
  }
};

TEST_F(TextRendererTest, UnchangedLabelIsRasterizedOnce) {
  TextStyle style;
  auto first = TextRenderer::Render("Wood 12", style);
  const auto count = TextRenderer::RasterizationCount();
  auto again = TextRenderer::Render("Wood 12", style);
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(TextRenderer::RasterizationCount(), count);
  EXPECT_GT(first->width, 0);
  EXPECT_EQ(first->surface->format->format, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace
}  // namespace fv
