#pragma once
// A list of handlers that a control calls, such as a button's click.

#include <functional>
#include <utility>
#include <vector>

namespace fv {

// Handlers added by game code and called in the order they were added. Handlers added or
// removed while it is being invoked take effect from the next invocation.
template <class... Args>
class UIEvent {
 public:
  using Handler = std::function<void(Args...)>;
  // Returns an id for RemoveListener.
  int AddListener(Handler h) {
    handlers_.push_back({++nextId_, std::move(h)});
    return nextId_;
  }
  void RemoveListener(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }
  void Invoke(Args... args) const {
    const std::vector<Entry> copy = handlers_;  // a handler may clear the list
    for (const Entry& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 0;
};

}  // namespace fv
