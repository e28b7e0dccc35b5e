/*
 * Keeps the top-level tweens in two lists and steps them from an engine hook. Add puts a node in
 * active_, or in pending_ while Update is walking active_; after its walk Update drops finished
 * and owned nodes, then moves the waiting ones over. Kill and KillAll leave both lists the same
 * length or longer, so a callback may call them during a pass.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/SequenceNode.h"

namespace fv {

namespace {
constexpr const char* kHookName = "tweens";
}

void TweenService::Install() {
  installed_ = true;
  Engine::SetHook(FramePhase::Tweens, kHookName,
                  [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenService::Uninstall() {
  installed_ = false;
  Engine::RemoveHook(kHookName);
}

void TweenService::Add(std::shared_ptr<TweenNode> node) {
  if (!node) return;
  if (!installed_) Install();
  (updating_ ? pending_ : active_).push_back(std::move(node));
}

void TweenService::Update(float deltaTime, float unscaledDeltaTime) {
  updating_ = true;
  // active_ does not grow during the pass (new tweens wait in pending_), so indices hold.
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenNode* n = active_[i].get();
    // An owned node is not stepped here even though it went through Add; the erase after the loop
    // uses the same test to drop it.
    if (n->owner || !n->IsActive()) continue;
    n->Advance(n->unscaled ? unscaledDeltaTime : deltaTime);
  }
  updating_ = false;
  std::erase_if(active_,
                [](const std::shared_ptr<TweenNode>& n) { return n->owner || !n->IsActive(); });
  if (!pending_.empty()) {
    // A waiting tween may have been killed or given an owner since it was added, so it is tested
    // again.
    for (auto& n : pending_)
      if (!n->owner && n->IsActive()) active_.push_back(std::move(n));
    pending_.clear();
  }
}

int TweenService::Kill(const GameObject* object, bool complete) {
  if (!object) return 0;
  int n = 0;
  for (auto* list : {&active_, &pending_}) {
    // A completing tween's OnComplete may start new ones: those are left running.
    const size_t count = list->size();
    for (size_t i = 0; i < count; ++i) {
      // The copy keeps the node alive while its callbacks run, and the index stays usable if one
      // of them grows the list.
      std::shared_ptr<TweenNode> t = (*list)[i];
      if (t->owner || !t->IsActive()) continue;
      if (t->target() == object) {
        t->Kill(complete);
        ++n;
      } else if (auto* seq = dynamic_cast<SequenceNode*>(t.get())) {
        // A sequence aimed at another object stays, but its children are searched; one aimed at
        // this object counts as one.
        n += seq->KillChildrenOf(object, complete);
      }
    }
  }
  return n;
}

bool TweenService::IsTweening(const GameObject* object) {
  if (!object) return false;
  for (auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->owner && t->IsActive() && t->target() == object) return true;
  return false;
}

void TweenService::KillAll(bool complete) {
  // Tweens started by the OnComplete of one being completed here are left running.
  for (auto* list : {&active_, &pending_}) {
    const size_t count = list->size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<TweenNode> t = (*list)[i];
      if (!t->owner) t->Kill(complete);
    }
  }
}

int TweenService::ActiveCount() {
  int n = 0;
  for (auto* list : {&active_, &pending_})
    for (const auto& t : *list) n += (!t->owner && t->IsActive()) ? 1 : 0;
  return n;
}

// Marks the nodes before dropping them, since other holders of a shared_ptr may keep them alive.
void TweenService::Reset() {
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list) t->killed = true;
  active_.clear();
  pending_.clear();
  Uninstall();
}

namespace {
[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("tweens", [] { TweenService::Reset(); });
}  // namespace

}  // namespace fv
