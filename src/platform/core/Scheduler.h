#pragma once
// Delayed and repeating calls by operation name, per component, on the game clock.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace fv {

class Component;

// Keeps every pending call. A repeating call keeps its leftover time: its next due time is the
// previous due time plus the period, not the frame time plus the period.
class Scheduler {
 public:
  // period < 0: a single call.
  static void Add(Component* owner, const std::string& name, double delay, double period,
                  std::function<void()> fn);
  // name null: any call of the owner.
  static bool IsPending(const Component* owner, const std::string* name);
  // Game seconds until the owner's pending call `name` is next due (0 when due now); none when
  // it has none.
  static std::optional<double> TimeLeft(const Component* owner, const std::string& name);
  static void Cancel(const Component* owner, const std::string* name);
  // Runs every call that is due at the current game time, in due order.
  static void Tick();
  static void Clear();
  static size_t PendingCount();

 private:
  struct Entry {
    const Component* owner;
    Ref<Component> life;
    std::string name;
    double due;
    double period;
    std::function<void()> fn;
    bool cancelled = false;
  };
  static inline std::vector<Entry> entries_;
  static inline bool ticking_ = false;
};

}  // namespace fv
