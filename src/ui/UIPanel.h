#pragma once
// The shared ways panels open and close.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace flint {

// Base of every panel. A scaling panel grows its window `win` from 0 to 1 with a back-out ease
// and shrinks it with a back-in ease; `isOpen` changes only when an animation ends, so requests
// that overlap an animation are refused. A plain panel just shows and hides.
class UIPanel : public fv::Component {
 public:
  fv::Transform* win = nullptr;
  bool isOpen = false;

  static constexpr float kOpenSeconds = 0.5f;

 protected:
  struct OpenOptions {
    std::string sound = "Active";  // empty: silent
    float volume = 1.0f;
    float targetScale = 1.0f;
    bool unscaled = false;   // runs on real time (the settings panel)
    bool testIsOpen = true;  // refuse while open
    bool resetScale = true;  // start from scale 0
  };
  // Way 1 and 2 opening: returns false when refused. `prepare` fills the panel before it grows.
  bool OpenScaling(const std::function<void()>& prepare, const OpenOptions& options);
  bool OpenScaling(const std::function<void()>& prepare = nullptr) {
    return OpenScaling(prepare, OpenOptions{});
  }
  // Way 1 (hideAtEnd false: hidden at once) and way 2 (hidden when the shrink ends).
  bool CloseScaling(bool hideAtEnd, const std::function<void()>& onClosed = nullptr,
                    bool unscaled = false, bool testIsOpen = true);
  // Way 3.
  void OpenPlain(const std::string& sound = "Active", float volume = 1.0f);
  void ClosePlain();
  // Shows the panel at full scale at once (the tutorial's forms of opening).
  void OpenAtOnce();
  void CloseAtOnce();
};

}  // namespace flint
