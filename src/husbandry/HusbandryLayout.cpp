// The pen: its animal figures with their bars and labels, the empty-pen hint and the animal
// choice. Below it the hunting grounds: the field, its runners, the rope, one tug scene per
// animal, the puff of an escape, the hunt's controls and its music.

#include <memory>

#include "cooking/Item.h"
#include "cooking/ItemCell.h"
#include "economy/Building.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "foundation/BackManager.h"
#include "foundation/CameraObj.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "foundation/PoolManager.h"
#include "husbandry/Animal.h"
#include "husbandry/Caught.h"
#include "husbandry/GameAnimal.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/HusbandryManager.h"
#include "husbandry/PenRecord.h"
#include "husbandry/Rope.h"
#include "husbandry/UICaughtPanel.h"
#include "husbandry/UISelectAnimalPanel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BodyBox.h"
#include "ui/DrawLayers.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/Sign.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"
#include "ui/WorldSlider.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kCream;
using kit::colors::kInk;

constexpr int kPenArea = 1;
// Two of each kind fill a level-1 pen; more are made when the pen grows.
constexpr int kPenPoolSize = 2;
// The art is 260 × 180 pixels; at the pen scale a figure is about 2.4 units long.
constexpr fv::Vector2 kFigureSize{3.4f, 2.35f};
constexpr fv::Vector2 kTapSize{2.4f, 1.8f};
constexpr float kBarWidth = 1.6f;
constexpr float kBarHeight = 0.24f;
// The plate over the bar: the countdown (or the ready mark) over the harvest count, small
// enough that four stalls to a row leave room between plates on the tallest phone.
constexpr fv::Vector2 kTagSize{128, 56};
constexpr float kTagAboveBar = 0.42f;
constexpr fv::Vector2 kTagLine{120, 34};
constexpr float kTimeLineY = 12;
constexpr float kCountLineY = -13;

// The pen and the field place their sprites as the farm and the yard do.
constexpr auto* Sprite = &WorldSprite;

// One pen figure: the animated body that is tapped, a bar over it that is mirrored back when
// the body faces right, and on the interface layer a plate that follows the bar with the
// countdown over the harvest count.
std::unique_ptr<fv::Template> PenTemplate(const AnimalData& kind, fv::Ref<fv::Transform> labels) {
  const std::string name = kind.name, controller = kind.penController;
  return std::make_unique<fv::Template>(name, [name, controller, labels](fv::Scene& s,
                                                                         fv::Transform* parent) {
    fv::GameObject* go = s.CreateObject(name, parent);
    go->SetTag("Animal");
    go->transform()->SetLocalScale({Animal::kPenScale, Animal::kPenScale, 1});
    go->AddComponent<fv::BoxCollider2D>()->size = kTapSize;
    // A picture-less renderer in the figure's order, so a tap ranks the animal over the pen
    // it stands in, as it is drawn.
    go->AddComponent<fv::SpriteRenderer>()->SetSortingOrder(layers::kPenAnimal);
    // The figure and its animation sit on a child: the body's bob and sway then never
    // move the tap collider, which would make the physics step every frame.
    fv::SpriteRenderer* body =
        Sprite(s, go->transform(), "Body", "", {0, 0}, kFigureSize, layers::kPenAnimal);
    auto* animator = body->gameObject()->AddComponent<fv::Animator>();
    animator->LoadController(controller);
    auto* animal = go->AddComponent<Animal>();
    animal->animator = animator;
    animal->cameraObj = body->gameObject()->AddComponent<CameraObj>();

    fv::GameObject* bar = s.CreateObject("Bar", go->transform());
    bar->transform()->SetLocalPosition({0, HusbandryManager::kTagAbove / Animal::kPenScale, 0});
    animal->barParent = bar->transform();
    fv::SpriteRenderer* track = Sprite(s, bar->transform(), "ProgressBar", "ui/progress_bg.svg",
                                       {0, 0}, {kBarWidth, kBarHeight}, layers::kPenAnimalBar);
    animal->slider = track->gameObject()->AddComponent<WorldSlider>();
    animal->slider->width = kBarWidth;
    animal->slider->fill = Sprite(s, track->transform(), "Fill", "ui/progress_fill.svg", {0, 0},
                                  {kBarWidth, kBarHeight}, layers::kPenAnimalBarFill)
                               ->transform();
    if (!labels) return go;
    fv::Image* plate = kit::FollowingPlate(labels.get(), name + "Tag", "ui/pen_tag.svg",
                                           bar->transform(), {0, kTagAboveBar}, kTagSize);
    plate->gameObject()->SetActive(false);
    animal->tag = plate->gameObject();
    fv::Transform* t = plate->transform();
    animal->timeText = kit::Label(t, name + "Time", "", 24, kCream, TextAnchor::MiddleCenter,
                                  kit::kCenter, {0, kTimeLineY}, kTagLine);
    animal->timeText->SetBold(true);
    animal->timeText->SetRaycastTarget(false);
    animal->countText = kit::Label(t, name + "Counter", "", 22, kCream, TextAnchor::MiddleCenter,
                                   kit::kCenter, {0, kCountLineY}, kTagLine);
    animal->countText->SetRaycastTarget(false);
    // Ready, the plate turns green under its texts and the mark stands where the countdown
    // was.
    fv::Image* tip =
        kit::Image(t, "HarvestTip", "ui/pen_tag_ready.svg", kit::kCenter, {0, 0}, kTagSize);
    tip->SetRaycastTarget(false);
    tip->transform()->SetAsFirstSibling();
    kit::Image(tip->transform(), "Mark", "ui/harvest_tip.svg", kit::kCenter, {0, kTimeLineY},
               {40, 40})
        ->SetRaycastTarget(false);
    tip->gameObject()->SetActive(false);
    animal->harvestTip = tip->gameObject();
    return go;
  });
}

