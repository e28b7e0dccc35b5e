#pragma once
// The drawing calls of one frame, kept, so that the next frame can be drawn only where it
// differs from the one on screen.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace fv {

// One drawing call as SDL receives it, with the pixels it can touch.
struct DrawCommand {
  enum class Kind : uint8_t { Clear, Fill, Copy, Geometry };
  Kind kind = Kind::Copy;
  bool hasSrc = false;
  bool hasClip = false;
  // Its pixels depend on where it is cut off, not only on which of them are kept: SDL scales a
  // copy (and fills a triangle) from the part left inside the clip, so a clipped one can land a
  // pixel off. Such a call is only ever redrawn whole.
  bool fragile = false;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{};  // a copy's tint, a fill's or a clear's colour
  SDL_Texture* texture = nullptr;
  // Tells apart two textures that SDL happened to give the same address.
  uint64_t textureSerial = 0;
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;  // degrees clockwise
  SDL_FPoint pivot{};
  SDL_Rect clip{};
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  // Every pixel it may change: inside its clip and the frame, never empty.
  SDL_Rect bounds{};
  // A hash of everything that decides its pixels, to compare frames quickly.
  uint64_t key = 0;
};

// A frame's calls in order. Recorded by Graphics while the render system draws, played into the
// target in full, or only inside the rectangles where it differs from the frame on screen.
class DrawList {
 public:
  // At most this many rectangles are redrawn apart; nearer or more are drawn as one.
  static constexpr int kMaxRegions = 8;
  // Above this share of the frame, drawing it whole costs less than drawing its parts.
  static constexpr double kWholeFrameShare = 0.6;

  // Empties the list for a frame of `width` × `height`. `wholePixels`: the target places copies
  // and fills on whole pixels, as SDL's software renderer does, so a move by less than a pixel
  // changes nothing there and is not a difference.
  void Reset(int width, int height, bool wholePixels);
  // Adds a call; one that can touch no pixel is left out, as drawing it would change nothing.
  void Add(DrawCommand command);
  // Adds a call of triangles; the vertices and indices are copied.
  void AddGeometry(DrawCommand command, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount);

  // Draws every call as it was made.
  void Play() const;
  // Draws into `region` only: what Play leaves there, and nothing outside it.
  void PlayIn(const SDL_Rect& region) const;
  // Where `next` differs from this list, which is the frame on screen: rectangles that, each
  // drawn with next.PlayIn, make the frame what next.Play would. Empty when both draw the same
  // pixels. False when the difference covers most of the frame, so next.Play costs less.
  bool Changes(const DrawList& next, std::vector<SDL_Rect>& regions) const;

  // Calls one command at once, with whatever clip the renderer has.
  static void Execute(const DrawCommand& command, const SDL_Vertex* vertices, const int* indices);

  const std::vector<DrawCommand>& commands() const { return commands_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool Same(const DrawCommand& mine, const DrawList& other, const DrawCommand& theirs) const;
  void Finish(DrawCommand& c) const;
  void PlayOne(const DrawCommand& c, const SDL_Rect* region, SDL_Rect& clip, bool& clipped) const;

  std::vector<DrawCommand> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int width_ = 0, height_ = 0;
  bool wholePixels_ = false;
};

}  // namespace fv
