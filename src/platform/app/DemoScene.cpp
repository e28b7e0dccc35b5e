#include "platform/app/DemoScene.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#ifdef FLINTVALE_HAS_STORE
#include "platform/store/Store.h"
#endif
#ifdef FLINTVALE_HAS_RENDER
#include "platform/render/Camera.h"
#endif
#ifdef FLINTVALE_HAS_PHYSICS
#include "platform/physics/BoxCollider2D.h"
#endif
#ifdef FLINTVALE_HAS_TIME
#include "platform/time/Clock.h"
#endif
#ifdef FLINTVALE_HAS_TWEEN
#include "platform/tween/Tween.h"
#endif
#ifdef FLINTVALE_HAS_UI
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#endif

namespace fv {
namespace {

constexpr double kTickPeriodSeconds = 1.0;
constexpr float kSpinDegreesPerSecond = 90.0f;

int ReadInt(const char* key) {
#ifdef FLINTVALE_HAS_STORE
  return Store::GetInt(key, 0);
#else
  (void)key;
  return 0;
#endif
}

void WriteInt(const char* key, int value) {
#ifdef FLINTVALE_HAS_STORE
  Store::SetInt(key, value);
#else
  (void)key;
  (void)value;
#endif
}

// Counts whole seconds of play and keeps the count across restarts.
class DemoCounter : public Component {
 public:
  const char* TypeName() const override { return "DemoCounter"; }
  void Start() override {
    ticks_ = ReadInt("DemoTicks");
    Show();
    InvokeRepeating("Tick", kTickPeriodSeconds, kTickPeriodSeconds, [this] {
      ++ticks_;
      WriteInt("DemoTicks", ticks_);
#if defined(FLINTVALE_HAS_TIME) && defined(FLINTVALE_HAS_STORE)
      // Whole seconds: the wall clock a scenario sets must read back exactly.
      Store::SetString("DemoSeen", Clock::Now().ToIso().substr(0, 19));
#endif
      Show();
    });
  }
  void ResetCount() {
    ticks_ = 0;
    WriteInt("DemoTicks", 0);
    Show();
  }

 private:
  void Show() {
#ifdef FLINTVALE_HAS_UI
    if (GameObject* label = SceneManager::Find("Canvas/Panel/Count"))
      if (Text* text = label->GetComponent<Text>())
        text->SetText("Ticks " + std::to_string(ticks_));
#endif
  }
  int ticks_ = 0;
};

// Turns at a steady rate, so screenshots taken at different times differ.
class DemoSpinner : public Component {
 public:
  const char* TypeName() const override { return "DemoSpinner"; }
  void Update() override {
    transform()->SetLocalRotation(transform()->localRotation() +
                                  kSpinDegreesPerSecond * Time::deltaTime());
  }
};

// Flips the lamp on every press.
class DemoSwitch : public Component {
 public:
  const char* TypeName() const override { return "DemoSwitch"; }
  void OnMouseDown() override {
    GameObject* lamp = SceneManager::Find("Board/Lamp", true);
    if (!lamp) return;
    lamp->SetActive(!lamp->activeSelf());
    WriteInt("DemoTaps", ReadInt("DemoTaps") + 1);
    Log::Info("demo switch pressed; lamp {}", lamp->activeSelf() ? "on" : "off");
  }
};

#ifdef FLINTVALE_HAS_UI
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
  reset->AddComponent<Button>()->onClick.AddListener([] {
    if (auto* counter = SceneManager::FindObjectOfType<DemoCounter>()) counter->ResetCount();
  });
  GameObject* label = CreateElement(s, "Label", reset->transform(), {0, 0}, {400, 120});
  Text* caption = label->AddComponent<Text>();
  caption->SetText("Reset");
  caption->SetFontSize(64);
  caption->SetAlignment(TextAnchor::MiddleCenter);
}
#endif

}  // namespace

void RegisterDemoScene() {
  SceneManager::Register("Demo", [](Scene& s) {
    GameObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition({0, 0, -10});
#ifdef FLINTVALE_HAS_RENDER
    camera->AddComponent<Camera>()->SetBackgroundColor(Color::FromHex("#8FB8C9"));
#endif
    s.CreateObject("Counter")->AddComponent<DemoCounter>();
    GameObject* spinner = s.CreateObject("Spinner");
    spinner->transform()->SetLocalPosition({0, 3, 0});
    spinner->AddComponent<DemoSpinner>();
#ifdef FLINTVALE_HAS_TWEEN
    // A tween that never ends, so every run has one in flight.
    Tween::Scale(spinner->transform(), 1.5f, 1.0f).SetLoops(-1, LoopType::Yoyo);
#endif

    GameObject* board = s.CreateObject("Board");
    board->transform()->SetLocalPosition({0, -2, 0});
    GameObject* lamp = s.CreateObject("Lamp", board->transform());
    lamp->SetActive(false);

#ifdef FLINTVALE_HAS_UI
    BuildCanvas(s);
#endif

    GameObject* sw = s.CreateObject("Switch");
    sw->SetTag("Switch");
    sw->transform()->SetLocalPosition({1.5f, -4, 0});
    sw->AddComponent<DemoSwitch>();
#ifdef FLINTVALE_HAS_PHYSICS
    sw->AddComponent<BoxCollider2D>();
#endif
  });
}

}  // namespace fv
