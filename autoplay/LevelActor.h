#pragma once
#include <string>

#include "autoplay/Actor.h"

namespace autoplay {

/// An Actor's view of one level: template fields are named as the level names them, so
/// `LevelActor gk(actor, 1063); gk.tap("btn_ok")` taps "field:GK1063.btn_ok" and
/// `gk.tap("btnAry[2]")` a key. Targets that say what they are ("@name", "path:…",
/// "field:…") pass unchanged, so a solver may mix both.
class LevelActor {
 public:
  LevelActor(Actor& actor, int levelId) : actor(actor), levelId(levelId) {}

  /// The script runner's target for `name`: "field:GK<id>.<name>" for a plain field name.
  std::string target(const std::string& name) const;

  vm::Node* find(const std::string& name) const { return actor.find(target(name)); }
  vm::Node* tryFind(const std::string& name) const { return actor.tryFind(target(name)); }
  bool visible(const std::string& name) const { return actor.visible(target(name)); }
  vm::Vec2 point(const std::string& name) const { return actor.point(target(name)); }
  vm::Vec2 pointIn(const std::string& name, vm::Vec2 fraction) const {
    return actor.pointIn(target(name), fraction);
  }
  vm::Rect rect(const std::string& name) const { return actor.rect(target(name)); }

  void tap(const std::string& name) { actor.tap(target(name)); }
  void press(const std::string& name) { actor.press(target(name)); }
  void drag(const std::string& from, vm::Vec2 to, float seconds = 0.3f) {
    actor.drag(target(from), to, seconds);
  }
  void drag(const std::string& from, const std::string& to, float seconds = 0.3f) {
    actor.drag(target(from), target(to), seconds);
  }
  /// The point `layout` units (level-area layout units, y up) away from the centre of the
  /// named target; the level copy's on-screen width gives the scale.
  vm::Vec2 besides(const std::string& name, vm::Vec2 layout) const;
  /// The text the named field's node (or its first child with a Text) shows; throws
  /// SolverError when it shows none.
  std::string text(const std::string& name) const;

  /// The actor doing the looking and touching.
  Actor& actor;
  /// The level whose fields plain names mean.
  int levelId;
};

}  // namespace autoplay
