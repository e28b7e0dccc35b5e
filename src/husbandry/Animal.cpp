#include "husbandry/Animal.h"

#include <algorithm>
#include <cmath>

#include "altar/Bless.h"
#include "economy/Building.h"
#include "economy/GameManager.h"
#include "foundation/BackManager.h"
#include "foundation/CameraObj.h"
#include "foundation/Common.h"
#include "husbandry/HusbandryManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"
#include "ui/DrawLayers.h"
#include "ui/WorldSlider.h"

namespace flint {
namespace {

void Show(fv::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
void Show(fv::Component* c, bool on) {
  if (c) Show(c->gameObject(), on);
}

}  // namespace

void Animal::Awake() {
  // The layout may hand over the figure's own tracker and animator; else they are ours.
  if (!cameraObj) cameraObj = gameObject()->GetComponent<CameraObj>();
  if (!cameraObj) cameraObj = gameObject()->AddComponent<CameraObj>();
  if (!animator) animator = gameObject()->GetComponent<fv::Animator>();
}

void Animal::OnEnable() {
  Show(tag.get(), info != nullptr);
  Show(countText.get(), info != nullptr);
  Show(timeText.get(), info != nullptr && !isHarvest);
  Show(harvestTip.get(), info != nullptr && isHarvest);
}

void Animal::OnDisable() {
  // The labels live on the interface layer, not under the figure, so they leave with it here.
  Show(tag.get(), false);
  Show(countText.get(), false);
  Show(timeText.get(), false);
  Show(harvestTip.get(), false);
}

bool Animal::Init(std::shared_ptr<LivestockInfo> newInfo) {
  HusbandryManager* hm = HusbandryManager::Instance();
  animalData = hm ? hm->FindAnimal(gameObject()->name()) : nullptr;
  if (!animalData || !newInfo) {
    fv::Log::Error("no animal kind for the pen figure {}", gameObject()->name());
    return false;
  }
  info = std::move(newInfo);
  speed = animalData->walkSpeed;
  if (slider) slider->SetValue(0);
  if (timeText) timeText->SetText("");
  ShowCount();

  // A ready time that does not read starts a growth, as a clock moved back does, rather than
  // paying at once.
  const Common::Wait wait =
      ReadyWait(*info, animalData->growthTime, "ready time of a " + info->name, fv::Clock::Now());
  completeTime = wait.end;
  if (wait.mended) {
    info->harvestTime = fv::Culture::FormatGeneral(completeTime);
    if (hm) hm->RequestSave();
  }
  const double left = std::trunc(wait.secondsLeft);
  startTime = -1;  // nothing shown yet: the first countdown step writes the texts
  endTime = animalData->growthTime;
  isHarvest = left < 1;
  ShowGrowing(!isHarvest);
  gameObject()->SetActive(true);
  StartWalk();
  Countdown();
  return true;
}

Common::Wait Animal::ReadyWait(const LivestockInfo& record, double growthSeconds,
                               const std::string& what, const fv::DateTime& now) {
  // A ready time that does not read starts a growth, as a clock moved back does, rather than
  // paying at once.
  return Common::ReadWait(what, record.harvestTime, growthSeconds, growthSeconds, now);
}

void Animal::Update() {
  Countdown();
  Wander();
}

void Animal::Countdown() {
  if (isHarvest || !animalData) return;
  HusbandryManager* hm = HusbandryManager::Instance();
  const fv::DateTime now = hm ? hm->FrameNow() : fv::Clock::Now();
  double left = (completeTime - now).TotalSeconds();
  if (left > animalData->growthTime) {
    // The clock was moved back: the wait restarts at one growth, never longer.
    completeTime = now.AddSeconds(animalData->growthTime);
    info->harvestTime = fv::Culture::FormatGeneral(completeTime);
    left = animalData->growthTime;
    if (hm) hm->RequestSave();
  }
  if (left <= 0) {
    SetReady();
    return;
  }
  const float shown = static_cast<float>(std::ceil(left));
  if (shown == startTime) return;
  startTime = shown;
  if (timeText) timeText->SetText(Common::DurationText(startTime));
  if (slider && endTime > 0) slider->SetValue((endTime - startTime) / endTime);
}

void Animal::SetReady() {
  isHarvest = true;
  startTime = 0;
  ShowGrowing(false);
}

void Animal::ShowGrowing(bool growing) {
  Show(slider, growing);
  Show(timeText.get(), growing && gameObject()->activeInHierarchy());
  Show(harvestTip.get(), !growing && gameObject()->activeInHierarchy());
}

void Animal::ShowCount() {
  if (!countText || !animalData || !info) return;
  countText->SetText("(" + std::to_string(animalData->harvestCount - info->harvestCount) + "/" +
                     std::to_string(animalData->harvestCount) + ")");
}

void Animal::Wander() {
  if (!cameraObj || !cameraObj->isInCamera) return;
  const float dt = fv::Time::deltaTime();
  if (isWalk) {
    const float walked = pace_.Step(dt);
    if (walked <= 0) return;
    const fv::Vector3 pos = fv::MoveTowards(transform()->position(), dir, speed * walked);
    transform()->SetPosition(pos);
    PlaceTag();
    // Near the target is near enough, once inside its own stall: a stall can be narrower than
    // that nearness, and an animal stopping short of it would stand on a neighbour's ground.
    if ((dir - pos).Length() < kArriveDistance && InOwnStall()) GoIdle();
  } else {
    if (waitTime > 0) waitTime -= dt;
    if (waitTime <= 0) StartWalk();
  }
}

void Animal::StartWalk() {
  ChooseTarget();
  if (animator) animator->SetBool("isIdle", false);
  isWalk = true;
}

void Animal::GoIdle() {
  if (animator) animator->SetBool("isIdle", true);
  isWalk = false;
  waitTime = fv::Random::Range(kMinIdleSeconds, kMaxIdleSeconds);
}

void Animal::ChooseTarget() {
  HusbandryManager* hm = HusbandryManager::Instance();
  if (!hm) return;
  // Within its own stall, so neighbours keep apart however many share the pen.
  dir = HusbandryManager::RandomSpotIn(hm->StallOf(this));
  // The art faces left; walking right mirrors it, and the bar is mirrored back so it still
  // fills left to right.
  const bool right = dir.x > transform()->position().x;
  transform()->SetLocalScale({right ? -kPenScale : kPenScale, kPenScale, 1});
  if (barParent) barParent->SetLocalScale({right ? -1.0f : 1.0f, 1, 1});
  PlaceTag();
}

void Animal::PlaceTag() {
  HusbandryManager* hm = HusbandryManager::Instance();
  if (!barParent || !hm) return;
  const HusbandryManager::Stall st = hm->StallOf(this);
  const fv::Vector3 p = transform()->position();
  const fv::Vector3 foot{std::clamp(p.x, st.tagMin.x, st.tagMax.x),
                         std::clamp(p.y + HusbandryManager::kTagAbove, st.tagMin.y, st.tagMax.y),
                         p.z};
  if (barParent->position() != foot) barParent->SetPosition(foot);
}

bool Animal::InOwnStall() const {
  HusbandryManager* hm = HusbandryManager::Instance();
  if (!hm) return true;
  const HusbandryManager::Stall st = hm->StallOf(this);
  const fv::Vector3 p = transform()->position();
  constexpr float kSlack = 0.01f;
  return p.x >= st.min.x - kSlack && p.x <= st.max.x + kSlack && p.y >= st.min.y - kSlack &&
         p.y <= st.max.y + kSlack;
}

void Animal::StallChanged() {
  HusbandryManager* hm = HusbandryManager::Instance();
  if (!hm || !info) return;
  const HusbandryManager::Stall st = hm->StallOf(this);
  // A row further forward is drawn over the rows behind it.
  for (fv::SpriteRenderer* r : gameObject()->GetComponentsInChildren<fv::SpriteRenderer>(true))
    if (r->sortingOrder() >= layers::kPenAnimal && r->sortingOrder() < layers::kPenFence)
      r->SetSortingOrder(layers::kPenAnimal + std::min(st.row, layers::kPenRows - 1));
  if (isWalk || !InOwnStall()) {
    StartWalk();
  } else {
    PlaceTag();
  }
}

void Animal::Selected() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound(gameObject()->name(), 1.0f);
  if (!isHarvest) return;
  if (HusbandryManager* hm = HusbandryManager::Instance()) hm->HarvestAll();
}

void Animal::Harvest() {
  if (!isHarvest || !animalData || !info) return;
  HusbandryManager* hm = HusbandryManager::Instance();
  if (!hm) return;
  isHarvest = false;
  if (slider) slider->SetValue(0);
  if (timeText) timeText->SetText("");

  if (GameManager* gm = GameManager::Instance(); gm && gm->meatUI)
    gm->HarvestItemAni(transform(), TargetPos::Meat, gm->meatUI, kFlyingMeat);
  const int houseLevel = hm->husbandryHouse ? hm->husbandryHouse->level : 0;
  hm->meatHarvestCount += fv::Random::Range(animalData->minMeat, animalData->maxMeat) +
                          houseLevel * kMeatPerHouseLevel + BuffCount();

  info->harvestCount -= 1;
  if (info->harvestCount <= 0) {
    hm->RemoveAnimal(this);
    gameObject()->SetActive(false);
    return;
  }
  ShowCount();
  completeTime = fv::Clock::Now().AddSeconds(animalData->growthTime);
  info->harvestTime = fv::Culture::FormatGeneral(completeTime);
  startTime = -1;
  endTime = animalData->growthTime;
  ShowGrowing(true);
  Countdown();
}

int Animal::BuffCount() const {
  // A blessing that never ran or has run out has no kind, so it gives the plain yield.
  Bless* bless = Bless::Instance();
  return bless && bless->IsBlessed(BlessType::Ape) && animalData ? animalData->minMeat / 3 : 0;
}

}  // namespace flint
