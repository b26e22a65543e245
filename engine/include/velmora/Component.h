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
class Component : public Object {
 public:
  ~Component() override;

  Node* node() const { return node_; }
  /// False stops update/lateUpdate (and rendering for widgets); hooks follow the change.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled and its node active in hierarchy.
  bool isActiveAndEnabled() const;

  /// The registered type (set by the registry's factory; null for unregistered classes).
  const TypeInfo* typeInfo() const { return typeInfo_; }
  /// The registered type name, or "" for unregistered classes.
  std::string_view typeName() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}

  // --- routines owned by this component: cancelled without running when it is destroyed or
  // its node is deactivated ---
  /// Calls `fn` once after `seconds` of game time (or real time when `unscaled`). Returns an id.
  int delayCall(float seconds, std::function<void()> fn, bool unscaled = false);
  /// Calls the registered method `method` after `seconds` of game time.
  void invoke(std::string_view method, float seconds);
  /// Calls the registered method after `delay`, then every `repeat` seconds.
  void invokeRepeating(std::string_view method, float delay, float repeat);
  bool isInvoking(std::string_view method) const;
  void cancelInvoke(std::string_view method);
  /// Runs `step(dt)` once per frame until it returns true. Returns an id.
  int startRoutine(std::function<bool(float dt)> step);
  void stopRoutine(int id);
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
