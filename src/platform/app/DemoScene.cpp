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
    InvokeRepeating("Tick", kTickPeriodSeconds, kTickPeriodSeconds, [this] {
      ++ticks_;
      WriteInt("DemoTicks", ticks_);
    });
  }

 private:
  int ticks_ = 0;
};

// Turns at a steady rate, so screenshots taken at different times differ.
class DemoSpinner : public Component {
 public:
  const char* TypeName() const override { return "DemoSpinner"; }
  void Update() override {
    transform()->SetLocalRotation(transform()->localRotation() + kSpinDegreesPerSecond * Time::deltaTime());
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

}  // namespace

void RegisterDemoScene() {
  SceneManager::Register("Demo", [](Scene& s) {
    GameObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition({0, 0, -10});
#ifdef FLINTVALE_HAS_RENDER
    camera->AddComponent<Camera>();
#endif
    s.CreateObject("Counter")->AddComponent<DemoCounter>();
    GameObject* spinner = s.CreateObject("Spinner");
    spinner->transform()->SetLocalPosition({0, 3, 0});
    spinner->AddComponent<DemoSpinner>();

    GameObject* board = s.CreateObject("Board");
    board->transform()->SetLocalPosition({0, -2, 0});
    GameObject* lamp = s.CreateObject("Lamp", board->transform());
    lamp->SetActive(false);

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
