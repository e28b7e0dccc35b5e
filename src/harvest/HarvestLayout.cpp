// The harvest yard: the woodcutter's and the miner's storages with their labels and markers,
// the harvest house's cap, and the fishing spot far below the yard with its spear, fish,
// bubbles and panel.

#include <algorithm>
#include <memory>
#include <optional>

#include "economy/Building.h"
#include "economy/Dictionary.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "foundation/PoolManager.h"
#include "harvest/FishingGame.h"
#include "harvest/Fork.h"
#include "harvest/GameFish.h"
#include "harvest/HarvestContent.h"
#include "harvest/HarvestManager.h"
#include "harvest/Lumbering.h"
#include "harvest/Mining.h"
#include "harvest/StoneStorageTap.h"
#include "harvest/UIFishPanel.h"
#include "harvest/YardRecord.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DrawLayers.h"
#include "ui/GameCamera.h"
#include "ui/MainSceneContext.h"
#include "ui/Sign.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;

constexpr int kYardArea = 4;
constexpr int kFishPoolSize = 10;
// The fishing spot lies straight below the yard, where the camera's fishing view looks.
constexpr fv::Vector2 kFishingSpot{24.0f, -30.0f};
// One picture tall enough for the tallest phones' view of the water, and drawn wide enough for
// a 3:4 tablet's (14.4): at 12.2 flat bars showed at its sides, the back button on one of them.
// The water, the sky and the shore take the stretch without a visible change.
constexpr fv::Vector2 kWaterSize{14.6f, 24.0f};
// The right of the bank above the water, where the creel and the bag stand during the game.
constexpr fv::Vector2 kShore{3.3f, -0.6f};
constexpr fv::Vector2 kFishSize{1.6f, 1.0f};
constexpr fv::Vector2 kFishBody{1.3f, 0.7f};
// The spear's picture stands with its point just above the water; a press anywhere on it or
// the sky above starts a drag, while the fish below stay free to swim under it.
constexpr fv::Vector2 kSpearSize{0.6f, 4.2f};
constexpr float kSpearRestY = 0.9f;
constexpr fv::Vector2 kGripOffset{0, 2.0f};
constexpr fv::Vector2 kGripSize{3.0f, 8.0f};
constexpr fv::Vector2 kHeadOffset{0, -1.5f};
constexpr fv::Vector2 kHeadSize{0.9f, 1.4f};
constexpr float kWaterLineY = -1.4f;  // from the spear's line

NPC* Worker(MainSceneContext& ctx, const std::string& name) {
  for (NPC* npc : ctx.gameManager->npcList)
    if (npc->gameObject()->name() == name) return npc;
  return nullptr;
}

// A storage's count plate below it, and its marker for new contents.
template <class Producer>
void DressStorage(MainSceneContext& ctx, Producer* p, const std::string& storage, NPC* npc,
                  const fv::Template* icon, const std::string& look) {
  fv::Transform* t = ctx.areas[kYardArea]->Find(storage);
  p->storage = t;
  p->fillLooks = {"scenery/" + look + "_empty.svg", "scenery/" + look + "_some.svg",
                  "scenery/" + look + ".svg"};
  p->npc = npc;
  p->ani = npc ? npc->gameObject()->template GetComponent<fv::Animator>() : nullptr;
  p->itemTemplate = icon;
  if (!t) return;
  p->storageRenderer = t->gameObject()->template GetComponent<fv::SpriteRenderer>();
  // The count rides on a plate under the storage, so it reads over grass and river alike.
  fv::Image* plate = kit::FollowingPlate(ctx.worldLabels, storage + "Plate", "ui/name_plate.svg", t,
                                         {0, -1.35f}, {220, 60});
  p->storageText = kit::Label(plate->transform(), "Count", "", 32, kit::colors::kCream,
                              TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {210, 56});
  p->storageText->SetRaycastTarget(false);
  p->storageText->SetBold(true);
  fv::SpriteRenderer* tip =
      WorldSprite(ctx.scene, t, "NewMarker", "ui/new_" + look.substr(0, look.find('_')) + ".svg",
                  {1.35f, 0.3f}, {0.8f, 0.8f}, layers::kMarker);
  tip->gameObject()->SetActive(false);
  p->tip = tip->gameObject();
}

void BuildYard(MainSceneContext& ctx) {
  fv::GameObject* yard = ctx.scene.CreateObject("Yard", ctx.areas[kYardArea]);
  auto* hm = yard->AddComponent<HarvestManager>();
  for (Building* b : ctx.gameManager->buildingList)
    if (b->gameObject()->name() == HarvestManager::kHarvestHouse) hm->harvestHouse = b;
  hm->lumbering = ctx.scene.CreateObject("Lumbering", yard->transform())->AddComponent<Lumbering>();
  hm->mining = ctx.scene.CreateObject("Mining", yard->transform())->AddComponent<Mining>();
  DressStorage(ctx, hm->lumbering, "WoodStorage", Worker(ctx, "Woodcutter"),
               ctx.gameManager->woodUI, "wood_storage");
  DressStorage(ctx, hm->mining, "StoneStorage", Worker(ctx, "Miner"), ctx.gameManager->stoneUI,
               "stone_storage");
  if (fv::Transform* stone = ctx.areas[kYardArea]->Find("StoneStorage"))
    stone->gameObject()->AddComponent<StoneStorageTap>();
}

