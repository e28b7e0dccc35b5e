#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace fv {

void Scheduler::Add(Component* owner, const std::string& name, double delay, double period,
                    std::function<void()> fn) {
  if (delay < 0) delay = 0;
  // A zero period would run forever inside one frame.
  if (period >= 0 && period < 1e-4) period = 1e-4;
  entries_.push_back(
      {owner, Ref<Component>(owner), name, Time::time() + delay, period, std::move(fn)});
}

bool Scheduler::IsPending(const Component* owner, const std::string* name) {
  for (const Entry& e : entries_)
    if (!e.cancelled && e.owner == owner && e.life && (!name || e.name == *name)) return true;
  return false;
}

std::optional<double> Scheduler::TimeLeft(const Component* owner, const std::string& name) {
  for (const Entry& e : entries_)
    if (!e.cancelled && e.owner == owner && e.life && e.name == name)
      return std::max(e.due - Time::time(), 0.0);
  return std::nullopt;
}

void Scheduler::Cancel(const Component* owner, const std::string* name) {
  for (Entry& e : entries_)
    if (e.owner == owner && (!name || e.name == *name)) e.cancelled = true;
}

void Scheduler::Tick() {
  if (entries_.empty()) return;
  const double now = Time::time();
  ticking_ = true;
  // Calls may schedule or cancel others: index loop over a growing vector, stop at the count
  // present when the pass began so new calls wait for the next frame.
  bool ranAny = true;
  while (ranAny) {
    ranAny = false;
    // Pick the earliest due entry each round, so calls run in due order within a frame.
    size_t best = entries_.size();
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.cancelled || !e.life || e.due > now) continue;
      if (best == entries_.size() || e.due < entries_[best].due) best = i;
    }
    if (best == entries_.size()) break;
    ranAny = true;
    Entry& e = entries_[best];
    // Moved out rather than copied: a copy of a call that holds more than a pointer allocates,
    // every period. The entry stays pending meanwhile, and gets its call back unless the call
    // cancelled it. Entries only grow during a pass, so its index still holds afterwards.
    std::function<void()> fn = std::move(e.fn);
    const bool repeats = e.period >= 0;
    if (repeats) {
      e.due += e.period;
    } else {
      e.cancelled = true;
    }
    fn();
    if (repeats && !entries_[best].cancelled) entries_[best].fn = std::move(fn);
  }
  ticking_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.life; });
}

void Scheduler::Clear() {
  entries_.clear();
}
size_t Scheduler::PendingCount() {
  return entries_.size();
}

}  // namespace fv
