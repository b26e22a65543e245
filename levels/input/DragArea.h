#pragma once
#include "velmora/ColliderEvents.h"
#include "velmora/Component.h"
#include "velmora/Event.h"

/// Turns the collider pointer notifications of its node into template events: a press on the
/// node's collider, every frame the press is held (moved or not) and the release, wherever
/// it happens. Template form:
///   {"type": "DragArea", "downEvent": [...], "dragEvent": [...], "upEvent": [...]}
/// The node needs a collider (BoxCollider2D or CircleCollider2D) to catch the finger.
class DragArea : public vm::Component, public vm::IColliderPointerHandler {
 public:
  /// No arguments: the pointer went down on the collider.
  using DownEvent = vm::Event;
  /// No arguments: the press was released.
  using UpEvent = vm::Event;
  /// No arguments: the press is still held (raised every frame).
  using DragEvent = vm::Event;

  DownEvent downEvent;
  UpEvent upEvent;
  DragEvent dragEvent;

  /// Raises downEvent.
  void onMouseDown() override;
  /// Raises dragEvent.
  void onMouseDrag() override;
  /// Raises upEvent.
  void onMouseUp() override;
};