HusbandryManager* BuildPen(MainSceneContext& ctx) {
  fv::GameObject* root = ctx.scene.CreateObject("Livestock", ctx.areas[kPenArea]);
  auto* hm = root->AddComponent<HusbandryManager>();
  const HusbandryContent& content = HusbandryContent::Get();
  for (Building* b : ctx.gameManager->buildingList)
    if (b->gameObject()->name() == content.house) hm->husbandryHouse = b;
  hm->minWalkRange = {content.minWalk.x, content.minWalk.y, 0};
  hm->maxWalkRange = {content.maxWalk.x, content.maxWalk.y, 0};
  // The catalogue is taken here rather than on creation so each kind carries its pooled figure.
  hm->animalDatas = content.animals;
  fv::Ref<fv::Transform> labels(ctx.worldLabels);
  for (AnimalData& kind : hm->animalDatas) {
    hm->templates.push_back(PenTemplate(kind, labels));
    kind.template_ = hm->templates.back().get();
    ctx.pools->AnimalPools.emplace_back(kind.template_, kPenPoolSize);
  }

  // The hint floats over the pen's middle while the pen is empty.
  fv::Transform* pen = ctx.areas[kPenArea]->Find("Pen");
  fv::Image* hint =
      kit::FollowingPlate(ctx.worldLabels, "PenHint", "ui/tip_bg.svg", pen, {0, 0.2f}, {560, 110});
  fv::Text* hintText = kit::Localized(hint->transform(), "Text", "PenHint", 36, kCream,
                                      TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {520, 100});
  hint->gameObject()->AddComponent<BodyBox>()->Hold(hintText, 5);
  hint->gameObject()->SetActive(false);
  hm->animalTip = hint->gameObject();
  return hm;
}

void BuildSelectAnimalPanel(MainSceneContext& ctx) {
  auto* p =
      kit::DimmedPanel<UISelectAnimalPanel>(ctx, "SelectAnimalPanel", {920, 1100}, "SelectAnimal");
  fv::Transform* w = p->win;
  for (const auto& item : EconomyContent::Get().items)
    if (item->type == ItemType::Animal)
      p->animalList.push_back(kit::ItemCell(w, item.get(), {.isCanUse = true}));
  fv::RectTransform* nothing = kit::Rect(w, "Nothing", kit::kCenter, {0, 60}, {800, 500});
  kit::Image(nothing, "Icon", "icons/animal_boar.svg", kit::kCenter, {0, 140}, {180, 180})
      ->SetRaycastTarget(false);
  kit::Localized(nothing, "Note", "NoAnimals", 44, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                 {0, -50}, {760, 130});
  nothing->gameObject()->SetActive(false);
  p->nothing = nothing->gameObject();
  fv::Ref<UISelectAnimalPanel> ref(p);
  kit::CaptionButton(w, "HuntButton", "ui/button_orange.svg", "GoHunt", kit::kBottom, {0, 150},
                     {380, 120}, [ref] {
                       if (ref) ref->ToHunt();
                     });
  ctx.uiMrg->selectAnimalPanel = p;
}

