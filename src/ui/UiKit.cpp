/*
 * Builds interface objects in code under a given parent, with each helper layered on a simpler
 * one. Rect and Stretch create the bare object, Image and Label put a graphic on it, and the
 * button and translated-text helpers build on those. A second group adds a WorldFollower so that
 * labels and plates track a scene transform. The parent is dereferenced unchecked, so it must be
 * non-null and belong to a scene.
 */
#include "ui/UiKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/WorldFollower.h"

namespace flint::kit {
namespace {

// The offset is in world units, unlike the canvas positions the other helpers take. The target is
// held as given, with no null check here.
void Follow(fv::Component* c, fv::Transform* target, fv::Vector2 offset) {
  auto* follow = c->gameObject()->AddComponent<WorldFollower>();
  follow->target = target;
  follow->worldOffset = offset;
}

}  // namespace

// Both anchors sit on one point, so the size delta is the actual size and `pos` runs from that
// point to the rectangle's centre.
fv::RectTransform* Rect(fv::Transform* parent, const std::string& name, fv::Vector2 anchor,
                        fv::Vector2 pos, fv::Vector2 size) {
  fv::GameObject* go = parent->gameObject()->scene()->CreateObject<fv::RectTransform>(name, parent);
  // The cast holds because the object was just created with a RectTransform as its transform.
  auto* rect = static_cast<fv::RectTransform*>(go->transform());
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  return rect;
}

// Anchors on opposite corners with a zero size delta make the rectangle match its parent and keep
// matching when the parent is resized.
fv::RectTransform* Stretch(fv::Transform* parent, const std::string& name) {
  fv::GameObject* go = parent->gameObject()->scene()->CreateObject<fv::RectTransform>(name, parent);
  auto* rect = static_cast<fv::RectTransform*>(go->transform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return rect;
}

fv::Image* Image(fv::Transform* parent, const std::string& name, const std::string& sprite,
                 fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size, fv::Color tint) {
  fv::RectTransform* rect = Rect(parent, name, anchor, pos, size);
  auto* image = rect->gameObject()->AddComponent<fv::Image>();
  // With an empty name no sprite is set, and the tint is still applied.
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetColor(tint);
  return image;
}

fv::Text* Label(fv::Transform* parent, const std::string& name, const std::string& text,
                int fontSize, fv::Color color, fv::TextAnchor align, fv::Vector2 anchor,
                fv::Vector2 pos, fv::Vector2 size) {
  fv::RectTransform* rect = Rect(parent, name, anchor, pos, size);
  auto* label = rect->gameObject()->AddComponent<fv::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(align);
  // Text stays out of hit testing, so a caption lying over a button leaves the tap to the button's
  // image.
  label->SetRaycastTarget(false);
  return label;
}

fv::Text* Localized(fv::Transform* parent, const std::string& name,
                    const std::string& translationName, int fontSize, fv::Color color,
                    fv::TextAnchor align, fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size) {
  // The label starts empty because its wording comes from the LocalizedText added next.
  fv::Text* label = Label(parent, name, "", fontSize, color, align, anchor, pos, size);
  label->gameObject()->AddComponent<fv::LocalizedText>()->SetTranslationName(translationName);
  return label;
}

// The image doubles as the button's target graphic. An empty `onClick` adds no listener, which
// leaves the caller to attach one to the returned button.
fv::Button* Button(fv::Transform* parent, const std::string& name, const std::string& sprite,
                   fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size,
                   std::function<void()> onClick) {
  fv::Image* image = Image(parent, name, sprite, anchor, pos, size);
  auto* button = image->gameObject()->AddComponent<fv::Button>();
  button->SetTargetGraphic(image);
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

// The caption's font size is 42% of the button's height, cut to a whole number: a height of 110
// gives 46.2, so 46.
fv::Button* CaptionButton(fv::Transform* parent, const std::string& name, const std::string& sprite,
                          const std::string& caption, fv::Vector2 anchor, fv::Vector2 pos,
                          fv::Vector2 size, std::function<void()> onClick) {
  fv::Button* button = Button(parent, name, sprite, anchor, pos, size, std::move(onClick));
  // The caption keeps clear of the button's rounded ends and rim.
  Localized(button->transform(), "Caption", caption, static_cast<int>(size.y * 0.42f),
            colors::kCream, fv::TextAnchor::MiddleCenter, kCenter, {0, 0},
            {size.x * kCaptionWidthShare, size.y});
  return button;
}

// The position is the button's centre, so at 260 by 110 it spans 40 to 300 across and 55 to 165
// down from its anchor point.
fv::Button* MiniGameBack(fv::Transform* parent, std::function<void()> onClick) {
  return CaptionButton(parent, "BackButton", "ui/button_orange.svg", "FishBack", kTopLeft,
                       {170, -110}, {260, 110}, std::move(onClick));
}

// Starts with no text, which the caller sets on the returned label. The width is the caller's
// choice, but the height is fixed at 44.
fv::Text* FollowingLabel(fv::Transform* labels, const std::string& name, fv::Transform* target,
                         fv::Vector2 offset, int fontSize, float width, fv::TextAnchor align) {
  fv::Text* t =
      Label(labels, name, "", fontSize, colors::kCream, align, kCenter, {0, 0}, {width, 44});
  t->SetRaycastTarget(false);
  t->SetBold(true);
  // The followed point is the edge the text is aligned to, so the gap between two labels is
  // kept in world units whatever the screen's scale.
  t->rectTransform()->SetPivot({fv::AnchorFractionX(align), 0.5f});
  Follow(t, target, offset);
  return t;
}

// Raycasts are turned off so that the plate does not catch taps meant for what it covers.
fv::Image* FollowingPlate(fv::Transform* labels, const std::string& name, const std::string& sprite,
                          fv::Transform* target, fv::Vector2 offset, fv::Vector2 size) {
  fv::Image* plate = Image(labels, name, sprite, kCenter, {0, 0}, size);
  plate->SetRaycastTarget(false);
  Follow(plate, target, offset);
  return plate;
}

// Only the plate follows the target; the text is its child and moves along with it. `name` goes to
// the plate, while the returned text sits on a child called "Name".
fv::Text* NamePlate(fv::Transform* labels, const std::string& name,
                    const std::string& translationName, fv::Transform* target, fv::Vector2 offset) {
  fv::Image* plate =
      FollowingPlate(labels, name, "ui/name_plate.svg", target, offset, kNamePlateSize);
  // The text box is 40 narrower and 8 lower than the plate and centred on it, leaving 20 free at
  // each side and 4 above and below.
  fv::Text* text = Localized(plate->transform(), "Name", translationName, 30, colors::kCream,
                             fv::TextAnchor::MiddleCenter, kCenter, {0, 0},
                             {kNamePlateSize.x - 40, kNamePlateSize.y - 8});
  text->SetBold(true);
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace flint::kit
