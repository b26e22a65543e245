#pragma once
#include <functional>
#include <string>

#include "velmora/Animator.h"
#include "velmora/Component.h"
#include "velmora/Object.h"

/// Sits next to the Animator of an animated unit and gives its owner a narrow interface: fire
/// and reset triggers, pause and resume, and hear when an attack or a death has finished. The
/// attack and death clips report their ends through their onEnd events, bound in the unit's
/// template to onAttackComplete and onDeadComplete.
class BaseController : public vm::Component {
 public:
  /// Names of the two end notifications.
  static constexpr const char* Attack_Complete = "Attack_Complete";
  static constexpr const char* Dead_Complete = "Dead_Complete";

  /// The animator on the same node (found on creation).
  vm::Ref<vm::Animator> controller;
  /// The trigger set last; empty when none.
  std::string trigger;
  /// The owner's callback, given the notification's name.
  std::function<void(const std::string&)> action;

  void awake() override;

  /// Fires the trigger `name` and remembers it.
  void SetTrigger(const std::string& name);
  /// Resets the trigger `name`; the remembered one stays.
  void ResetTrigger(const std::string& name);
  /// The trigger set last.
  std::string getTrigger() const;
  /// Stores the owner's callback, replacing any earlier one.
  void onController(std::function<void(const std::string&)> callback);
  /// The attack clip's end: tells the owner "Attack_Complete".
  void onAttackComplete();
  /// The death clip's end: tells the owner "Dead_Complete".
  void onDeadComplete();
  /// Animator speed 1.
  void play();
  /// Animator speed 0.
  void stop();
  /// True when the animator's speed is exactly 1.
  bool isPlay() const;

 private:
  void tell(const char* what) const;
};
