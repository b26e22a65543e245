#pragma once
#include <string>

#include "velmora/ColliderEvents.h"
#include "velmora/Component.h"
#include "velmora/Event.h"

/// Turns the 2D trigger notifications of its node into one template event with three
/// arguments: the other collider, this node and the phase word "enter", "stay" or "exit".
/// Bound level methods take (vm::Collider2D*, vm::Node*, std::string). Template form:
///   {"type": "BodyTrigger", "onTrigger": [{"target": "", "type": "GK1070", "method":
///   "pengzhuang"}]}
/// A trigger pair needs a moving body on one side (docs/physics.md): give dragged pieces a
/// kinematic Rigidbody2D.
class BodyTrigger : public vm::Component, public vm::ITriggerHandler {
 public:
  /// Arguments: other collider (Component*), own node (Node*), phase (string).
  using OnTrigger = vm::Event;

  OnTrigger onTrigger;

  /// The phase words the event carries.
  static constexpr const char* kEnter = "enter";
  static constexpr const char* kStay = "stay";
  static constexpr const char* kExit = "exit";

 private:
  // Private overrides: only the physics world calls them, through ITriggerHandler.
  void onTriggerEnter2D(vm::Collider2D* other) override;
  void onTriggerStay2D(vm::Collider2D* other) override;
  void onTriggerExit2D(vm::Collider2D* other) override;
  void raise(vm::Collider2D* other, const char* phase);
};
