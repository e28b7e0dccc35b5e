/*
 * Builds the "Main" scene's shared frame and then lets the modules fill it. One MainSceneContext
 * carries the pointers from step to step: the managers come first, the canvas step hands its
 * layers to the game manager and the pools, and the modules then build on those layers. The passes
 * over the finished scene come last, since they can only reach what already exists.
 */
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/BackManager.h"
#include "foundation/ClickManager.h"
#include "foundation/Localization.h"
#include "foundation/Modules.h"
#include "foundation/PoolManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneParts.h"
#include "ui/GameCamera.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"
#include "ui/WidthFit.h"

namespace flint {
namespace {

constexpr int kAreaCount = 5;
constexpr float kAreaMusicVolume = 0.5f;

void BuildManagers(MainSceneContext& ctx) {
  fv::Scene& s = ctx.scene;
  fv::GameObject* managers = s.CreateObject("Managers");
  ctx.managers = managers->transform();
  // The language is settled first, so every text built after it wakes in the right language.
  managers->AddComponent<Localization>();
  managers->AddComponent<ItemManager>();
  ctx.uiMrg = managers->AddComponent<UIMrg>();
  ctx.pools = managers->AddComponent<PoolManager>();
  ctx.gameManager = managers->AddComponent<GameManager>();
  managers->AddComponent<ClickManager>();

  fv::GameObject* audio = s.CreateObject("Audio");
  auto* main = audio->AddComponent<fv::AudioSource>();
  main->SetClip(fv::AudioClip::Load("Audio/MusicMain"));
  main->SetLoop(true);
  main->SetVolume(0.0f);
  ctx.audio = audio->AddComponent<BackManager>();
  // The push order ties a track to its index: i = 2 loads "Audio/Music2" and is the third source
  // added to audioList. Raising kAreaCount to 6 would also ask for "Audio/Music5".
  for (int i = 0; i < kAreaCount; ++i) {
    fv::GameObject* area = s.CreateObject("AreaMusic" + std::to_string(i), audio->transform());
    auto* src = area->AddComponent<fv::AudioSource>();
    src->SetClip(fv::AudioClip::Load("Audio/Music" + std::to_string(i)));
    src->SetLoop(true);
    src->SetVolume(kAreaMusicVolume);
    ctx.audio->audioList.push_back(src);
  }
}

void BuildCamera(MainSceneContext& ctx) {
  fv::GameObject* cam = ctx.scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, GameCamera::kCameraDepth});
  auto* camera = cam->AddComponent<fv::Camera>();
  camera->SetBackgroundColor(fv::Color::FromHex("#9fd4e8"));
  cam->AddComponent<GameCamera>();
}

// Needs BuildManagers to have run, because it writes through ctx.gameManager and ctx.pools.
void BuildCanvas(MainSceneContext& ctx) {
  fv::GameObject* canvas = ctx.scene.CreateObject<fv::RectTransform>("Canvas");
  canvas->AddComponent<fv::Canvas>();
  ctx.canvas = static_cast<fv::RectTransform*>(canvas->transform());
  ctx.gameManager->canvasRect = ctx.canvas;
  // Creation order is stacking order: world labels lie under the main screen, and the panels cover
  // both.
  ctx.worldLabels = kit::Stretch(ctx.canvas, "WorldLabels");
  ctx.gameManager->worldLabels = ctx.worldLabels;
  ctx.mainScreen = kit::Stretch(ctx.canvas, "MainPanel");
  ctx.panels = kit::Stretch(ctx.canvas, "Panels");
  ctx.panels->gameObject()->AddComponent<WidthFit>();
  // Flying icons travel over everything, so their pools sit last on the canvas.
  ctx.pools->UIPool = kit::Stretch(ctx.canvas, "UIPool");
}

}  // namespace

void RegisterMainScene() {
  fv::SceneManager::Register("Main", [](fv::Scene& scene) {
    // The context is a local that ends with this build, so a callback or component that outlives
    // it must copy the pointers it needs, not keep a reference to ctx.
    MainSceneContext ctx{scene};
    // The frame every module builds into, then the modules in registration order, then what
    // looks across all of them.
    BuildManagers(ctx);
    BuildCamera(ctx);
    BuildCanvas(ctx);
    // Modules use the context's layers, pools and managers without creating them, so this loop
    // must stay below the three frame steps.
    for (GameModule* module : Modules::All()) module->Build(ctx);
    ApplyDisplayFace(ctx);
    ApplyMirrorScopes(ctx);
    BuildAds(ctx);
    BuildSaveBanner(ctx.canvas);
  });
}

}  // namespace flint