// The hunting grounds lie below the village, where the camera's hunting view looks.
constexpr fv::Vector2 kHuntCentre{0, -30};
// The field's picture runs past a 9:16 view above and below, for the tallest phones, and to the
// sides of a 3:4 tablet's (14.4 wide).
constexpr fv::Vector2 kFieldSize{14.6f, 26.0f};
// Three of each runner cover a view crossed by one every second.
constexpr int kRunnerPoolSize = 3;
constexpr fv::Vector2 kRunnerSize{2.6f, 1.8f};
constexpr fv::Vector2 kRunnerHitSize{1.8f, 1.2f};
// Over the control row at the view's foot, where the hunter stands.
constexpr float kNooseY = 3.0f;
constexpr fv::Vector2 kNooseSize{1.2f, 1.2f};
constexpr fv::Vector2 kTugSize{2.6f, 2.4f};
// The thickets: the left one's middle a little inside the view's edge, past which its obstacle
// stands; the right one's middle on the edge where runners come in.
constexpr fv::Vector2 kThicketSize{3.4f, 2.8f};
constexpr fv::Vector2 kThicketOffset{HuntingGame::kObstaclePastEdge + 0.3f, 0.5f};
constexpr float kThicketEntrance = 0.6f;
constexpr float kNarrowHalfWidth = 5.4f;
// The creel and the bag, on the meadow right of the middle, above the trail.
constexpr fv::Vector2 kShore{3.2f, 4.6f};
constexpr float kHuntMusicVolume = 0.5f;

std::unique_ptr<fv::Template> RunnerTemplate(const AnimalData& kind) {
  const std::string name = kind.name, sprite = kind.running;
  const float low = kind.minRunSpeed, high = kind.maxRunSpeed;
  // Named like its tug scene (pooled objects carry their template's name), which a catch looks
  // up by the runner's name.
  return std::make_unique<fv::Template>(
      name, [name, sprite, low, high](fv::Scene& s, fv::Transform* parent) {
        fv::GameObject* go = s.CreateObject(name, parent);
        go->SetTag("Enemy");
        Sprite(s, go->transform(), "Figure", sprite, {0, 0}, kRunnerSize, layers::kRunner);
        auto* hit = go->AddComponent<fv::BoxCollider2D>();
        hit->size = kRunnerHitSize;
        hit->isTrigger = true;
        go->AddComponent<fv::Animator>()->LoadController("anim/runner.json");
        auto* runner = go->AddComponent<GameAnimal>();
        runner->minSpeed = low;
        runner->maxSpeed = high;
        // Made asleep: a runner draws its speed when it is sent out, not when its pool fills,
        // so filling the pools leaves the game's random numbers as they were.
        go->SetActive(false);
        return go;
      });
}

Rope* BuildRope(fv::Scene& s, fv::Transform* control) {
  fv::GameObject* go = s.CreateObject("Rope", control);
  // The line hangs from the noose to past the view's foot, so it reads as held from below.
  Sprite(s, go->transform(), "Line", "hunt/rope_line.svg", {0, kNooseY - 5.4f}, {0.3f, 10},
         layers::kRope);
  Sprite(s, go->transform(), "Noose", "hunt/rope_noose.svg", {0, kNooseY}, kNooseSize,
         layers::kNoose);
  auto* hit = go->AddComponent<fv::BoxCollider2D>();
  hit->size = kNooseSize;
  hit->offset = {0, kNooseY};
  hit->isTrigger = true;
  auto* animator = go->AddComponent<fv::Animator>();
  animator->LoadController("anim/rope.json");
  auto* rope = go->AddComponent<Rope>();
  rope->animator = animator;
  return rope;
}

