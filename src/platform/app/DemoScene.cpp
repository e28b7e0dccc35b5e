/*
 * Registers a scene named "Demo" whose builder creates its objects, while what must outlive a
 * restart sits in the Store: the tick count, the time of the last tick and the number of switch
 * presses. The components keep no pointers to other objects. They look them up through
 * SceneManager when needed, by a path such as "Canvas/Panel/Count" or by type, so an object
 * renamed in the builder must be renamed in those lookups too. A failed lookup is skipped without
 * a message.
 */
#include "platform/app/DemoScene.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fv {
namespace {

constexpr double kTickPeriodSeconds = 1.0;
constexpr float kSpinDegreesPerSecond = 90.0f;

// Counts whole seconds of play and keeps the count across restarts.
class DemoCounter : public Component {
 public:
  const char* TypeName() const override { return "DemoCounter"; }
  void Start() override {
    // Shown at once, so the label has the stored count during the first second, before any tick
    // has come.
    ticks_ = Store::GetInt("DemoTicks", 0);
    Show();
    InvokeRepeating("Tick", kTickPeriodSeconds, kTickPeriodSeconds, [this] {
      ++ticks_;
      // Saved on each tick, so a restart carries on from the last whole second: with 7 stored, the
      // next tick makes 8.
      Store::SetInt("DemoTicks", ticks_);
      // Whole seconds: the wall clock a scenario sets must read back exactly.
      Store::SetString("DemoSeen", Clock::Now().ToIso().substr(0, 19));
      Show();
    });
  }
  void ResetCount() {
    // The field and the store change together; with the field alone, a restart before the next
    // tick would bring the old count back. The repeating tick keeps running, so the label goes on
    // to 1 within a second.
    ticks_ = 0;
    Store::SetInt("DemoTicks", 0);
    Show();
  }

 private:
  void Show() {
    if (GameObject* label = SceneManager::Find("Canvas/Panel/Count"))
      if (Text* text = label->GetComponent<Text>())
        text->SetText("Ticks " + std::to_string(ticks_));
  }
  int ticks_ = 0;
};

// Turns at a steady rate, so screenshots taken at different times differ.
class DemoSpinner : public Component {
 public:
  const char* TypeName() const override { return "DemoSpinner"; }
  void Update() override {
    // Scaled by the frame's time, so the speed does not depend on the frame rate: at 60 frames a
    // second each adds 1.5 degrees, a full turn in 4 seconds.
    transform()->SetLocalRotation(transform()->localRotation() +
                                  kSpinDegreesPerSecond * Time::deltaTime());
  }
};

// Flips the lamp on every press.
class DemoSwitch : public Component {
 public:
  const char* TypeName() const override { return "DemoSwitch"; }
  void OnMouseDown() override {
    // The true lets the search find inactive objects. The lamp starts inactive, so without it the
    // first press would find nothing.
    GameObject* lamp = SceneManager::Find("Board/Lamp", true);
    if (!lamp) return;
    lamp->SetActive(!lamp->activeSelf());
    // Counts only presses that flipped a lamp. The count survives a restart but the lamp starts
    // off again, so an odd count does not mean that it is lit.
    Store::SetInt("DemoTaps", Store::GetInt("DemoTaps", 0) + 1);
    Log::Info("demo switch pressed; lamp {}", lamp->activeSelf() ? "on" : "off");
  }
};

GameObject* CreateElement(Scene& s, const char* name, Transform* parent, Vector2 position,
                          Vector2 size) {
  GameObject* go = s.CreateObject<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return go;
}

// A panel with the tick count and a button that sets it back to zero.
void BuildCanvas(Scene& s) {
  GameObject* canvas = s.CreateObject<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = CreateElement(s, "Panel", canvas->transform(), {0, 500}, {800, 400});
  panel->AddComponent<Image>()->SetColor(Color::FromHex("#C9874A"));
  GameObject* count = CreateElement(s, "Count", panel->transform(), {0, 60}, {700, 140});
  Text* text = count->AddComponent<Text>();
  text->SetFontSize(90);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor(Color::FromHex("#2B2622"));
  GameObject* reset = CreateElement(s, "Reset", panel->transform(), {0, -110}, {420, 130});
  reset->AddComponent<Image>()->SetColor(Color::FromHex("#6E8B3D"));
  // Looks the counter up at the press instead of capturing it, so the listener holds no pointer
  // that could outlive it.
  reset->AddComponent<Button>()->onClick.AddListener([] {
    if (auto* counter = SceneManager::FindObjectOfType<DemoCounter>()) counter->ResetCount();
  });
  // As a child of the button, the caption may lie in front of it and GameSession::ScreenPointOf
  // still accepts a tap on "Reset".
  GameObject* label = CreateElement(s, "Label", reset->transform(), {0, 0}, {400, 120});
  Text* caption = label->AddComponent<Text>();
  caption->SetText("Reset");
  caption->SetFontSize(64);
  caption->SetAlignment(TextAnchor::MiddleCenter);
}

}  // namespace

void RegisterDemoScene() {
  SceneManager::Register("Demo", [](Scene& s) {
    GameObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>()->SetBackgroundColor(Color::FromHex("#8FB8C9"));
    s.CreateObject("Counter")->AddComponent<DemoCounter>();
    GameObject* spinner = s.CreateObject("Spinner");
    spinner->transform()->SetLocalPosition({0, 3, 0});
    spinner->AddComponent<DemoSpinner>();
    // A tween that never ends, so every run has one in flight.
    Tween::Scale(spinner->transform(), 1.5f, 1.0f).SetLoops(-1, LoopType::Yoyo);

    GameObject* board = s.CreateObject("Board");
    board->transform()->SetLocalPosition({0, -2, 0});
    GameObject* lamp = s.CreateObject("Lamp", board->transform());
    lamp->SetActive(false);

    BuildCanvas(s);

    GameObject* sw = s.CreateObject("Switch");
    sw->SetTag("Switch");
    sw->transform()->SetLocalPosition({1.5f, -4, 0});
    sw->AddComponent<DemoSwitch>();
    // The collider is what a press on this world object hits, and its centre is where
    // ScreenPointOf aims.
    sw->AddComponent<BoxCollider2D>();
  });
}

}  // namespace fv
