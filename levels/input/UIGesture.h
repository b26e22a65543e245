#pragma once
#include <string>

#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/Math.h"
#include "velmora/PointerEvents.h"

/// Recognises a quick horizontal flick between a press on its node and the release: more
/// than 200 screen pixels sideways in less than 0.2 s gives "left" or "right", anything else
/// "". Every release raises gestureEvent with that word. The thresholds are raw pixels and
/// seconds, whatever the screen size. Template form:
///   {"type": "UIGesture", "isHorizontal": true, "gestureEvent": [...]}
class UIGesture : public vm::Component,
                  public vm::IPointerDownHandler,
                  public vm::IPointerUpHandler {
 public:
  /// Argument: the direction word (string).
  using GestureEvent = vm::Event;

  /// Horizontal flicks are recognised only while this is true (vertical ones never are).
  bool isHorizontal = true;
  GestureEvent gestureEvent;
  /// Time of the last press (seconds since start).
  float movetime = 0;
  /// Pointer position at the last press (screen pixels, z 0).
  vm::Vec3 startP;
  /// Direction of the last gesture: "left", "right" or "".
  std::string dirt;

  /// A flick must travel more than this many pixels sideways...
  static constexpr float kMinDistance = 200;
  /// ...in less than this many seconds.
  static constexpr float kMaxSeconds = 0.2f;

  /// Records the press time and position.
  void onPointerDown(vm::PointerEventData& eventData) override;
  /// Works out dirt and raises gestureEvent.
  void onPointerUp(vm::PointerEventData& eventData) override;

  // The handlers without event data (they read the pointer), for template bindings.
  /// Bindable as "OnPointerDown".
  void OnPointerDown();
  /// Bindable as "OnPointerUp".
  void OnPointerUp();
  /// Raises gestureEvent with the current dirt; bindable as "OnGesture".
  void OnGesture();
};
