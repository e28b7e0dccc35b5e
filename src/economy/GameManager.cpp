/*
 * Holds the main scene's resources, moves their counters, flies reward icons and runs the
 * 60-second cycle. Awake finds the meat, wood and stone items, and Start then shows their counts.
 * A change to one of them is stored at once, while its counter and the buildings' markers catch up
 * through a tween and a delayed call. BeginAction starts the cycle, whose tick stores the time and
 * restores workers' vitality. Callbacks that run later hold Refs and test them, because their
 * objects may be gone by then.
 */
#include "economy/GameManager.h"

#include <cmath>
#include <optional>

#include "ads/AdManager.h"
#include "economy/Building.h"
#include "economy/Dictionary.h"
#include "economy/EconomyRecords.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "foundation/PoolManager.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Feel.h"
#include "ui/GameCamera.h"
#include "ui/TutorialRecord.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"
#include "ui/WorldFollower.h"

namespace flint {
namespace {

constexpr float kCountUpSeconds = 1.0f;
constexpr float kBurstSeconds = 0.2f;
constexpr float kFlySeconds = 0.5f;
constexpr float kFlyDelaySeconds = 0.25f;
constexpr float kFlyStaggerSeconds = 0.05f;
constexpr float kMeatJudgeDelay = 2.0f;
constexpr float kWoodJudgeDelay = 3.0f;
constexpr float kStoneJudgeDelay = 3.0f;
constexpr int kStartArea = 2;
// A collected amount starts a little above where it was collected.
constexpr fv::Vector3 kGainAboveWorld{0, 0.8f, 0};
// In units of the interface layer, unlike the world units above.
constexpr fv::Vector2 kGainAboveInterface{0, 60};

}  // namespace

void GameManager::ComputeScale(int w, int h) {
  ScreenFit::Compute(w, h);
}

// Items already assigned are kept; the lookup fills just the empty ones. The guide counts as
// completed when its record exists, whatever value it holds.
void GameManager::Awake() {
  ComputeScale(fv::Screen::width(), fv::Screen::height());
  if (ItemManager* items = ItemManager::Instance()) {
    if (!meat) meat = items->Find(Dictionary::Meat);
    if (!wood) wood = items->Find(Dictionary::Wood);
    if (!stone) stone = items->Find(Dictionary::Stone);
  }
  isCompletedGuide = TutorialRecord::Completed().Has();
}

// Needs the items found in Awake. The buildings are judged here without delay, as no counter is
// moving yet.
void GameManager::Start() {
  if (meatText && meat) meatText->SetText(Common::GetStrByIntger(meat->count));
  if (woodText && wood) woodText->SetText(Common::GetStrByIntger(wood->count));
  if (stoneText && stone) stoneText->SetText(Common::GetStrByIntger(stone->count));
  if (GameCamera* cam = GameCamera::Instance()) cam->ChangePositionByIndex(kStartArea);
  JudgeBuilding();
}

// Meat, wood and stone go through their animated counters; other names go straight to the item
// manager.
void GameManager::UseResources(const std::string& itemName, int value) {
  if (itemName == Dictionary::Meat) {
    MeatCount(value);
  } else if (itemName == Dictionary::Wood) {
    WoodCount(value);
  } else if (itemName == Dictionary::Stone) {
    StoneCount(value);
  } else if (ItemManager* items = ItemManager::Instance()) {
    items->AddItemCount(itemName, value);
  }
}

void GameManager::MeatCount(int value) {
  ChangeResource(meat, meatText, value, kMeatJudgeDelay);
}
void GameManager::WoodCount(int value) {
  ChangeResource(wood, woodText, value, kWoodJudgeDelay);
}
void GameManager::StoneCount(int value) {
  ChangeResource(stone, stoneText, value, kStoneJudgeDelay);
}

// The model changes first and the display follows: with 3193 in stock and a gain of 120, 3313 is
// stored at once while the text climbs for a second. The sum stops at the integer limits instead
// of wrapping, but nothing here stops it at zero, so callers check prices first.
void GameManager::ChangeResource(ItemData* item, fv::Text* counter, int value, float judgeDelay) {
  if (!item) return;
  const int start = item->count;
  item->SetCount(fv::SaturatingAdd(start, value));
  const int end = item->count;
  fv::Ref<fv::Text> text(counter);
  fv::Ref<GameManager> self(this);
  auto handle = fv::Tween::Value<float>(
      static_cast<float>(start), static_cast<float>(end), kCountUpSeconds, [text](float v) {
        // In the short form all the way, so "3193" never turns into "3.2K" at the end.
        if (text) text->SetText(Common::GetStrByIntger(static_cast<int>(std::floor(v))));
      });
  // The last text comes from `item->count`, not from the tween's end. A float cannot hold every
  // whole number above 16,777,216, and another change may have arrived during the count-up.
  handle.SetTarget(gameObject()).OnComplete([self, item, text, judgeDelay, value] {
    if (!self) return;
    // The counter lands on the true count; the store got it when the change was made. A gain
    // lands with a swell of its plate.
    if (text) text->SetText(Common::GetStrByIntger(item->count));
    if (text && value > 0 && text->transform()->parent()) feel::Bounce(text->transform()->parent());
    // Changes close together share one pass. If meat finishes at 1 s, the pass is set for 3 s, and
    // wood finishing at 1.5 s adds none, since JudgeBuilding reads all buildings anyway.
    if (!self->IsInvoking("JudgeBuilding"))
      self->Invoke("JudgeBuilding", judgeDelay, [self] {
        if (self) self->JudgeBuilding();
      });
  });
}

void GameManager::JudgeBuilding() {
  for (Building* b : buildingList)
    if (b) b->JudgeUpgrade();
}

// Without a canvas the size is taken from the computed screen width and the fixed canvas height.
fv::Vector2 GameManager::WorldToUgui(fv::Vector3 position) const {
  return WorldFollower::WorldToCanvas(
      position,
      canvasRect ? canvasRect->size() : fv::Vector2{screenWide, ScreenFit::kCanvasHeight});
}

// Gives a world position. A missing counter or creel falls back to the bag, and a missing bag to
// the origin, so a flight has an end point in each case.
fv::Vector3 GameManager::ItemMoveToPos(TargetPos targetPos) const {
  auto at = [this](const fv::Component* c) {
    if (c) return c->transform()->position();
    return bag ? bag->position() : fv::Vector3{};
  };
  switch (targetPos) {
    case TargetPos::Meat:
      return at(meatText);
    case TargetPos::Stone:
      return at(stoneText);
    case TargetPos::Wood:
      return at(woodText);
    case TargetPos::Creel:
      return creel ? creel->position() : at(nullptr);
    case TargetPos::Bag:
      break;
  }
  return at(nullptr);
}

// Each icon bursts out to a random point, waits, flies to its target and is switched off there.
// `cb` does not run if there is no start, `getCount` is zero or no icon can be had.
void GameManager::HarvestItemAni(fv::Transform* startPos, TargetPos targetPos,
                                 const fv::Template* itemObj, int getCount,
                                 std::function<void()> cb) {
  if (!startPos) return;
  // An interface element (a task row's claim button) is already on the canvas: the icons start
  // where it is drawn, not where a world object with its coordinates would be.
  const bool fromInterface = dynamic_cast<fv::RectTransform*>(startPos) != nullptr;
  const fv::Vector2 worldStart = fromInterface ? fv::Vector2{} : WorldToUgui(startPos->position());
  const std::string sound = ToString(targetPos);
  fv::Ref<GameManager> self(this);
  for (int i = 0; i < getCount; ++i) {
    fv::GameObject* icon = PoolManager::GetPreparedObject(itemObj);
    if (!icon) return;
    fv::Vector2 p = worldStart;
    if (fromInterface) {
      const fv::Transform* layer = icon->transform()->parent();
      // SetLocalPosition below works in the space of the icon's parent, so the element's position
      // is converted into that space first.
      p = layer ? layer->InverseTransformPoint(startPos->position()).xy()
                : startPos->position().xy();
    }
    icon->transform()->SetLocalPosition({p.x, p.y, 0});
    const fv::Vector2 u = fv::Random::InsideUnitCircle();
    fv::Ref<fv::GameObject> ref(icon);
    // Icon 0 waits 0.25 s and icon 4 waits 0.45 s. With the 0.2 s burst and 0.5 s flight they
    // arrive after 0.95 s and 1.15 s.
    const float delay = kFlyDelaySeconds + kFlyStaggerSeconds * static_cast<float>(i);
    fv::Tween::LocalMove(icon->transform(), {p.x + kBurstRadius * u.x, p.y + kBurstRadius * u.y, 0},
                         kBurstSeconds)
        .OnComplete([self, ref, targetPos, delay, sound, cb, i] {
          if (!self || !ref) return;
          // The target is looked up after the burst, so a counter that has moved meanwhile is
          // still met. Move takes a world position, whereas the burst used local ones.
          fv::Tween::Move(ref->transform(), self->ItemMoveToPos(targetPos), kFlySeconds)
              .SetDelay(delay)
              .OnComplete([ref, sound, cb, i] {
                if (!ref) return;
                ref->SetActive(false);
                if (BackManager* audio = BackManager::Instance()) audio->PlaySound(sound, 1.0f);
                // Icon 0 has the shortest delay, so the callback runs once, at the first arrival.
                if (cb && i == 0) cb();
              });
        });
  }
}

void GameManager::ShowGain(fv::Transform* at, int amount) {
  if (!at || amount <= 0) return;
  const std::string text = feel::Gain(amount);
  if (dynamic_cast<fv::RectTransform*>(at)) {
    // Over the panels, with the flying icons.
    PoolManager* pools = PoolManager::Instance();
    fv::Transform* layer = pools ? pools->UIPool : nullptr;
    if (layer)
      feel::Pop(layer, layer->InverseTransformPoint(at->position()).xy() + kGainAboveInterface,
                text, kit::colors::kCream);
    // Leaves even when there is no layer; the world path below would misread an interface
    // position.
    return;
  }
  if (worldLabels) feel::PopOverWorld(worldLabels, at->position() + kGainAboveWorld, text);
}

void GameManager::ResourcesAni(fv::Transform* startPos, ResourcesType res, int spawnCount) {
  switch (res) {
    case ResourcesType::Wood:
      HarvestItemAni(startPos, TargetPos::Wood, woodUI, spawnCount);
      return;
    case ResourcesType::Stone:
      HarvestItemAni(startPos, TargetPos::Stone, stoneUI, spawnCount);
      return;
    case ResourcesType::Meat:
      HarvestItemAni(startPos, TargetPos::Meat, meatUI, spawnCount);
      return;
  }
  // Reached just for a value outside the three cases, as each of them returns.
  fv::Log::Info("空");
}

// Stores the world positions of two opposite corners of the view. They hold for the camera as it
// stands now, so a moved camera needs a new call; without a main camera the old values stay.
void GameManager::Boundary() {
  fv::Camera* cam = fv::Camera::main();
  if (!cam) return;
  StartPos = cam->ViewportToWorldPoint({0, 0, 0}).xy();
  EndPos = cam->ViewportToWorldPoint({1, 1, 0}).xy();
}

void GameManager::BeginAction() {
  // The name must match the one given to InvokeRepeating and read by SecondsToNextCycle. Without
  // this test a second call would restore vitality twice a minute.
  if (IsInvoking("ActionEveryMinute")) return;
  SaveLastTime();
  fv::Ref<GameManager> self(this);
  InvokeRepeating("ActionEveryMinute", kCycleSeconds, kCycleSeconds, [self] {
    if (self) self->ActionEveryMinute();
  });
}

void GameManager::SaveLastTime() {
  // A clock moved forward pays the hours it skipped, up to a moment ahead. Moved back, the ticks
  // would store earlier moments, and the next jump forward would pay the same hours again; so a
  // stored moment later than now stays, and time before it is never paid twice.
  const fv::DateTime now = fv::Clock::Now();
  if (EconomyRecords::LastRun().Has()) {
    const std::optional<fv::DateTime> stored =
        fv::Culture::ParseGeneral(EconomyRecords::LastRun().Get());
    // Compared in UTC, so a change of time zone alone does not count as a moved clock. With 15:00
    // stored and the clock set back to 14:00, 15:00 stays. Text that cannot be parsed is
    // overwritten.
    if (stored && fv::Clock::ToUtc(*stored) > fv::Clock::ToUtc(now)) return;
  }
  EconomyRecords::LastRun().Set(fv::Culture::FormatGeneral(now));
}

void GameManager::AddNum() {
  if (!isCompletedGuide) return;
  // The twentieth harvest after the guide raises 19 to 20, resets the count and asks for the
  // advertisement. The reset does not depend on an ad manager being there.
  if (++requestNum >= kHarvestsPerInterstitial) {
    requestNum = 0;
    if (AdManager* ads = AdManager::Existing()) ads->ShowInterstitialAd();
  }
}

void GameManager::ActionEveryMinute() {
  SaveLastTime();
  // A level 3 worker regains 3 + 5 = 8 per tick; one already at full vitality is passed over.
  for (NPC* npc : npcList)
    if (npc && npc->nowVitality < npc->maxVitality) npc->VitalityCount(npc->level + 5);
  if (UIMainPanel* main = UIMrg::Find(&UIMrg::mainPanel)) main->ShowLuckyChest();
}

}  // namespace flint
