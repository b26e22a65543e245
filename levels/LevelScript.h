#pragma once
#include <functional>
#include <string>

#include "levels/LevelMotion.h"
#include "velmora/Component.h"

class GameManager;
class LevelHost;

namespace vm {
class Button;
class Node;
}  // namespace vm

/// The shape every level script shares: it takes the game state on creation, puts its
/// template into the start state in initData() before the first frame, and reports a solved
/// puzzle with postSuccess(). Each level is its own registered class GK<id> deriving from
/// this one (`t.base("LevelScript")`) and carried by its template "prefab/scene/gk/GK<id>".
/// Levels hold nothing outside their template and subscribe to no bus event, so destroying
/// the template copy ends everything a level started.
class LevelScript : public vm::Component {
 public:
  /// The single game state, taken on creation. No level reads or changes it.
  GameManager* gameManager = nullptr;

  /// Takes gameManager.
  void awake() final;
  /// Runs initData() once, before the first frame.
  void start() final;

  /// Puts the template into its start state and adds the button handlers (once).
  virtual void initData() {}
  /// What the level reads from the motion sensor (a touch-only level: nothing).
  virtual LevelMotion motionUse() const { return LevelMotion::None; }

  /// Posts "tan_guo" (no data) on the event bus. Put up the success state first.
  void postSuccess();

  /// The pointer-follow rule: `tran`'s world position becomes the pointer's screen position.
  /// Levels that carry it register it as their "moveDragYun".
  void moveDragYun(vm::Node* tran);
  /// A bound drag call that has no body in a level ("startDragYun()", "endDragYun()").
  void ignoreDrag() {}

  /// The screen around the level (the nearest LevelHost among the copy's parents); null when
  /// the level is played on its own.
  LevelHost* host() const;

  /// The level id taken from the registered type name "GK<id>"; 0 for other names.
  int levelId() const;
  /// The load path of one of this level's own pictures: "img/res/gk/<id>/<name>".
  std::string picturePath(const std::string& name) const;

  /// Adds `handler` to the button's clicks (the level's handlers are never removed). It runs
  /// only while this script lives, so it may capture `this`.
  void onClick(vm::Button* button, std::function<void()> handler);
  /// TimerDelay.DelayToInvoke on this script: runs `action` once after `seconds` of game time
  /// unless the level is destroyed first. Returns the routine id.
  int delayToInvoke(std::function<void()> action, float seconds);
  /// `fn` behind a weak reference to this script: it does nothing once the script is gone.
  /// Every other callback that captures `this` (a tween's completion, a button's own tap
  /// handler) goes through it, since its holder may outlive the level.
  std::function<void()> whileAlive(std::function<void()> fn);
};
