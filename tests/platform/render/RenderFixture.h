#pragma once
// A headless frame, an empty scene and helpers shared by the render tests.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace fv::test {

// Test pictures live beside the tests; Sprite::Load reads relative to assets/.
inline std::string TestAsset(const std::string& file) {
  return "../tests/platform/render/data/" + file;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Sprite::ClearCache();
    SceneManager::Register("Render", [](Scene&) {});
    SceneManager::LoadScene("Render");
    RenderSystem::Install();
  }
  void TearDown() override {
    Engine::Reset();
    Sprite::ClearCache();
    Graphics::Shutdown();
    Screen::SetSize(540, 960);
  }
  Scene& scene() { return *SceneManager::ActiveScene(); }
  Camera* AddCamera(const std::string& name, Vector3 pos, float size) {
    GameObject* go = scene().CreateObject(name);
    go->transform()->SetPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
  }
  SpriteRenderer* AddSprite(const std::string& name, const std::string& file, Vector3 pos) {
    GameObject* go = scene().CreateObject(name);
    go->transform()->SetPosition(pos);
    return go->AddComponent<SpriteRenderer>(Sprite::Load(TestAsset(file)));
  }
};

// Channels as 0..255 for readable failures.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline Rgb ToRgb(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

}  // namespace fv::test
