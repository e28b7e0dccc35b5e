/*
 * Moves the planter through a loop of walking to a plot, ploughing there for 20 to 30 seconds and
 * choosing the next plot. isWalk selects the phase in Update and waitTime times the ploughing. The
 * whole loop stands still while the planter is off camera or the guide is not completed.
 */
#include "farming/PlantNPC.h"

#include <algorithm>

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "farming/Ground.h"
#include "farming/PlantManager.h"
#include "foundation/CameraObj.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/time/Random.h"

namespace flint {

void PlantNPC::Start() {
  if (nowVitality <= 0) return;
  ChangeTarget();
  SetAction(kWalk);
  isWalk = true;
}

// Each choice asks for 10 vitality first, even when no plot is then found. Farm level 3 draws from
// plots 0 to 2, level 0 takes plot 0, and the index is held to the last plot in the list.
void PlantNPC::ChangeTarget() {
  VitalityCount(-kWalkVitality);
  PlantManager* pm = PlantManager::Instance();
  if (!pm || pm->groundList.empty()) return;
  const int level = pm->building ? pm->building->level : 0;
  int i = level > 0 ? fv::Random::Range(0, level) : 0;
  i = std::min(i, static_cast<int>(pm->groundList.size()) - 1);
  Ground* plot = pm->groundList[static_cast<size_t>(i)];
  if (!plot) return;
  ground = plot->workSpot ? plot->workSpot : plot->transform();
  // The pictures face left; a plot to the right turns the planter round.
  const float x = ground->position().x > transform()->position().x ? -kLookScale : kLookScale;
  transform()->SetLocalScale({x, kLookScale, kLookScale});
}

void PlantNPC::Update() {
  if (!cameraObj || !cameraObj->isInCamera || !GameManager::isCompletedGuide) return;
  const float dt = static_cast<float>(fv::Time::deltaTime());
  if (isWalk) {
    // The pace gives out walking time in steps; on a frame without one the planter stays where it
    // is.
    const float walked = pace_.Step(dt);
    if (!ground || walked <= 0) return;
    const fv::Vector3 from = transform()->position();
    fv::Vector3 to = ground->position();
    // Keeping its own depth makes the walk flat, so the distance to the plot can reach zero.
    to.z = from.z;
    const fv::Vector3 d = to - from;
    const float distance = d.Length();
    const float step = speed * walked;
    // With 3 units left and a step of 0.1 the planter moves a thirtieth of the way; a step as long
    // as the distance lands on the target, which also avoids dividing by zero.
    transform()->SetPosition(distance <= step ? to : from + d * (step / distance));
    if ((to - transform()->position()).Length() < kArriveDistance) SetPlough();
    return;
  }
  if (waitTime <= 0 || nowVitality <= 0) {
    SetAction(kIdle);
    return;
  }
  waitTime -= dt;
  if (waitTime <= 0) SetWalk();
}

void PlantNPC::SetPlough() {
  isWalk = false;
  SetAction(kPlough);
  waitTime = fv::Random::Range(kMinPloughSeconds, kMaxPloughSeconds);
}

void PlantNPC::SetWalk() {
  ChangeTarget();
  SetAction(kWalk);
  isWalk = true;
}

void PlantNPC::SetAction(int index) {
  action = index;
  if (!ani) ani = gameObject()->GetComponent<fv::Animator>();
  if (ani) ani->SetInteger("ActionIndex", index);
}

}  // namespace flint