void BuildTugScene(fv::Scene& s, fv::Transform* control, const AnimalData& kind) {
  fv::GameObject* go = s.CreateObject(kind.name, control);
  fv::GameObject* bone = s.CreateObject("Bone", go->transform());
  bone->transform()->SetLocalPosition({0, 7, 0});
  Sprite(s, bone->transform(), "Figure", kind.tug, {0, 0.3f}, kTugSize, layers::kTug);
  // The rope runs from the animal down to the hunter at the view's foot.
  Sprite(s, bone->transform(), "Line", "hunt/rope_line.svg", {-0.45f, -5.6f}, {0.3f, 10},
         layers::kRope);
  auto* animator = go->AddComponent<fv::Animator>();
  animator->LoadController("anim/tug.json");
  auto* caught = go->AddComponent<Caught>();
  caught->animator = animator;
  caught->bone = bone->transform();
  caught->minSpeed = kind.minStruggleSpeed;
  caught->maxSpeed = kind.maxStruggleSpeed;
  go->SetActive(false);
}

HuntingGame* BuildField(MainSceneContext& ctx, HusbandryManager* hm) {
  fv::Scene& s = ctx.scene;
  fv::GameObject* field = s.CreateObject("HuntingGround", ctx.world);
  field->transform()->SetLocalPosition({kHuntCentre.x, kHuntCentre.y, 0});
  Sprite(s, field->transform(), "Background", "backgrounds/hunt.svg", {0, 0}, kFieldSize,
         layers::kGround);
  auto* game = field->AddComponent<HuntingGame>();

  const HusbandryContent& content = HusbandryContent::Get();
  for (const std::string& name : content.runners) {
    // The pen's catalogue is indexed when the scene wakes, after this layout; read it directly.
    const AnimalData* kind = content.Find(name);
    if (!kind) continue;
    hm->templates.push_back(RunnerTemplate(*kind));
    game->animalList.push_back(hm->templates.back().get());
    ctx.pools->AnimalGamePools.emplace_back(game->animalList.back(), kRunnerPoolSize);
  }

  fv::GameObject* obstacle = s.CreateObject("Obstacle", field->transform());
  obstacle->SetTag("Obstacle");
  obstacle->AddComponent<fv::BoxCollider2D>()->size = {1, 6};
  game->obstacle = obstacle->transform();
  // The thicket straddles the view's left edge, the obstacle hidden past it: a runner dives
  // into the brambles rather than vanishing on open ground. Its twin on the right is where
  // they break cover.
  Sprite(s, obstacle->transform(), "Thicket", "hunt/thicket.svg", kThicketOffset, kThicketSize,
         layers::kThicket);
  fv::GameObject* entrance = s.CreateObject("Entrance", field->transform());
  Sprite(s, entrance->transform(), "Thicket", "hunt/thicket.svg",
         {kThicketEntrance, kThicketOffset.y}, kThicketSize, layers::kThicket)
      ->SetFlipX(true);
  game->entrance = entrance->transform();
  // Until the first hunt places them, they stand at a 9:16 view's edges.
  obstacle->transform()->SetLocalPosition({-kNarrowHalfWidth - HuntingGame::kObstaclePastEdge,
                                           HuntingGame::kRunnerY - kHuntCentre.y, 0});
  entrance->transform()->SetLocalPosition(
      {kNarrowHalfWidth, HuntingGame::kRunnerY - kHuntCentre.y, 0});
  fv::GameObject* shore = s.CreateObject("Shore", field->transform());
  shore->transform()->SetLocalPosition({kShore.x, kShore.y, 0});
  game->shore = shore->transform();

  fv::GameObject* control = s.CreateObject("Control", field->transform());
  game->control = control->transform();
  game->rope = BuildRope(s, control->transform());
  for (const AnimalData& kind : hm->animalDatas) BuildTugScene(s, control->transform(), kind);
  fv::SpriteRenderer* smoke = Sprite(s, control->transform(), "Smoke", "hunt/smoke.svg",
                                     {0, Caught::kEscapeHeight}, {2.6f, 2.2f}, layers::kEscapePuff);
  auto* smokeAni = smoke->gameObject()->AddComponent<fv::Animator>();
  smokeAni->LoadController("anim/smoke.json");
  game->smokeAni = smokeAni;
  return game;
}

