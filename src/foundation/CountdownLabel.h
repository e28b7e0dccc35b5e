#pragma once
// A countdown text that is written only when the second it shows changes.

namespace fv {
class Text;
}  // namespace fv

namespace flint {

// Countdowns are told the time left every frame, but show it in whole seconds ("4m 05s",
// "2h 05m" or "3 days 4h" for a long wait, Common::DurationText):
// formatting and setting the same text sixty times a second is work for nothing.
class CountdownLabel {
 public:
  // Shows `seconds` left (below zero as zero) on `text`, unless it already shows that second.
  void Show(fv::Text* text, float seconds);

 private:
  int shown_ = -1;
};

}  // namespace flint