// One fish: a picture, a plain body that only the spear's trigger reports, and the looks it
// picks from.
const fv::Template* FishTemplate() {
  static std::unique_ptr<fv::Template> made;
  if (made) return made.get();
  made = std::make_unique<fv::Template>("Fish", [](fv::Scene& scene, fv::Transform* parent) {
    fv::GameObject* go = scene.CreateObject("Fish", parent);
    auto* r = go->AddComponent<fv::SpriteRenderer>();
    r->SetSize(kFishSize);
    r->SetSortingOrder(layers::kFish);
    auto* body = go->AddComponent<fv::BoxCollider2D>();
    body->size = kFishBody;
    go->AddComponent<fv::Animator>();
    auto* fish = go->AddComponent<GameFish>();
    const HarvestContent& c = HarvestContent::Get();
    fish->speed = c.fishSpeed;
    for (const std::string& look : c.fishLooks)
      if (auto controller = fv::AnimatorController::Load(look)) fish->looks.push_back(controller);
    return go;
  });
  return made.get();
}

Fork* BuildSpear(MainSceneContext& ctx, fv::Transform* spot) {
  fv::GameObject* go = ctx.scene.CreateObject("Fork", spot);
  auto* grip = go->AddComponent<fv::BoxCollider2D>();
  grip->offset = kGripOffset;
  grip->size = kGripSize;
  fv::SpriteRenderer* spear = WorldSprite(ctx.scene, go->transform(), "Spear", "fishing/spear.svg",
                                          {0, kSpearRestY}, kSpearSize, layers::kSpear);
  fv::GameObject* head = ctx.scene.CreateObject("Head", spear->transform());
  head->transform()->SetLocalPosition({kHeadOffset.x, kHeadOffset.y, 0});
  head->SetTag("Fork");
  auto* point = head->AddComponent<fv::BoxCollider2D>();
  point->size = kHeadSize;
  point->isTrigger = true;
  head->SetActive(false);
  fv::SpriteRenderer* splash =
      WorldSprite(ctx.scene, go->transform(), "Splash", "fishing/splash.svg", {0, kWaterLineY},
                  {2.4f, 1.2f}, layers::kSplash);
  splash->gameObject()->SetActive(false);
  auto* ani = go->AddComponent<fv::Animator>();
  ani->LoadController("anim/fork.json");
  auto* fork = go->AddComponent<Fork>();
  fork->ani = ani;
  fork->model = head->transform();
  fork->fishUI = FlyingIcon(HarvestContent::Get().fishIcon);
  ctx.pools->UIItemPools.emplace_back(fork->fishUI, kFishPoolSize);
  go->SetActive(false);
  return fork;
}

void BuildFishingSpot(MainSceneContext& ctx) {
  fv::GameObject* spot = ctx.scene.CreateObject("FishingArea", ctx.world);
  spot->transform()->SetLocalPosition({kFishingSpot.x, kFishingSpot.y, 0});
  WorldSprite(ctx.scene, spot->transform(), "Water", "fishing/water.svg", {0, 0}, kWaterSize,
              layers::kGround);
  auto* game = spot->AddComponent<FishingGame>();
  game->fork = BuildSpear(ctx, spot->transform());
  game->fishTemplate = FishTemplate();
  ctx.pools->ItemPools.emplace_back(game->fishTemplate, kFishPoolSize);
  fv::GameObject* shore = ctx.scene.CreateObject("Shore", spot->transform());
  shore->transform()->SetLocalPosition({kShore.x, kShore.y, 0});
  game->shore = shore->transform();

  fv::GameObject* bubbles = ctx.scene.CreateObject("Bubbles", spot->transform());
  bubbles->transform()->SetLocalPosition({0, -9.0f, 0});
  auto* fx = bubbles->AddComponent<fv::ParticleEffect>();
  fx->sprite = "fishing/bubble.svg";
  fx->playOnEnable = false;
  fx->rate = 4;
  fx->radius = 5.5f;
  fx->direction = 90;
  fx->spread = 20;
  fx->speed = 1.4f;
  fx->speedJitter = 0.6f;
  fx->lifetime = 4.5f;
  fx->lifetimeJitter = 1.5f;
  fx->startSize = 0.18f;
  fx->endSize = 0.42f;
  fx->endColor = {1, 1, 1, 0.2f};
  fx->maxParticles = 30;
  game->bubble = fx;
}

