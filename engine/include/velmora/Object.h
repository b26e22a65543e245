#pragma once
#include <memory>

namespace vm {

/// Base of everything the scene owns (nodes and components). Owned through shared_ptr by its
/// parent; everyone else holds a Ref.
class Object : public std::enable_shared_from_this<Object> {
 public:
  /// Destroyed through its owner (Node::destroy), never deleted by a holder of a Ref.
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
  /// Refers to nothing.
  Ref() = default;
  /// Refers to nothing (so `= nullptr` reads naturally).
  Ref(std::nullptr_t) {}
  /// Refers to `target`, which must be owned through a shared_ptr (every node and component
  /// is); null refers to nothing.
  Ref(T* target) { assign(target); }
  /// Points the reference at `target` (or at nothing).
  Ref& operator=(T* target) {
    assign(target);
    return *this;
  }

  /// The target, or null once it is destroyed (or freed) or when none was set.
  T* get() const {
    auto locked = weak_.lock();
    if (!locked || !locked->alive()) return nullptr;
    return raw_;
  }
  /// The target's member; check the Ref first when the target may be gone.
  T* operator->() const { return get(); }
  /// The target itself; it must still be alive.
  T& operator*() const { return *get(); }
  /// True while the target is alive.
  explicit operator bool() const { return get() != nullptr; }
  /// Same target now (two references to destroyed targets are equal: both null).
  bool operator==(const Ref& o) const { return get() == o.get(); }
  /// Refers to `o` now (null equals a reference to nothing or to a destroyed target).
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
