#pragma once
#include <functional>

#include "velmora/Component.h"
#include "velmora/Object.h"
#include "velmora/PointerEvents.h"

namespace vm {
class Button;
}

/// Press-and-hold next to a Button on the same node: a release before 0.5 s is a tap; a hold
/// of 0.5 s is a long tap, after which the repeat action runs every `repeatTime` seconds (about
/// ten times a second unless the template says otherwise).
class LongTapButton : public vm::Component,
                      public vm::IPointerDownHandler,
                      public vm::IPointerUpHandler,
                      public vm::IPointerExitHandler {
 public:
  std::function<void()> longTapAction;
  std::function<void()> tapAction;
  std::function<void()> longAlwaysAction;
  /// The button on the same node.
  vm::Ref<vm::Button> btn;
  /// Id of the running hold timer (a routine of this component), 0 when none.
  int iEnumerator = 0;
  bool isDown = false;
  bool isLongTap = false;
  /// Seconds since the last repeat; keeps its remainder between holds.
  float timeCount = 0;
  /// Seconds between repeats; a template may set it (a level whose piece must walk far). At
  /// most one repeat a frame, whatever it says.
  float repeatTime = 0.1f;

  void setOnTap(std::function<void()> action);
  void setOnLongTap(std::function<void()> action);
  void setOnLongAlwaysTap(std::function<void()> action);

  void awake() override;
  /// Runs the repeat action while a long tap is held.
  void update() override;
  void onPointerDown(vm::PointerEventData& eventData) override;
  void onPointerUp(vm::PointerEventData& eventData) override;
  void onPointerExit(vm::PointerEventData& eventData) override;

  /// Seconds a press must last to become a long tap.
  static constexpr float holdTime = 0.5f;

 private:
  void stopTimer();
};
