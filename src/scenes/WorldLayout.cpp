// The village: five areas side by side, each a full screen of scenery, with the buildings and
// workers in place.

#include <algorithm>

#include "economy/Building.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "farming/PlantNPC.h"
#include "farming/SeedSeekerNPC.h"
#include "foundation/GameModule.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/MainSceneParts.h"
#include "ui/DrawLayers.h"
#include "ui/GameCamera.h"
#include "ui/Sign.h"

namespace flint {
namespace {

// An area's scenery picture, in world units: a little wider than the area, one 9:16 screen high.
constexpr float kBackdropWidth = 12.2f;
constexpr float kBackdropHeight = 19.2f;
// How far past the picture's top and bottom a tall screen may see (a 20:9 phone sees 2.4 each way).
constexpr float kBandHeight = 4.8f;
// The bands reach a few pixels into the picture: its outermost row of sky is drawn darker.
constexpr float kBandCentreY = (kBackdropHeight + kBandHeight) / 2 - 0.05f;
// A 3:4 screen sees 1.2 past each side of an area, a 9:16 one 0.6 less than half an area. A
// strip of plain trees and bushes over every border hides what the neighbour has near it, so
// each area keeps what it owns inside 4.8 of its middle, clear of the strip.
constexpr float kSeamWidth = 2.4f;

// A sprite at a place in an area, `size` in world units.
fv::GameObject* Prop(MainSceneContext& ctx, int area, const std::string& name,
                     const std::string& sprite, fv::Vector2 pos, fv::Vector2 size,
                     int order = layers::kProp) {
  return WorldSprite(ctx.scene, ctx.areas[static_cast<size_t>(area)], name, sprite, pos, size,
                     order)
      ->gameObject();
}

// A prop the player can tap: a collider over its picture and a tag the click dispatch reads.
fv::GameObject* Tappable(MainSceneContext& ctx, int area, const std::string& name,
                         const std::string& tag, const std::string& sprite, fv::Vector2 pos,
                         fv::Vector2 size, int order = layers::kProp) {
  fv::GameObject* go = Prop(ctx, area, name, sprite, pos, size, order);
  go->SetTag(tag);
  go->AddComponent<fv::BoxCollider2D>()->size = size;
  return go;
}

Building* PlaceBuilding(MainSceneContext& ctx, int area, const std::string& object,
                        fv::Vector2 pos) {
  const BuildingData* data = EconomyContent::Get().Building(object);
  const std::string sprite = data && !data->spriteList.empty() ? data->spriteList[0] : "";
  fv::GameObject* go = Tappable(ctx, area, object, "Building", sprite, pos, {4.2f, 3.6f});
  auto* b = go->AddComponent<Building>();
  b->buildingData = data;
  fv::GameObject* marker =
      WorldSprite(ctx.scene, go->transform(), "UpgradeMarker", "buildings/upgrade_marker.svg",
                  {1.5f, 1.6f}, {0.8f, 0.8f}, layers::kMarker)
          ->gameObject();
  marker->SetActive(false);
  b->tip = marker;
  ctx.gameManager->buildingList.push_back(b);
  return b;
}

template <class Worker = NPC>
Worker* PlaceWorker(MainSceneContext& ctx, int area, const std::string& object,
                    const std::string& look, fv::Vector2 pos) {
  fv::GameObject* go = Tappable(ctx, area, object, "NPC", "workers/" + look + "_idle.svg", pos,
                                {1.6f, 2.2f}, layers::kWorker);
  go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  auto* npc = go->AddComponent<Worker>();
  npc->NPCData = EconomyContent::Get().Worker(object);
  ctx.gameManager->npcList.push_back(npc);
  return npc;
}

void BuildAreas(MainSceneContext& ctx) {
  fv::GameObject* world = ctx.scene.CreateObject("World");
  ctx.world = world->transform();
  for (int i = 0; i < 5; ++i) {
    fv::GameObject* area = ctx.scene.CreateObject("Area" + std::to_string(i), ctx.world);
    area->transform()->SetLocalPosition({GameCamera::AreaX(i), 0, 0});
    ctx.areas[static_cast<size_t>(i)] = area->transform();
    // One picture a little wider than the area, so no seam shows while the camera slides.
    Prop(ctx, i, "Background", "backgrounds/area" + std::to_string(i) + ".svg", {0, 0},
         {kBackdropWidth, kBackdropHeight}, layers::kBackdrop);
  }
  // Screens of another shape see past the scenery. A tall one sees above and below every area:
  // bands in the colours the pictures start and end with carry the sky and the ground on
  // (short, so they stay clear of the games played further down). A wide one sees beyond the
  // outer sides of the first and last area: a mirrored copy carries the land on there.
  for (int i = 0; i < 5; ++i) {
    Prop(ctx, i, "SkyBand", "backgrounds/sky_band.svg", {0, kBandCentreY},
         {kBackdropWidth, kBandHeight}, layers::kBackdrop);
    Prop(ctx, i, "GroundBand", "backgrounds/ground_band.svg", {0, -kBandCentreY},
         {kBackdropWidth, kBandHeight}, layers::kBackdrop);
  }
  // Right of every area, and left of the first.
  for (int i = -1; i < 5; ++i) {
    const int area = std::max(i, 0);
    const float x = i < 0 ? -GameCamera::kAreaSpacing / 2 : GameCamera::kAreaSpacing / 2;
    Prop(ctx, area, "Seam", "backgrounds/area_seam.svg", {x, 0}, {kSeamWidth, kBackdropHeight},
         layers::kAreaSeam);
  }
  for (int i : {0, 4}) {
    const float outward = i == 0 ? -1.0f : 1.0f;
    fv::GameObject* beyond =
        Prop(ctx, i, "BackgroundBeyond", "backgrounds/area" + std::to_string(i) + ".svg",
             {outward * kBackdropWidth, 0}, {kBackdropWidth, kBackdropHeight}, layers::kBackdrop);
    beyond->GetComponent<fv::SpriteRenderer>()->SetFlipX(true);
  }
}

void BuildWorld(MainSceneContext& ctx) {
  BuildAreas(ctx);
  // Buildings and huts stand right of x = -3.1: a 9:20 phone's round buttons reach that far
  // into the village on the left, and nothing a player looks for may sit under them.

  // Area 0: the altar and the elders' home.
  Tappable(ctx, 0, "Altar", "Altar", "scenery/altar.svg", {1.8f, -2.6f}, {3.4f, 3.4f});
  Tappable(ctx, 0, "EldersHome", "Home", "scenery/elders_home.svg", {-0.8f, 1.2f}, {4.6f, 3.8f});
  Tappable(ctx, 0, "CookingPot", "Pot", "scenery/cooking_pot.svg", {-2.6f, -3.4f}, {2.0f, 1.8f});

  // Area 1: the livestock pen, its house and the way to the hunting grounds.
  // The pen fills the area's width below the hut: eleven animals in three rows, each with
  // its plate, need the room. Its front rail hides the front row's feet, and the gate in it
  // is always free to tap, whoever stands behind.
  PlaceBuilding(ctx, 1, "PenHouse", {-1.0f, 3.2f});
  Tappable(ctx, 1, "Pen", "Husbandry", "scenery/pen.svg", {0, -3.1f}, {9.5f, 4.8f});
  Prop(ctx, 1, "PenFront", "scenery/pen_front.svg", {0, -5.05f}, {9.5f, 0.9f}, layers::kPenFence);
  Tappable(ctx, 1, "PenGate", "Husbandry", "", {0, -5.05f}, {1.3f, 0.9f}, layers::kPenFence);
  fv::GameObject* hunt =
      Tappable(ctx, 1, "HuntSign", "Sign", "scenery/sign_hunt.svg", {3.9f, 1.0f}, {1.4f, 1.8f});
  hunt->AddComponent<Sign>()->signType = SignType::ToHunt;

  // Area 2: the farm, where the game starts.
  PlaceBuilding(ctx, 2, "FarmHouse", {-1.0f, 3.4f});
  PlantNPC* planter = PlaceWorker<PlantNPC>(ctx, 2, "Planter", "planter", {2.6f, 1.6f});
  planter->gameObject()->AddComponent<fv::Animator>()->LoadController("anim/planter.json");
  Prop(ctx, 2, "FarmFence", "scenery/fence.svg", {0, 0.9f}, {9.5f, 1.0f});

  // Area 3: the seed seeker's hut and its signpost.
  Prop(ctx, 3, "SeekerHut", "scenery/seeker_hut.svg", {-1.2f, 2.6f}, {3.8f, 3.4f});
  PlaceWorker<SeedSeekerNPC>(ctx, 3, "SeekerVitality", "seeker", {2.0f, 0.6f});
  fv::GameObject* seek =
      Tappable(ctx, 3, "SeekSign", "Sign", "scenery/sign_seek.svg", {3.6f, -3.0f}, {1.4f, 1.8f});
  seek->AddComponent<Sign>()->signType = SignType::ToSeek;

  // Area 4: the harvest yard, its storages and the way to the fishing spot.
  PlaceBuilding(ctx, 4, "YardHouse", {-1.0f, 3.4f});
  // The yard's two workers are always at it; their animation runs only while on screen.
  for (NPC* npc : {PlaceWorker(ctx, 4, "Woodcutter", "woodcutter", {-2.3f, -0.8f}),
                   PlaceWorker(ctx, 4, "Miner", "miner", {2.4f, -0.6f})}) {
    auto* ani = npc->gameObject()->AddComponent<fv::Animator>();
    ani->LoadController("anim/" +
                        std::string(npc->gameObject()->name() == "Miner" ? "miner" : "woodcutter") +
                        ".json");
  }
  Tappable(ctx, 4, "WoodStorage", "Wood", "scenery/wood_storage.svg", {-2.4f, -3.4f}, {3.0f, 2.2f});
  Tappable(ctx, 4, "StoneStorage", "Stone", "scenery/stone_storage.svg", {2.4f, -3.4f},
           {3.0f, 2.2f});
  fv::GameObject* fish =
      Tappable(ctx, 4, "FishSign", "Sign", "scenery/sign_fish.svg", {3.9f, 1.4f}, {1.4f, 1.8f});
  fish->AddComponent<Sign>()->signType = SignType::ToFish;
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "village"; }
  // The signposts; each leads where its type names (Sign.Selected).
  std::vector<std::string> Taps() const override { return {"Sign"}; }
  void Build(MainSceneContext& ctx) override { BuildWorld(ctx); }
};

}  // namespace

GameModule& VillageModule() {
  static Module module;
  return module;
}

}  // namespace flint
