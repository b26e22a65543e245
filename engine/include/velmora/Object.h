#pragma once
#include <memory>

namespace vm {

/// Base of everything the scene owns (nodes and components). Owned through shared_ptr by its
/// parent; everyone else holds a Ref.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  /// True until the object's deferred destruction has been carried out.
  bool alive() const { return !destroyed_; }

 protected:
  friend class SceneAccess;
  bool destroyed_ = false;
};

/// A weak reference: reads null once the target is destroyed. Safe to keep across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { assign(target); }
  Ref& operator=(T* target) {
    assign(target);
    return *this;
  }

  T* get() const {
    auto locked = weak_.lock();
    if (!locked || !locked->alive()) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  void assign(T* target) {
    raw_ = target;
    weak_.reset();
    if (target) weak_ = static_cast<const Object*>(target)->weak_from_this();
  }
  std::weak_ptr<const Object> weak_;
  T* raw_ = nullptr;
};

}  // namespace vm
