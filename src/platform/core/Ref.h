#pragma once
// Weak handles to engine objects.

#include <memory>

namespace fv {

// Base of everything a Ref can point to: carries the token whose expiry marks destruction.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The token that Refs watch; reset when the object is destroyed.
  std::weak_ptr<char> LifeToken() const { return life_; }
  // True until the end-of-frame flush has destroyed the object.
  bool IsAlive() const { return life_ != nullptr; }

 protected:
  // Ends the object's life for every Ref; called just before it is deleted.
  void Expire() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

// A weak handle: reads as null once its object is destroyed, so a stale registration
// counts as none instead of dangling.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p)
      : ptr_(p), life_(p ? static_cast<const Object*>(p)->LifeToken() : std::weak_ptr<char>{}) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace fv
