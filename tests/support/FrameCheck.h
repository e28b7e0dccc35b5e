#pragma once
// Checks of the frames the Draw hook presents: how many, and whether the one kept on screen is
// still what the game shows.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Redraw.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace fv::test {

// Steps `n` frames and gives how many of them were presented.
inline long PresentedOver(int n) {
  const long before = RenderSystem::presentedFrames();
  for (int i = 0; i < n; ++i) Engine::Step(Engine::kHeadlessFrameSeconds);
  return RenderSystem::presentedFrames() - before;
}

// The whole frame as it stands, one RGBA word a pixel.
inline std::vector<uint32_t> FramePixels() {
  std::vector<uint32_t> out(static_cast<size_t>(Graphics::width() * Graphics::height()));
  SDL_RenderReadPixels(Graphics::renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(),
                       Graphics::width() * 4);
  return out;
}

// How many pixels of the kept frame differ from one drawn afresh now. Only meaningful when no
// redraw is pending; the fresh drawing stays on screen.
inline size_t StalePixels() {
  const std::vector<uint32_t> kept = FramePixels();
  RenderSystem::DrawFrame();
  const std::vector<uint32_t> fresh = FramePixels();
  size_t differ = 0;
  for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != fresh[i];
  return differ;
}

// With nothing left to draw, the frame kept on screen must equal one drawn afresh: anything
// else is a change that marked nothing.
inline void ExpectScreenIsCurrent(const std::string& what) {
  ASSERT_FALSE(Redraw::pending()) << what << ": a redraw is still waiting";
  EXPECT_EQ(StalePixels(), 0u) << what << ": the kept frame is stale";
}

}  // namespace fv::test