void BuildFishPanel(MainSceneContext& ctx) {
  fv::RectTransform* root = kit::Stretch(ctx.panels, "FishPanel");
  // Under every other panel: the worker's detail opens over the game when stamina runs out.
  root->SetAsFirstSibling();
  auto* panel = root->gameObject()->AddComponent<UIFishPanel>();
  const HarvestContent& c = HarvestContent::Get();
  panel->needVitality = c.needVitality;
  panel->npcInfo = Worker(ctx, c.worker);
  fv::Ref<UIFishPanel> ref(panel);
  kit::MiniGameBack(root, [ref] {
    if (ref) ref->Back();
  });
  fv::Image* plate = kit::Image(root, "Vitality", "ui/counter_bg.svg", kit::kTopRight,
                                kit::kMiniGameVitalityPos, {300, 84});
  kit::Image(plate->transform(), "Icon", "ui/icon_vitality.svg", kit::kLeft, {34, 0}, {84, 84});
  panel->nowVitalityText = kit::Label(plate->transform(), "Count", "", 44, kit::colors::kCream,
                                      TextAnchor::MiddleCenter, kit::kCenter, {30, 0}, {200, 70});
  panel->startBtn = kit::CaptionButton(root, "StartButton", "ui/button_green.svg", "FishStart",
                                       kit::kCenter, {0, 600}, {380, 130}, [ref] {
                                         if (ref) ref->Play();
                                       });
  kit::Localized(panel->startBtn->transform(), "Hint", "FishHint", 40, kit::colors::kInk,
                 TextAnchor::MiddleCenter, kit::kBottom, {0, -70}, {760, 70})
      ->SetRaycastTarget(false);
  root->gameObject()->SetActive(false);
  ctx.uiMrg->fishPanel = panel;
}

void BuildHarvestArea(MainSceneContext& ctx) {
  BuildYard(ctx);
  BuildFishingSpot(ctx);
  BuildFishPanel(ctx);
}

// A storage as the forecast needs it: what it holds, its room, and what its worker adds a cycle.
struct Fill {
  int stored = 0;
  int cap = 0;
  int perCycle = 0;
};

// With the game closed: the harvest house's and the worker's stored levels, read as they read
// them when they wake.
Fill StoredFill(const fv::StoredInt& storage, const char* worker) {
  const EconomyContent& economy = EconomyContent::Get();
  Fill f;
  if (const BuildingData* house = economy.Building(HarvestManager::kHarvestHouse))
    f.cap =
        std::max(house->AttribAt(Building::StoredLevel(HarvestManager::kHarvestHouse, *house)), 0);
  f.stored = std::clamp(storage.Get(), 0, f.cap);
  if (const NPCData* npc = economy.Worker(worker))
    f.perCycle = std::max(npc->HarvestAt(NPC::StoredLevel(worker)), 0);
  return f;
}

// While the yard runs, the storage itself says.
template <class Producer>
Fill FillOf(const fv::StoredInt& storage, const char* worker) {
  if (Producer* p = Producer::Existing()) return {p->nowStorage, p->maxStorage, p->Yield()};
  return StoredFill(storage, worker);
}

void AddFill(std::vector<ForecastLine>& out, const char* topic, const char* caption,
             const char* icon, const Fill& f) {
  // A worker whose figures add nothing never fills it, so there is nothing to wait for.
  if (std::optional<double> s = StorageFill::SecondsToFill(f.stored, f.cap, f.perCycle))
    out.push_back({topic, "", icon, fv::TranslationService::Get(caption), false, *s, 1, true});
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "yard"; }
  // The storages fill only while the game runs.
  void Upcoming(const fv::DateTime&, std::vector<ForecastLine>& out) const override {
    AddFill(out, "WoodStorage", "ForecastWood", "icons/wood.svg",
            FillOf<Lumbering>(YardRecord::Wood(), Dictionary::Woodcutter));
    AddFill(out, "StoneStorage", "ForecastStone", "icons/stone.svg",
            FillOf<Mining>(YardRecord::Stone(), Dictionary::Miner));
  }
  // The stone storage is collected by its own control, never by a tap on the world, so
  // "Stone" stays without an owner and its taps do nothing.
  std::vector<std::string> Taps() const override { return {"Wood"}; }
  void OnTap(const std::string&, fv::GameObject&) override {
    if (Lumbering* wood = Lumbering::Existing()) wood->Selected();
  }
  // The fishing game names its paying worker, so it loads after the workers.
  void LoadContent(std::vector<std::string>& errors) override { HarvestContent::Load(errors); }
  void Reset() override {
    FishingGame::isStart = false;
    HarvestManager::maxStorage = 0;
  }
  // The fish sign leads to the water.
  std::vector<std::string> Opens() const override { return {SignName(SignType::ToFish)}; }
  void Open(const std::string&) override {
    if (HarvestManager* yard = HarvestManager::Existing()) yard->StartFishingGame();
  }
  // The harvest house's level sets both storages' room.
  void OnBuildingUpgraded(ModuleType type, int) override {
    if (type != ModuleType::Harvest) return;
    if (HarvestManager* yard = HarvestManager::Existing()) yard->Upgrade();
  }
  std::vector<StoredKey> Keys() const override { return YardRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildHarvestArea(ctx); }
};

}  // namespace

GameModule& YardModule() {
  static Module module;
  return module;
}

}  // namespace flint
