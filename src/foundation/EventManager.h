#pragma once
// A type-keyed event bus: listeners subscribe to an event type and hear every event of it.

#include <map>
#include <typeindex>
#include <vector>

namespace flint::Tool {

// Marker for anything that can be subscribed.
class IEventListenerBase {
 public:
  virtual ~IEventListenerBase() = default;
};

// Receives events of type E.
template <class E>
class IEventListener : public virtual IEventListenerBase {
 public:
  virtual void OnEvent(const E& event) = 0;
};

// The bus. Lives for the whole run: scene loads leave it alone, and only a restart of the game
// (the engine's reset) forgets every listener.
class EventManager {
 public:
  template <class E>
  static void AddListener(IEventListenerBase* listener) {
    auto& list = subscribers()[std::type_index(typeid(E))];
    if (!SubscriptionExists(typeid(E), listener)) list.push_back(listener);
  }
  template <class E>
  static void RemoveListener(IEventListenerBase* listener) {
    auto it = subscribers().find(std::type_index(typeid(E)));
    if (it == subscribers().end()) return;
    auto& list = it->second;
    for (auto l = list.begin(); l != list.end(); ++l) {
      if (*l != listener) continue;
      list.erase(l);
      if (list.empty()) subscribers().erase(it);
      return;
    }
  }
  // Delivers to every listener of E in subscription order.
  template <class E>
  static void TriggerEvent(const E& event) {
    auto it = subscribers().find(std::type_index(typeid(E)));
    if (it == subscribers().end()) return;
    // A listener may unsubscribe while being called: walk a copy.
    const std::vector<IEventListenerBase*> list = it->second;
    for (IEventListenerBase* base : list)
      if (auto* listener = dynamic_cast<IEventListener<E>*>(base)) listener->OnEvent(event);
  }
  static bool SubscriptionExists(const std::type_info& type, IEventListenerBase* listener) {
    auto it = subscribers().find(std::type_index(type));
    if (it == subscribers().end()) return false;
    for (IEventListenerBase* l : it->second)
      if (l == listener) return true;
    return false;
  }
  static bool HasEntry(const std::type_info& type) {
    return subscribers().count(std::type_index(type)) > 0;
  }
  // Forgets every listener; for a restart, once no listener is left alive to hear anything.
  static void Clear() { subscribers().clear(); }

 private:
  static std::map<std::type_index, std::vector<IEventListenerBase*>>& subscribers() {
    static std::map<std::type_index, std::vector<IEventListenerBase*>> map;
    return map;
  }
};

// Subscription shorthands.
class EventRegister {
 public:
  template <class E>
  static void EventStartListening(IEventListener<E>* listener) {
    EventManager::AddListener<E>(listener);
  }
  template <class E>
  static void EventStopListening(IEventListener<E>* listener) {
    EventManager::RemoveListener<E>(listener);
  }
};

// The settings panel's three switches.
struct ClickVoiceDownEvent {};
struct ClickAudioDownEvent {};
struct ClickShockDownEvent {};

}  // namespace flint::Tool
