#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "velmora/Object.h"

namespace vm {

class Node;
struct TypeInfo;

/// Behaviour attached to a node. Hook order for one component: awake (once, when its node is
/// first live and active), onEnable, start (once, before its first update), then every frame
/// update and lateUpdate; onDisable when it or its node goes inactive; onDestroy last.
///
/// "Live" means the node hangs under Engine::root() and is active in the hierarchy. Every hook
/// runs on the main thread inside a guard: an exception ends that hook, goes to the log with
/// the type, hook and node path, and the frame goes on. Components tick in tree order (a
/// node's components in the order added, then its children's), each frame in this order:
/// input, fixed physics steps, update, routines and tweens, lateUpdate, render, deferred
/// destruction (see Engine::step).
class Component : public Object {
 public:
  /// Cancels the component's routines; the lifecycle hooks have run before (Node::destroy).
  ~Component() override;

  /// The node it is attached to (set by addComponent; it never moves to another node).
  Node* node() const { return node_; }
  /// False stops update/lateUpdate (and rendering for widgets); hooks follow the change.
  bool enabled() const { return enabled_; }
  /// Enables or disables it; on a live node this runs onEnable (and awake, if it never ran)
  /// or onDisable at once.
  void setEnabled(bool enabled);
  /// Enabled and its node active in hierarchy.
  bool isActiveAndEnabled() const;

  /// The registered type (set by the registry's factory; null for unregistered classes).
  const TypeInfo* typeInfo() const { return typeInfo_; }
  /// The registered type name, or "" for unregistered classes.
  std::string_view typeName() const;

  /// Once, when the component first is on a live node: at addComponent (or a template copy
  /// entering the scene) or when its node is activated later; also for a disabled component.
  /// Template fields are set and references resolved before it runs.
  virtual void awake() {}
  /// Each time it becomes enabled on a live node (after awake; again after every onDisable).
  virtual void onEnable() {}
  /// Once, in the first update (or lateUpdate) pass it takes part in, right before that
  /// update: every component added in the same frame has had its awake by then.
  virtual void start() {}
  /// Every frame while it is enabled on a live node and its node is not queued for
  /// destruction, after input and physics, before routines and tweens.
  virtual void update() {}
  /// Every frame after all updates, routines and tweens (follow what moved this frame).
  virtual void lateUpdate() {}
  /// When it stops being enabled on a live node: disabled, its node (or an ancestor)
  /// deactivated or detached, or destroyed. Only after a matching onEnable.
  virtual void onDisable() {}
  /// Once, at the end of the frame its node's destroy() was called in (after onDisable),
  /// and only if awake ran. Routines are cancelled; other objects' weak refs read null after.
  virtual void onDestroy() {}
  /// On every component in the scene (active or not) when the app goes to the background
  /// (`paused` true: a minimised window, a phone's home key) and when it comes back (false).
  virtual void onApplicationPause(bool /*paused*/) {}

  // --- routines owned by this component: cancelled without running when it is destroyed or
  // its node is deactivated; they run in the frame's routines phase, and skip frames in
  // which it is disabled ---
  /// Calls `fn` once after `seconds` of game time (or real time when `unscaled`). Returns an id.
  int delayCall(float seconds, std::function<void()> fn, bool unscaled = false);
  /// Calls the registered method `method` after `seconds` of game time.
  void invoke(std::string_view method, float seconds);
  /// Calls the registered method after `delay`, then every `repeat` seconds.
  void invokeRepeating(std::string_view method, float delay, float repeat);
  /// Whether an invoke of `method` is still waiting.
  bool isInvoking(std::string_view method) const;
  /// Cancels every waiting invoke of `method`.
  void cancelInvoke(std::string_view method);
  /// Runs `step(dt)` once per frame until it returns true. Returns an id.
  int startRoutine(std::function<bool(float dt)> step);
  /// Cancels the routine or delayed call `id` of this component (others' ids do nothing).
  void stopRoutine(int id);
  /// Cancels every routine, delayed call and invoke of this component.
  void stopAllRoutines();

 private:
  friend class SceneAccess;
  friend class TypeRegistry;
  Node* node_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
};

}  // namespace vm
