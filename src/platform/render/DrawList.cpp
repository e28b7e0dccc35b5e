/*
 * Records a frame's SDL draw calls as commands, works out which parts of the screen differ between
 * two recorded frames, and replays a list in full or inside one rectangle. Reset sets the frame
 * size first, because each command is then cut to it and given its bounds and a hash key as it is
 * added. Changes runs on the earlier list with the later one as argument, pairs up equal commands
 * by key and content, and collects the bounds of the rest into a few merged rectangles. When it
 * returns false the whole frame has to be drawn with Play; otherwise PlayIn on the later list
 * repaints each rectangle.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/render/Graphics.h"

namespace fv {
namespace {

// Two rectangles this close are redrawn as one: each rectangle walks the whole list once.
constexpr int kMergeGapPixels = 16;
// SDL rounds a rotated picture's corners its own way; a margin keeps the bounds around them.
constexpr int kTurnedMarginPixels = 2;
// Commands looked ahead for one that was added or removed, before two are taken as changed.
constexpr size_t kLookAhead = 32;
// A scaled call grown into a rectangle can make it meet another; this many rounds settle it.
constexpr int kMaxGrowRounds = 8;
// Far beyond any frame, so the float-to-int conversions below stay defined.
constexpr float kFarPixels = 1.0e6f;

// The shifted copies of `h` make the result depend on order, so swapping two values, such as x and
// y, gives a different key.
uint64_t Mix(uint64_t h, uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// Floats are hashed and compared by bit pattern. 0.0 and -0.0 therefore count as different, which
// costs at most a needless redraw.
uint64_t Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

uint64_t Bits(double d) {
  uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) {
  return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.w) == Bits(b.w) &&
         Bits(a.h) == Bits(b.h);
}

float Near(float v) {
  return std::clamp(v, -kFarPixels, kFarPixels);
}

// The whole pixels SDL's software renderer gives a copy or a fill: it cuts the fractions off.
SDL_Rect WholeCopy(const SDL_FRect& r) {
  // The casts cut towards zero: x = 10.7 gives 10, and x = -0.5 gives 0.
  return {static_cast<int>(Near(r.x)), static_cast<int>(Near(r.y)), static_cast<int>(Near(r.w)),
          static_cast<int>(Near(r.h))};
}

// A fill covers at least one pixel each way: a width of 0.4 is cut to 0 and then raised to 1. The
// bounds in Finish apply the same minimum.
SDL_Rect WholeFill(const SDL_FRect& r) {
  SDL_Rect out = WholeCopy(r);
  out.w = std::max(out.w, 1);
  out.h = std::max(out.h, 1);
  return out;
}

// The whole pixels around a box of fractional ones, and `margin` more on every side.
SDL_Rect Around(float x0, float y0, float x1, float y1, int margin) {
  // With x0 = 10.3, x1 = 20.2 and a margin of 1, left is 9 and right is 22, so the box is 13 wide.
  const int left = static_cast<int>(std::floor(Near(x0))) - margin;
  const int top = static_cast<int>(std::floor(Near(y0))) - margin;
  const int right = static_cast<int>(std::ceil(Near(x1))) + margin;
  const int bottom = static_cast<int>(std::ceil(Near(y1))) + margin;
  return {left, top, right - left, bottom - top};
}

// The copy goes through SDL's turning path (a rotation or a flip); otherwise a straight blit.
bool Turned(const DrawCommand& c) {
  // Only whole turns survive the cast unchanged: 720 / 360 is 2 and counts as straight, while 90 /
  // 360 is 0.25 against 0 and counts as turned.
  return !(c.flip == SDL_FLIP_NONE && static_cast<int>(c.angle / 360) == c.angle / 360);
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// One side is widened before the product, so a large rectangle can't overflow an int.
long long Area(const SDL_Rect& r) {
  return static_cast<long long>(r.w) * r.h;
}

// The rectangles a frame redraws, kept few: one that meets or nearly meets another joins it.
class Regions {
 public:
  // Works directly in the caller's vector, which must outlive this object; whatever it held before
  // is dropped.
  Regions(std::vector<SDL_Rect>& list, int width, int height)
      : list_(list), frame_{0, 0, width, height} {
    list_.clear();
  }

  // Cuts the rectangle to the frame and drops it if nothing is left. Each join makes `r` larger,
  // so the search starts over: with 0..10 and 40..50 in the list, adding 20..30 first joins 0..10,
  // and the resulting 0..30 is then near enough to take in 40..50 as well.
  void Add(SDL_Rect r) {
    if (!SDL_IntersectRect(&r, &frame_, &r)) return;
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t k = 0; k < list_.size(); ++k) {
        if (!Close(list_[k], r)) continue;
        SDL_UnionRect(&list_[k], &r, &r);
        list_.erase(list_.begin() + static_cast<long>(k));
        merged = true;
        break;
      }
    }
    list_.push_back(r);
    while (list_.size() > static_cast<size_t>(DrawList::kMaxRegions)) MergeCheapest();
  }

  // Areas are simply summed, so a part covered by two rectangles counts twice, as it would also be
  // painted twice.
  bool TooMuch() const {
    long long sum = 0;
    for (const SDL_Rect& r : list_) sum += Area(r);
    return static_cast<double>(sum) >
           DrawList::kWholeFrameShare * static_cast<double>(Area(frame_));
  }

  std::vector<SDL_Rect>& list() { return list_; }

 private:
  // Growing one side is enough to test the gap. If `a` ends at x = 10 it is grown to 26, so a `b`
  // starting at 25 is close and one starting at 26 is not.
  static bool Close(const SDL_Rect& a, const SDL_Rect& b) {
    const SDL_Rect grown{a.x - kMergeGapPixels, a.y - kMergeGapPixels, a.w + 2 * kMergeGapPixels,
                         a.h + 2 * kMergeGapPixels};
    return SDL_HasIntersection(&grown, &b);
  }

  // Joins the two rectangles whose union adds the least area.
  void MergeCheapest() {
    size_t bestA = 0, bestB = 1;
    long long best = -1;
    for (size_t a = 0; a < list_.size(); ++a)
      for (size_t b = a + 1; b < list_.size(); ++b) {
        SDL_Rect u;
        SDL_UnionRect(&list_[a], &list_[b], &u);
        // Pixels the union covers beyond the two separate areas, which is the extra painting this
        // join would cost.
        const long long extra = Area(u) - Area(list_[a]) - Area(list_[b]);
        if (best < 0 || extra < best) {
          best = extra;
          bestA = a;
          bestB = b;
        }
      }
    SDL_Rect u;
    SDL_UnionRect(&list_[bestA], &list_[bestB], &u);
    // bestB is greater than bestA, so erasing it first leaves bestA pointing at the same
    // rectangle.
    list_.erase(list_.begin() + static_cast<long>(bestB));
    list_[bestA] = u;
  }

  std::vector<SDL_Rect>& list_;
  SDL_Rect frame_;
};

}  // namespace

// Call before adding commands, since they are cut to this size as they arrive. `wholePixels`
// decides whether positions are compared after cutting off fractions or bit for bit. Clearing the
// vectors keeps their storage for the next recording.
void DrawList::Reset(int width, int height, bool wholePixels) {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  width_ = width;
  height_ = height;
  wholePixels_ = wholePixels;
}

// Fills in the derived fields: bounds, fragile and key. For geometry it reads the shared vertex
// and index buffers, so those must already hold the command's data.
void DrawList::Finish(DrawCommand& c) const {
  // The whole frame is the starting value, and a clear keeps it.
  SDL_Rect b{0, 0, width_, height_};
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      c.hasClip = false;  // a clear ignores the clip
      break;
    case DrawCommand::Kind::Fill:
      b = Around(c.dst.x, c.dst.y, c.dst.x + std::max(c.dst.w, 1.0f),
                 c.dst.y + std::max(c.dst.h, 1.0f), 1);
      break;
    case DrawCommand::Kind::Copy:
      if (!Turned(c)) {
        b = Around(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, 1);
        // An unturned copy is fragile when it scales: a 64x64 source drawn at 64x64 is not, drawn
        // at 32x32 it is. The source is first cut to the texture, so a source partly outside it
        // compares by the part that exists.
        int tw = 0, th = 0;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
        SDL_Rect from{0, 0, tw, th};
        if (c.hasSrc && !SDL_IntersectRect(&c.src, &from, &from)) from = {0, 0, 0, 0};
        const SDL_Rect to = WholeCopy(c.dst);
        c.fragile = from.w != to.w || from.h != to.h;
      } else {
        // The corners turned about the pivot, clockwise on screen.
        const double a = c.angle * std::numbers::pi / 180.0;
        // Corner offsets are taken from the pivot, rotated and added back. With y pointing down,
        // an offset of (10, 0) at 90 degrees becomes (0, 10), directly below the pivot. A flip
        // without rotation keeps the corners where they were. The box starts at the pivot, so it
        // also includes that point when the pivot lies outside the picture.
        const float cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
        const float cx = c.dst.x + c.pivot.x, cy = c.dst.y + c.pivot.y;
        float x0 = cx, x1 = cx, y0 = cy, y1 = cy;
        const float xs[2] = {c.dst.x - cx, c.dst.x + c.dst.w - cx};
        const float ys[2] = {c.dst.y - cy, c.dst.y + c.dst.h - cy};
        for (float dx : xs)
          for (float dy : ys) {
            const float x = cx + dx * cs - dy * sn, y = cy + dx * sn + dy * cs;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
          }
        b = Around(x0, y0, x1, y1, kTurnedMarginPixels);
      }
      break;
    case DrawCommand::Kind::Geometry: {
      // The box starts inside out, so the first vertex sets both its low and high sides.
      float x0 = kFarPixels, y0 = kFarPixels, x1 = -kFarPixels, y1 = -kFarPixels;
      for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const SDL_FPoint p = vertices_[c.firstVertex + i].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      b = Around(x0, y0, x1, y1, 1);
      c.fragile = true;
      break;
    }
  }
  // Bounds end up as the part visible inside both frame and clip. An empty result becomes a zero
  // rectangle, by which Add and AddGeometry recognise a command that draws nothing.
  const SDL_Rect frame{0, 0, width_, height_};
  if (!SDL_IntersectRect(&b, &frame, &b) || (c.hasClip && !SDL_IntersectRect(&b, &c.clip, &b)))
    b = {0, 0, 0, 0};
  c.bounds = b;

  // The key covers what Same compares. It has to follow the same rules, because two commands Same
  // should treat as equal are rejected at once if their keys differ.
  uint64_t h = Mix(static_cast<uint64_t>(c.kind), reinterpret_cast<uintptr_t>(c.texture));
  h = Mix(h, c.textureSerial);
  // Packs the colour into 32 bits: r = 255, g = 128, b = 0, a = 255 gives 0xFF8000FF.
  h = Mix(h, (uint64_t{c.color.r} << 24) | (uint64_t{c.color.g} << 16) |
                 (uint64_t{c.color.b} << 8) | c.color.a);
  h = Mix(h, (static_cast<uint64_t>(c.blend) << 8) | static_cast<uint64_t>(c.flip));
  if (c.hasSrc) h = Mix(Mix(Mix(Mix(h, c.src.x), c.src.y), c.src.w), c.src.h);
  if (c.hasClip) h = Mix(Mix(Mix(Mix(h, c.clip.x), c.clip.y), c.clip.w), c.clip.h);
  // In whole-pixel mode a move from x = 10.2 to 10.9 keeps the key, as both are cut to 10.
  // Geometry keeps its exact values.
  if (wholePixels_ && c.kind != DrawCommand::Kind::Geometry) {
    const SDL_Rect w = c.kind == DrawCommand::Kind::Fill ? WholeFill(c.dst) : WholeCopy(c.dst);
    h = Mix(Mix(Mix(Mix(h, static_cast<uint32_t>(w.x)), static_cast<uint32_t>(w.y)),
                static_cast<uint32_t>(w.w)),
            static_cast<uint32_t>(w.h));
  } else {
    h = Mix(Mix(Mix(Mix(h, Bits(c.dst.x)), Bits(c.dst.y)), Bits(c.dst.w)), Bits(c.dst.h));
  }
  // Angle and pivot have no effect on a straight copy, so a change in them alone must not alter
  // its key.
  if (c.kind == DrawCommand::Kind::Copy && Turned(c))
    h = Mix(Mix(Mix(h, Bits(c.angle)), Bits(c.pivot.x)), Bits(c.pivot.y));
  // Hashes the contents and leaves out the buffer offsets, so a mesh keeps its key when earlier
  // geometry in the list grows or shrinks.
  if (c.kind == DrawCommand::Kind::Geometry) {
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
      const SDL_Vertex& v = vertices_[c.firstVertex + i];
      h = Mix(Mix(Mix(h, Bits(v.position.x)), Bits(v.position.y)),
              (Bits(v.tex_coord.x) << 32) | Bits(v.tex_coord.y));
      h = Mix(h, (uint64_t{v.color.r} << 24) | (uint64_t{v.color.g} << 16) |
                     (uint64_t{v.color.b} << 8) | v.color.a);
    }
    for (uint32_t i = 0; i < c.indexCount; ++i)
      h = Mix(h, static_cast<uint32_t>(indices_[c.firstIndex + i]));
  }
  c.key = h;
}

// Completes the command and drops it if no pixel of it can show, so a call moving about off screen
// causes no redraw. A clear is kept whatever its bounds. Geometry goes through AddGeometry, which
// sets its buffer ranges.
void DrawList::Add(DrawCommand command) {
  Finish(command);
  if (command.kind != DrawCommand::Kind::Clear && (command.bounds.w <= 0 || command.bounds.h <= 0))
    return;
  commands_.push_back(command);
}

// Copies the mesh into the shared buffers and stores offsets, which stay valid when the vectors
// reallocate. Indices count from the command's own first vertex and need no adjusting, since
// Execute passes SDL a pointer to that vertex. Empty meshes are ignored.
void DrawList::AddGeometry(DrawCommand command, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  command.kind = DrawCommand::Kind::Geometry;
  command.firstVertex = static_cast<uint32_t>(vertices_.size());
  command.vertexCount = static_cast<uint32_t>(vertexCount);
  command.firstIndex = static_cast<uint32_t>(indices_.size());
  command.indexCount = static_cast<uint32_t>(indexCount);
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  // Must come after the inserts: the bounds and key are computed from the copied vertices and
  // indices.
  Finish(command);
  if (command.bounds.w <= 0 || command.bounds.h <= 0) {
    // Takes the invisible mesh back out; it was appended last, so cutting to the recorded starts
    // removes exactly its data.
    vertices_.resize(command.firstVertex);
    indices_.resize(command.firstIndex);
    return;
  }
  commands_.push_back(command);
}

// `a` belongs to this list and `b` to `other`, which matters for finding their vertices. Different
// keys settle most mismatches cheaply; equal keys are still checked field by field, so a hash
// collision can't pass for an unchanged call.
bool DrawList::Same(const DrawCommand& a, const DrawList& other, const DrawCommand& b) const {
  if (a.key != b.key || a.kind != b.kind || a.texture != b.texture ||
      a.textureSerial != b.textureSerial || a.blend != b.blend || a.flip != b.flip ||
      a.hasSrc != b.hasSrc || a.hasClip != b.hasClip)
    return false;
  if (a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b ||
      a.color.a != b.color.a)
    return false;
  if (a.hasSrc && !SameRect(a.src, b.src)) return false;
  if (a.hasClip && !SameRect(a.clip, b.clip)) return false;
  switch (a.kind) {
    case DrawCommand::Kind::Clear:
      return true;
    case DrawCommand::Kind::Fill:
      return wholePixels_ ? SameRect(WholeFill(a.dst), WholeFill(b.dst)) : SameFRect(a.dst, b.dst);
    case DrawCommand::Kind::Copy:
      if (wholePixels_ ? !SameRect(WholeCopy(a.dst), WholeCopy(b.dst)) : !SameFRect(a.dst, b.dst))
        return false;
      return !Turned(a) || (Bits(a.angle) == Bits(b.angle) && Bits(a.pivot.x) == Bits(b.pivot.x) &&
                            Bits(a.pivot.y) == Bits(b.pivot.y));
    case DrawCommand::Kind::Geometry:
      // Offsets may differ between the lists, so only counts and contents are compared.
      // AddGeometry refuses empty meshes, so the first elements exist.
      return SameFRect(a.dst, b.dst) && a.vertexCount == b.vertexCount &&
             a.indexCount == b.indexCount &&
             std::memcmp(&vertices_[a.firstVertex], &other.vertices_[b.firstVertex],
                         a.vertexCount * sizeof(SDL_Vertex)) == 0 &&
             std::memcmp(&indices_[a.firstIndex], &other.indices_[b.firstIndex],
                         a.indexCount * sizeof(int)) == 0;
  }
  return false;
}

// Returns true with the rectangles to repaint, none of them if the frames match. False means the
// whole frame should be redrawn, and `regions` may then hold a partial result that must not be
// used.
bool DrawList::Changes(const DrawList& next, std::vector<SDL_Rect>& regions) const {
  Regions found(regions, width_, height_);
  if (width_ != next.width_ || height_ != next.height_ || wholePixels_ != next.wholePixels_)
    return false;
  const std::vector<DrawCommand>& a = commands_;
  const std::vector<DrawCommand>& b = next.commands_;
  // Both lists in order, matching equal calls; a call found a little further on in the other
  // list means those before it were added or removed. Calls matched keep their order in both,
  // so wherever only matched calls touch a pixel, both frames draw it alike.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (Same(a[i], next, b[j])) {
      ++i, ++j;
      continue;
    }
    // Example: old A B C against new A C stops at B and C. C is found one further on in the old
    // list, so `ahead` is 1, only B's bounds are added, and matching resumes at C.
    size_t ahead = 0, behind = 0;
    for (size_t k = 1; k <= kLookAhead && i + k < a.size(); ++k)
      if (Same(a[i + k], next, b[j])) {
        ahead = k;
        break;
      }
    for (size_t k = 1; k <= kLookAhead && j + k < b.size(); ++k)
      if (Same(a[i], next, b[j + k])) {
        behind = k;
        break;
      }
    // The shorter skip wins, as it leaves fewer commands counted as changed; a tie is taken as a
    // removal.
    if (ahead > 0 && (behind == 0 || ahead <= behind)) {
      for (size_t k = 0; k < ahead; ++k) found.Add(a[i + k].bounds);
      i += ahead;
    } else if (behind > 0) {
      for (size_t k = 0; k < behind; ++k) found.Add(b[j + k].bounds);
      j += behind;
    } else {
      // Both places are needed: the old one to uncover what lay beneath, the new one to show the
      // command there.
      found.Add(a[i++].bounds);
      found.Add(b[j++].bounds);
    }
    if (found.TooMuch()) return false;
  }
  // Whatever is left in the old list was removed, and whatever is left in the new one was added.
  for (; i < a.size(); ++i) found.Add(a[i].bounds);
  for (; j < b.size(); ++j) found.Add(b[j].bounds);
  if (found.TooMuch()) return false;

  // A fragile call that a rectangle would cut is drawn whole instead: the rectangle takes it in.
  for (int round = 0;; ++round) {
    // Only the new list is checked, because that is the one replayed. Growing a rectangle can make
    // it cut a command already passed in this round, so rounds repeat until one changes nothing;
    // if the eighth still grows something, the whole frame is redrawn.
    bool grew = false;
    for (const DrawCommand& c : b) {
      if (!c.fragile) continue;
      for (const SDL_Rect& r : found.list())
        if (SDL_HasIntersection(&r, &c.bounds) && !Contains(r, c.bounds)) {
          // Add rearranges the list being looped over, so the loop has to be left right after it.
          found.Add(c.bounds);
          grew = true;
          break;
        }
    }
    if (found.TooMuch()) return false;
    if (!grew) break;
    if (round + 1 == kMaxGrowRounds) return false;
  }
  return true;
}

// Expects the renderer's draw blend mode to be SDL_BLENDMODE_BLEND on entry and leaves it so.
// Fills in another mode switch it and switch it back.
void DrawList::Execute(const DrawCommand& c, const SDL_Vertex* vertices, const int* indices) {
  SDL_Renderer* renderer = Graphics::renderer();
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderClear(renderer);
      break;
    case DrawCommand::Kind::Fill:
      if (c.blend != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer, c.blend);
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(renderer, &c.dst);
      if (c.blend != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      break;
    case DrawCommand::Kind::Copy:
      // Colour and alpha modulation stay on the texture after a copy, so they are set each time;
      // otherwise a tint would carry over to the next copy of the same texture.
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
      else
        SDL_RenderCopyExF(renderer, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, c.angle,
                          &c.pivot, c.flip);
      break;
    case DrawCommand::Kind::Geometry:
      SDL_RenderGeometry(renderer, c.texture, vertices + c.firstVertex,
                         static_cast<int>(c.vertexCount), indices + c.firstIndex,
                         static_cast<int>(c.indexCount));
      break;
  }
}

// `clip` and `clipped` mirror the renderer's current clip from one command to the next, so SDL is
// called only when it changes. A null `region` draws the command in full.
void DrawList::PlayOne(const DrawCommand& c, const SDL_Rect* region, SDL_Rect& clip,
                       bool& clipped) const {
  SDL_Renderer* renderer = Graphics::renderer();
  SDL_Rect want{};
  bool wantClip = c.hasClip;
  if (c.hasClip) want = c.clip;
  if (region) {
    if (c.kind != DrawCommand::Kind::Clear && !SDL_HasIntersection(&c.bounds, region)) return;
    // The command's clip is narrowed to the region: a clip of x 50..150 in a region of 0..100
    // leaves 50..100. Without a clip of its own the command gets the region, so pixels outside
    // stay as they were.
    if (wantClip) {
      if (!SDL_IntersectRect(&want, region, &want)) return;
    } else {
      want = *region;
      wantClip = true;
    }
  }
  if (wantClip != clipped || (wantClip && !SameRect(want, clip))) {
    SDL_RenderSetClipRect(renderer, wantClip ? &want : nullptr);
    clipped = wantClip;
    clip = want;
  }
  if (region && c.kind == DrawCommand::Kind::Clear) {
    // A clear ignores the clip; inside a region it is a fill of that region.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // With blending off the colour replaces the pixels, alpha included, as a real clear would.
    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(renderer, region);
    // Execute relies on this mode; without the reset, later translucent fills would overwrite what
    // is under them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  Execute(c, vertices_.data(), indices_.data());
}

// Removes any clip left on the renderer first, because the tracking in PlayOne starts from "no
// clip". Does nothing when there is no renderer.
void DrawList::Play() const {
  SDL_Renderer* renderer = Graphics::renderer();
  if (!renderer) return;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_Rect clip{};
  bool clipped = false;
  for (const DrawCommand& c : commands_) PlayOne(c, nullptr, clip, clipped);
  if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

// Repaints one rectangle from this list in its original order. Pixels outside must still hold the
// previous frame. Blended commands mix with what is already in the region, so the list should
// first cover it, for instance with a clear.
void DrawList::PlayIn(const SDL_Rect& region) const {
  SDL_Renderer* renderer = Graphics::renderer();
  if (!renderer || region.w <= 0 || region.h <= 0) return;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_Rect clip{};
  bool clipped = false;
  for (const DrawCommand& c : commands_) PlayOne(c, &region, clip, clipped);
  if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace fv
