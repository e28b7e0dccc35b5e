/*
 * Builds a demonstration scene in two passes when its registered callback runs: first a camera and
 * a few world sprites, then a canvas of controls. Small factory helpers build on one another to
 * create an object under a parent and set it up, so the interface code reads mainly as positions
 * and sizes. The second panel starts inactive, and one controller component opens and closes it
 * from two button clicks, with its flags deciding which clicks count.
 */
#include "platform/ui/Showcase.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"

namespace fv {
namespace {

constexpr float kPanelTweenSeconds = 0.5f;
const Color kCharcoal = Color::FromHex("#2B2622");
const Color kMoss = Color::FromHex("#6E8B3D");
const Color kClay = Color::FromHex("#B5573B");

// A window that grows open and shrinks closed; requests during either animation are refused,
// as the game's panels do.
class ShowcasePanel : public Component {
 public:
  const char* TypeName() const override { return "ShowcasePanel"; }
  // Must be assigned before the first Active call, which dereferences it. It is a separate object
  // from the one holding this component, so the backdrop keeps its size while the window scales.
  Transform* win = nullptr;
  // Flips only when an animation completes, so it stays false throughout opening and true
  // throughout closing.
  bool isOpen = false;

  // Works only from the closed, idle state. A second click during the half-second growth finds
  // busy_ set and returns, so no second scale tween starts on the same window.
  void Active() {
    if (isOpen || busy_) return;
    busy_ = true;
    // The window is built at its normal scale, so the first opening needs this zero before
    // activation, or the window could show at full size ahead of the tween.
    win->SetLocalScale({0, 0, 1});
    gameObject()->SetActive(true);
    // OutBack carries the scale slightly past 1 before it settles there.
    UITween::DOScale(win, 1.0f, kPanelTweenSeconds).SetEase(Ease::OutBack).OnComplete([this] {
      isOpen = true;
      busy_ = false;
    });
  }
  void UnActive() {
    if (!isOpen || busy_) return;
    busy_ = true;
    UITween::DOScale(win, 0.0f, kPanelTweenSeconds).SetEase(Ease::InBack).OnComplete([this] {
      isOpen = false;
      busy_ = false;
      // Deactivation waits for the tween to end, since hiding the object earlier would cut the
      // shrinking from view. The backdrop disappears in the same step because it is this
      // component's own object.
      gameObject()->SetActive(false);
    });
  }

