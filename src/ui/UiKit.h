#pragma once
// Small builders for laying out interface objects in code.

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace fv {
class Transform;
class RectTransform;
class Image;
class Text;
class Button;
class GameObject;
}  // namespace fv

namespace flint::kit {

// Anchor points inside the parent (0..1 each way).
inline constexpr fv::Vector2 kCenter{0.5f, 0.5f};
inline constexpr fv::Vector2 kTop{0.5f, 1.0f};
inline constexpr fv::Vector2 kBottom{0.5f, 0.0f};
inline constexpr fv::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr fv::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr fv::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr fv::Vector2 kBottomRight{1.0f, 0.0f};
inline constexpr fv::Vector2 kLeft{0.0f, 0.5f};
inline constexpr fv::Vector2 kRight{1.0f, 0.5f};

// The warm palette of the interface.
namespace colors {
inline constexpr fv::Color kInk{0.23f, 0.15f, 0.08f, 1};          // dark brown text
inline constexpr fv::Color kCream{1.0f, 0.96f, 0.86f, 1};         // light text on wood
inline constexpr fv::Color kBrown{0.345f, 0.211f, 0.054f, 1.0f};  // counts the player can pay
inline constexpr fv::Color kRed{1.0f, 0.004f, 0.004f, 1.0f};      // counts the player lacks
}  // namespace colors

// A rectangle of `size` whose centre sits `pos` away from the anchor point of its parent.
fv::RectTransform* Rect(fv::Transform* parent, const std::string& name, fv::Vector2 anchor,
                        fv::Vector2 pos, fv::Vector2 size);
// A rectangle that fills its parent.
fv::RectTransform* Stretch(fv::Transform* parent, const std::string& name);
// A picture from assets/ (empty path: a plain tinted rectangle).
fv::Image* Image(fv::Transform* parent, const std::string& name, const std::string& sprite,
                 fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size, fv::Color tint = {});
// A text of fixed content.
fv::Text* Label(fv::Transform* parent, const std::string& name, const std::string& text,
                int fontSize, fv::Color color, fv::TextAnchor align, fv::Vector2 anchor,
                fv::Vector2 pos, fv::Vector2 size);
// A text that shows a translation name in the current language.
fv::Text* Localized(fv::Transform* parent, const std::string& name,
                    const std::string& translationName, int fontSize, fv::Color color,
                    fv::TextAnchor align, fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size);
// A button with a picture; `onClick` runs on a click.
fv::Button* Button(fv::Transform* parent, const std::string& name, const std::string& sprite,
                   fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size,
                   std::function<void()> onClick);
// The share of a caption button's width its caption may use.
inline constexpr float kCaptionWidthShare = 0.84f;
// A button with a picture and a caption (a translation name).
fv::Button* CaptionButton(fv::Transform* parent, const std::string& name, const std::string& sprite,
                          const std::string& caption, fv::Vector2 anchor, fv::Vector2 pos,
                          fv::Vector2 size, std::function<void()> onClick);
// The one way back out of a mini-game, the same in both: an orange "Back" at the top left
// (the top right when the language reads right to left).
fv::Button* MiniGameBack(fv::Transform* parent, std::function<void()> onClick);
// Where a mini-game's vitality plate sits, facing its back button across the top.
inline constexpr fv::Vector2 kMiniGameVitalityPos{-190, -110};
// A bold light label on the world-label layer `labels` that keeps over `target` plus `offset`
// world units; the followed point is the edge the text is aligned to.
fv::Text* FollowingLabel(fv::Transform* labels, const std::string& name, fv::Transform* target,
                         fv::Vector2 offset, int fontSize, float width = 220,
                         fv::TextAnchor align = fv::TextAnchor::MiddleCenter);
// A picture on the world-label layer `labels` that keeps over `target` plus `offset` world units
// and lets taps through: the plates and bubbles that world texts stand on.
fv::Image* FollowingPlate(fv::Transform* labels, const std::string& name, const std::string& sprite,
                          fv::Transform* target, fv::Vector2 offset, fv::Vector2 size);
inline constexpr fv::Vector2 kNamePlateSize{300, 62};
// A solid one-line name plate under a world object, named `name`, showing `translationName`:
// the look of the buildings' plates for what has only a name to show.
fv::Text* NamePlate(fv::Transform* labels, const std::string& name,
                    const std::string& translationName, fv::Transform* target, fv::Vector2 offset);

}  // namespace flint::kit