UICaughtPanel* BuildCaughtPanel(MainSceneContext& ctx, Rope* rope) {
  // Under the curtains of the main screen, which close over the hunt when it is left; the
  // worker panel, opened when stamina runs short, stands above it.
  fv::RectTransform* root = kit::Stretch(ctx.mainScreen, "CaughtPanel");
  if (fv::Transform* curtain = ctx.mainScreen->Find("Curtain"))
    root->SetSiblingIndex(curtain->GetSiblingIndex());
  auto* p = root->gameObject()->AddComponent<UICaughtPanel>();
  p->rope = rope;
  fv::Ref<UICaughtPanel> ref(p);
  auto call = [ref](void (UICaughtPanel::*fn)()) {
    return [ref, fn] {
      if (ref) (ref.get()->*fn)();
    };
  };

  kit::MiniGameBack(root, call(&UICaughtPanel::Back));
  fv::Image* plate = kit::Image(root, "VitalityPlate", "ui/counter_bg.svg", kit::kTopRight,
                                kit::kMiniGameVitalityPos, {300, 96});
  plate->SetRaycastTarget(false);
  kit::Image(plate->transform(), "Icon", "ui/icon_vitality.svg", kit::kLeft, {40, 0}, {80, 80})
      ->SetRaycastTarget(false);
  p->vitalityText = kit::Label(plate->transform(), "Vitality", "", 48, kCream,
                               TextAnchor::MiddleCenter, kit::kCenter, {30, 0}, {180, 80});

  p->startBtn = kit::CaptionButton(root, "StartButton", "ui/button_green.svg", "HuntStart",
                                   kit::kBottom, {0, 150}, {380, 140}, call(&UICaughtPanel::Play))
                    ->gameObject();
  p->throwBtn =
      kit::CaptionButton(root, "ThrowButton", "ui/button_orange.svg", "HuntThrow", kit::kBottom,
                         {0, 150}, {380, 140}, call(&UICaughtPanel::Throwing))
          ->gameObject();
  // The tug control stands apart from the throw button, beside the rope, so hurried hauls
  // after a catch never land on a throw and a late throw tap never hauls.
  // Clay red in a wooden ring, its word in cream: it reads at a glance against the meadow.
  p->tug = kit::CaptionButton(root, "TugButton", "ui/tug_button.svg", "HuntTug", kit::kBottom,
                              {300, 330}, {260, 260}, call(&UICaughtPanel::TouchToCaught))
               ->gameObject();
  p->tug->transform()->Find("Caption")->gameObject()->GetComponent<fv::Text>()->SetFontSize(64);
  p->throwBtn->SetActive(false);
  p->tug->SetActive(false);

  fv::Image* banner = kit::Image(root, "Banner", "ui/ribbon.svg", kit::kCenter, {0, 0}, {620, 130});
  banner->SetRaycastTarget(false);
  kit::Localized(banner->transform(), "Text", "HuntCaught", 54, kCream, TextAnchor::MiddleCenter,
                 kit::kCenter, {60, 0}, {420, 90});
  p->animalIcon =
      kit::Image(banner->transform(), "AnimalIcon", "", kit::kLeft, {110, 10}, {128, 128});
  p->animalIcon->SetRaycastTarget(false);
  banner->gameObject()->SetActive(false);
  root->gameObject()->SetActive(false);
  ctx.uiMrg->caughtPanel = p;
  return p;
}

void BuildHunting(MainSceneContext& ctx, HusbandryManager* hm) {
  HuntingGame* game = BuildField(ctx, hm);
  UICaughtPanel* panel = BuildCaughtPanel(ctx, game->rope);
  const std::string& worker = HusbandryContent::Get().huntingWorker;
  for (NPC* npc : ctx.gameManager->npcList)
    if (npc->gameObject()->name() == worker) panel->npcInfo = npc;

  fv::GameObject* music = ctx.scene.CreateObject("HuntMusic", ctx.audio->transform());
  auto* source = music->AddComponent<fv::AudioSource>();
  source->SetClip(fv::AudioClip::Load("Audio/MusicHunt"));
  source->SetLoop(true);
  source->SetVolume(kHuntMusicVolume);
  hm->huntingGame = game;
  hm->caughtPanel = panel;
  hm->huntBgm = source;
}