 private:
  // Set from the start of either animation until its completion callback, and shared by both so
  // they cannot overlap.
  bool busy_ = false;
};

RectTransform* Element(Scene& s, const char* name, Transform* parent, Vector2 pos, Vector2 size) {
  // Creating the object with a RectTransform as its transform is what makes this static_cast
  // valid.
  auto* rt = static_cast<RectTransform*>(s.CreateObject<RectTransform>(name, parent)->transform());
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

Image* Picture(Scene& s, const char* name, Transform* parent, Vector2 pos, Vector2 size,
               const std::string& sprite) {
  Image* img = Element(s, name, parent, pos, size)->gameObject()->AddComponent<Image>();
  img->SetSprite(sprite);
  return img;
}

Text* Label(Scene& s, const char* name, Transform* parent, Vector2 pos, Vector2 size,
            std::string text, int fontSize) {
  Text* t = Element(s, name, parent, pos, size)->gameObject()->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetColor(kCharcoal);
  // Captions lie over their buttons, so they must not take the pointer from the image below.
  t->SetRaycastTarget(false);
  return t;
}

Button* TextButton(Scene& s, const char* name, Transform* parent, Vector2 pos,
                   std::string caption) {
  Image* img = Picture(s, name, parent, pos, {360, 120}, "showcase/button.svg");
  Button* b = img->gameObject()->AddComponent<Button>();
  // The caption box is 20 units narrower and 10 shorter than the 360 by 120 button, and Text
  // shrinks a longer caption to fit it.
  Text* t = Label(s, "Caption", img->transform(), {0, 0}, {340, 110}, std::move(caption), 52);
  t->SetColor({1, 1, 1, 1});
  return b;
}

void BuildWorld(Scene& s) {
  GameObject* camera = s.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetLocalPosition({0, 0, -10});
  camera->AddComponent<Camera>()->SetBackgroundColor(Color::FromHex("#9CC7D9"));
  struct Prop {
    const char* name;
    const char* sprite;
    Vector3 at;
    // Every prop sits at z 0, so this order, not depth, layers them; the tree and the hut share 2,
    // above the ground's 1.
    int order;
  };
  for (const Prop& p : {Prop{"Sun", "showcase/sun.svg", {3, 7, 0}, 0},
                        Prop{"Ground", "showcase/ground.svg", {0, -8.2f, 0}, 1},
                        Prop{"Tree", "showcase/tree.svg", {-3.2f, -5.4f, 0}, 2},
                        Prop{"Hut", "showcase/hut.svg", {2.4f, -5.9f, 0}, 2}}) {
    GameObject* go = s.CreateObject(p.name);
    go->transform()->SetLocalPosition(p.at);
    go->AddComponent<SpriteRenderer>(Sprite::Load(p.sprite))->SetSortingOrder(p.order);
  }
}

void BuildInterface(Scene& s) {
  auto* canvas = static_cast<RectTransform*>(s.CreateObject<RectTransform>("Canvas")->transform());
  canvas->gameObject()->AddComponent<Canvas>();

  // A panel with a picture and the button that opens the second panel.
  Image* panel = Picture(s, "Panel", canvas, {0, 620}, {900, 520}, "showcase/panel.svg");
  Label(s, "Title", panel->transform(), {0, 170}, {800, 100}, "Flintvale", 72);
  // The zero size is a placeholder that SetNativeSize replaces with the sprite's own.
  Image* picture =
      Picture(s, "Picture", panel->transform(), {-250, 0}, {0, 0}, "showcase/wheat.svg");
  picture->SetNativeSize();
  picture->SetRaycastTarget(false);
  Button* open = TextButton(s, "ShowcaseButton", panel->transform(), {120, -120}, "Open");

  // A slider with its fill, half full.
  Image* track =
      Element(s, "Slider", canvas, {0, 250}, {760, 48})->gameObject()->AddComponent<Image>();
  track->SetColor(kCharcoal);
  auto* slider = track->gameObject()->AddComponent<Slider>();
  // Once the anchors stretch over the track, this size is added to the track's: 760 by 48 less 12
  // each way leaves 748 by 36, a border of 6 units.
  RectTransform* area = Element(s, "FillArea", track->transform(), {0, 0}, {-12, -12});
  area->SetAnchors({0, 0}, {1, 1});
  // With no size of its own, the fill covers exactly what its anchors span, and the slider moves
  // those.
  Image* fill = Element(s, "Fill", area, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
  fill->SetColor(kMoss);
  fill->SetRaycastTarget(false);
  slider->SetFillRect(fill->rectTransform());
  // On the default 0 to 1 range this puts the fill's right anchor at 0.5, or 374 of the area's 748
  // units.
  slider->SetValue(0.5f);

  // A row laid out by a horizontal layout.
  RectTransform* row = Element(s, "Row", canvas, {0, 80}, {760, 140});
  auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Three icons of 120 and two gaps of 40 take 440 of the row's 760 units, leaving 160 on each
  // side when centred.
  layout->spacing = 40;
  layout->childAlignment = TextAnchor::MiddleCenter;
  layout->childForceExpandWidth = false;
  for (const char* icon : {"wheat", "wood", "stone"})
    Picture(s, icon, row, {0, 0}, {120, 120}, std::string("showcase/") + icon + ".svg")
        ->SetPreserveAspect(true);

  // One line in each of the six languages.
  const char* lines[] = {"English: Harvest 12 wheat",         "简体中文：收获 12 个小麦",
                         "繁體中文：收穫 12 個小麥",          "العربية: المستوى 12 (1/3)",
                         "Bahasa Indonesia: Panen 12 gandum", "Português: Colha 12 trigos"};
  // Steps of 95 under boxes 80 high leave gaps of 15; the six lines run from -120 down to -595.
  float y = -120;
  int i = 0;
  for (const char* line : lines) {
    Label(s, ("Language" + std::to_string(i++)).c_str(), canvas, {0, y}, {1000, 80}, line, 48);
    y -= 95;
  }

  // The second panel: a dimmed backdrop and a window that scales open and closed.
  RectTransform* second = Element(s, "SecondPanel", canvas, {0, 0}, {0, 0});
  second->SetAnchors({0, 0}, {1, 1});
  second->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  Image* window = Picture(s, "Window", second, {0, 200}, {800, 560}, "showcase/panel.svg");
  Label(s, "Message", window->transform(), {0, 120}, {700, 120}, "Second panel", 64)
      ->SetColor(kClay);
  Button* close = TextButton(s, "CloseButton", window->transform(), {0, -140}, "Close");
  auto* controller = second->gameObject()->AddComponent<ShowcasePanel>();
  controller->win = window->transform();
  second->gameObject()->SetActive(false);

  // Both handlers hold a raw pointer, so the controller must still exist whenever either button is
  // clicked.
  open->onClick.AddListener([controller] { controller->Active(); });
  close->onClick.AddListener([controller] { controller->UnActive(); });
}

}  // namespace

void RegisterShowcaseScene() {
  SceneManager::Register("Showcase", [](Scene& s) {
    BuildWorld(s);
    BuildInterface(s);
  });
}

}  // namespace fv
