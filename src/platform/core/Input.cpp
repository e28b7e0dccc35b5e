/*
 * Replays queued pointer events in order into one frame's state, stopping before a second press or
 * release so that it waits for the next frame.
 */
#include "platform/core/Input.h"

namespace fv {

void Input::BeginFrame() {
  keysDown_ = keysQueued_;
  keysQueued_.reset();
  down_ = false;
  up_ = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.kind == Kind::Press) {
      if (down_ || up_) break;  // one edge a frame
      queue_.pop_front();
      position_ = e.position;
      // A press while already held moves the pointer but makes no new edge.
      if (!held_) down_ = true;
      held_ = true;
    } else if (e.kind == Kind::Release) {
      if (down_ || up_) break;
      queue_.pop_front();
      position_ = e.position;
      if (held_) up_ = true;
      held_ = false;
    } else {
      queue_.pop_front();
      position_ = e.position;
    }
  }
}

void Input::Reset() {
  queue_.clear();
  keysQueued_.reset();
  keysDown_.reset();
  down_ = held_ = up_ = false;
  position_ = {};
}

}  // namespace fv
