#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/BaseEvent.h"
#include "velmora/Object.h"

/// The process-wide publish/subscribe hub. Posting is synchronous: every listener of the name
/// runs at once, in registration order, on the poster's thread.
class EventBus {
 public:
  /// A callable with an identity: two listeners are equal when they call the same handler on
  /// the same owner, so one built anew for an owner and handler removes the registered one.
  class Listener {
   public:
    using Fn = std::function<void(const EventMsg&)>;

    /// A member handler taking the payload (declared in the owner's class or a base).
    template <class O, class C>
    requires std::is_base_of_v<C, O> Listener(O* owner, void (C::*handler)(const EventMsg&)) {
      C* self = owner;
      bindMember(self, handler, [self, handler](const EventMsg& m) { (self->*handler)(m); });
    }
    /// A member handler that ignores the payload.
    template <class O, class C>
    requires std::is_base_of_v<C, O> Listener(O* owner, void (C::*handler)()) {
      C* self = owner;
      bindMember(self, handler, [self, handler](const EventMsg&) { (self->*handler)(); });
    }
    /// A free function; its address is its identity.
    template <class F>
    requires std::is_same_v<F, void (*)(const EventMsg&)> Listener(F fn)
        : kind_(Kind::Function), function_(fn), fn_(std::make_shared<const Fn>(fn)) {}
    /// A lambda or other callable named by its owner and a handler name (the identity).
    Listener(const void* owner, std::string handlerName, Fn fn);
    /// A callable without a name: equal only to copies of this listener.
    explicit Listener(Fn fn);

    void operator()(const EventMsg& msg) const;
    bool operator==(const Listener& other) const;

   private:
    enum class Kind { Member, Function, Named, Anonymous };

    template <class C, class M>
    void bindMember(C* owner, M handler, Fn fn) {
      static_assert(sizeof(M) <= sizeof(handlerBytes_), "member pointer wider than expected");
      kind_ = Kind::Member;
      owner_ = owner;
      handlerType_ = std::type_index(typeid(M));
      std::memcpy(handlerBytes_.data(), &handler, sizeof(M));
      // Identity uses the handler's class view of the owner, so a derived or base pointer to
      // the same object gives the same listener. A scene object as owner silences the
      // listener once it is destroyed.
      if constexpr (std::is_base_of_v<vm::Object, C>) {
        liveness_ = static_cast<const vm::Object*>(owner)->weak_from_this();
        watchesOwner_ = !liveness_.expired();
      }
      fn_ = std::make_shared<const Fn>(std::move(fn));
    }

    Kind kind_ = Kind::Anonymous;
    const void* owner_ = nullptr;
    std::type_index handlerType_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> handlerBytes_{};
    void (*function_)(const EventMsg&) = nullptr;
    std::string handlerName_;
    std::weak_ptr<const vm::Object> liveness_;
    bool watchesOwner_ = false;
    // Shared between copies: it is the identity of a nameless listener.
    std::shared_ptr<const Fn> fn_;
  };

  /// The bus; created on the first call and never destroyed.
  static EventBus& Instance();

  /// Calls every listener of `e.type` with `e.msg`. Listeners appended during the post run in
  /// it; removing one during the post skips the entry after it.
  void post(const BaseEvent& e);
  /// Appends `listener` under `type`; duplicates run once per registration.
  void addListener(const std::string& type, Listener listener);
  /// Removes the first listener equal to `listener` under `type`, if any.
  void removeListener(const std::string& type, const Listener& listener);

  /// Number of listeners under `type` (0 when the name has no list).
  size_t listenerCount(const std::string& type) const;
  /// True when `type` has a list, even an empty one.
  bool hasList(const std::string& type) const;

  /// Test-only: drops every list so that a test starts from a fresh bus. Never call it in game
  /// code or during a post.
  static void ResetForTests();

 private:
  EventBus() = default;

  // Lists are never erased and unordered_map keeps element addresses on rehash, so a post
  // may hold a reference to its list while listeners add names.
  // Entries are shared so that a post copies a pointer, not the listener, for each call.
  std::unordered_map<std::string, std::vector<std::shared_ptr<const Listener>>> registerMap;
  // Guards the map and its lists for the moments they are read or changed, never while a
  // listener runs: the ad callback thread posts too, and listeners may take other locks.
  mutable std::mutex mutex_;
};