void BuildHusbandry(MainSceneContext& ctx) {
  HusbandryManager* hm = BuildPen(ctx);
  BuildSelectAnimalPanel(ctx);
  BuildHunting(ctx, hm);
}

// A penned animal as the pen's stored list says, its ready time as the animal reads it.
struct PennedAnimal {
  std::string name;
  std::optional<fv::DateTime> readyAt;  // none: its time does not read, so it is ready now
};

std::vector<PennedAnimal> StoredAnimals(const fv::DateTime& now) {
  std::vector<PennedAnimal> animals;
  const HusbandryContent& content = HusbandryContent::Get();
  const auto stored =
      HusbandryManager::StoredAnimals(EconomyContent::Get().Building(content.house));
  for (const LivestockInfo& record : stored ? *stored : std::vector<LivestockInfo>{}) {
    const AnimalData* kind = content.Find(record.name);
    // An animal of no known kind is kept aside by the pen, not placed.
    if (!kind) continue;
    animals.push_back(
        {record.name, Forecast::Due(Animal::ReadyWait(record, kind->growthTime, "", now))});
  }
  return animals;
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "husbandry"; }
  // The pen writes its list the moment it changes, so the stored animals are the running ones.
  void Upcoming(const fv::DateTime& now, std::vector<ForecastLine>& out) const override {
    for (const PennedAnimal& a : StoredAnimals(now))
      out.push_back({"Animal", a.name, EconomyContent::Get().IconOf(a.name),
                     fv::TranslationService::Get(a.name), true, Forecast::SecondsTo(a.readyAt, now),
                     1, true});
  }
  void BecameReady(const fv::DateTime& since, const fv::DateTime& now,
                   std::vector<ForecastLine>& out) const override {
    const std::vector<PennedAnimal> animals = StoredAnimals(now);
    std::vector<std::optional<fv::DateTime>> ready;
    for (const PennedAnimal& a : animals) ready.push_back(a.readyAt);
    const Forecast::Counted c = Forecast::CountWithin(ready, since, now);
    if (c.count == 0) return;
    const std::string& name = animals[c.first].name;
    out.push_back({"Animal", name, EconomyContent::Get().IconOf(name),
                   fv::TranslationService::Format("SummaryAnimals", "Animals ready: {0}", c.count),
                   true, 0, c.count, true});
  }
  // An animal answers for itself; a tap on the pen around them opens the animal choice.
  std::vector<std::string> Taps() const override { return {"Animal", "Husbandry"}; }
  void OnTap(const std::string& tag, fv::GameObject& object) override {
    if (tag != "Husbandry") return GameModule::OnTap(tag, object);
    if (UISelectAnimalPanel* choice = UIMrg::Find(&UIMrg::selectAnimalPanel)) choice->Active();
  }
  // Animals must be animal items, and the hunt's worker a worker.
  void LoadContent(std::vector<std::string>& errors) override { HusbandryContent::Load(errors); }
  void Reset() override { HusbandryManager::maxSpace = 0; }
  // The hunt sign leads to the field.
  std::vector<std::string> Opens() const override { return {SignName(SignType::ToHunt)}; }
  void Open(const std::string&) override {
    if (HusbandryManager* pen = HusbandryManager::Existing()) pen->StartHuntingGame();
  }
  // The pen's hut sets how many animals it holds.
  void OnBuildingUpgraded(ModuleType type, int) override {
    if (type != ModuleType::Husbandry) return;
    if (HusbandryManager* pen = HusbandryManager::Existing()) pen->InitMaxSpace();
  }
  std::vector<StoredKey> Keys() const override { return PenRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildHusbandry(ctx); }
};

}  // namespace

GameModule& HusbandryModule() {
  static Module module;
  return module;
}

}  // namespace flint
