#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <map>

#include "velmora/Object.h"

namespace vm {

class Collider2D;

/// Finds which collider pairs overlap (triggers) or touch (solids) after each step, compares
/// with the step before and delivers enter, stay and exit. Working from the state after the
/// step, rather than from Box2D's contact callbacks, keeps all user code out of Box2D and lets
/// triggers work between any bodies of which at least one can move (Box2D itself makes no
/// contacts between a kinematic and a static body).
class ContactTracker {
 public:
  /// Compares the world's pairs with the last step's and delivers the changes: exits first
  /// (so leaving one collider for another reads in that order), then enters and stays in the
  /// colliders' registration order.
  void update(b2World& world);
  /// Forgets the pairs of a collider that leaves the world; no exit is sent for them.
  void forget(const Collider2D* c);
  void clear() { pairs_.clear(); }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Key {
    uint64_t a = 0, b = 0;  // collider ids, a < b
    bool trigger = false;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Ref<Collider2D> a, b;
  };
  using PairMap = std::map<Key, Pair>;

  static void add(PairMap& into, Collider2D* x, Collider2D* y, bool trigger);
  static void findTriggers(b2World& world, PairMap& into);
  static void findTouching(b2World& world, PairMap& into);
  static void deliver(const Pair& p, bool trigger, Phase phase);
  static void notify(Collider2D* self, Collider2D* other, bool trigger, Phase phase);

  PairMap pairs_;
};

}  // namespace vm
