#pragma once
// Whether the frame on screen still shows the game as it is.

#include <utility>

namespace fv {

// The one flag that decides whether a frame is drawn. An idle village lies open for hours and
// most of its frames equal the last, so drawing waits for a change. Only the engine's setters
// of what is drawn (placements, pictures, colours, texts, cameras, activation, particles, the
// frame size) raise it, so no game module has to remember to.
class Redraw {
 public:
  // Something drawn changed; the next frame is drawn.
  static void Mark() {
    pending_ = true;
    ++changes_;
  }
  // Stores `value` in `field` and marks a change only when it differs, so code that re-asserts
  // the same value every frame keeps an idle frame idle.
  template <class T, class V>
  static void Assign(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    pending_ = true;
    ++changes_;
  }
  // Counts every change marked so far, drawn or not: a pass over what is drawn (which
  // renderers any camera sees) whose count has not moved would find what it found last time.
  static unsigned long changes() { return changes_; }
  // Asked while a frame is drawn: that frame shows a stand-in (a picture scaled from another
  // size while its own is made), so the next frame is drawn too, though nothing else changes.
  static void MarkNextFrame() { next_ = true; }
  static bool pending() { return pending_; }
  // The frame just drawn shows every change so far. Changes made while drawing (the layout
  // brought up to date) are in it; only a stand-in asks for another frame.
  static void Clear() {
    pending_ = next_;
    next_ = false;
  }

 private:
  // A fresh process has nothing on screen yet.
  static inline bool pending_ = true;
  static inline unsigned long changes_ = 0;
  static inline bool next_ = false;
};

}  // namespace fv
