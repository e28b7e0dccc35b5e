#pragma once
// The pointer as the game sees it in a frame: pressed, held, released and where.

#include <bitset>
#include <deque>

#include "platform/core/Math.h"
#include "platform/core/Redraw.h"

namespace fv {

// The keys the game can ask about: the digit row (and the keypad's digits, which drivers report
// as the same), Escape (also a phone's back gesture) and F11.
enum class KeyCode {
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Escape,
  F11,
  Count
};

// The primary pointer (mouse or touch). Positions are screen pixels with the origin at the
// lower-left corner and y up.
class Input {
 public:
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && down_; }
  static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && up_; }
  static Vector2 mousePosition() { return position_; }
  // Whether `key` went down in this frame.
  static bool GetKeyDown(KeyCode key) { return keysDown_.test(static_cast<size_t>(key)); }

  // Drivers report raw pointer changes; the Engine applies them at frame starts. A press and
  // a release that arrive in one frame are spread over two, so no tap is lost.
  static void QueueMove(Vector2 screen) { Queue({Kind::Move, screen}); }
  static void QueuePress(Vector2 screen) { Queue({Kind::Press, screen}); }
  static void QueueRelease(Vector2 screen) { Queue({Kind::Release, screen}); }
  // A key press; it counts as down during the next frame.
  static void QueueKey(KeyCode key) {
    keysQueued_.set(static_cast<size_t>(key));
    ++eventCount_;
  }
  // Counts every pointer event and key press ever queued, so a pass can tell that the player
  // touched the game since it last looked (the battery saver wakes on it).
  static unsigned long eventCount() { return eventCount_; }
  static void BeginFrame();
  static void Reset();

 private:
  enum class Kind { Move, Press, Release };
  struct Event {
    Kind kind;
    Vector2 position;
  };
  static void Queue(Event e) {
    queue_.push_back(e);
    ++eventCount_;
  }
  static inline std::deque<Event> queue_;
  static inline unsigned long eventCount_ = 0;
  static inline bool down_ = false, held_ = false, up_ = false;
  static inline Vector2 position_{};
  using KeySet = std::bitset<static_cast<size_t>(KeyCode::Count)>;
  static inline KeySet keysQueued_, keysDown_;
};

// The size of the frame in pixels.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int w, int h) {
    Redraw::Assign(width_, w);
    Redraw::Assign(height_, h);
  }

 private:
  static inline int width_ = 540, height_ = 960;
};

}  // namespace fv
