#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1037: the car needs 5 s to the finish but the countdown gives it 3; tap the countdown
/// to break it and the car gets there.
class GK1037 : public LevelScript {
 public:
  /// The result mark.
  vm::Ref<vm::Image> img_cuo;
  /// The countdown; its child "Text" shows the seconds left.
  vm::Ref<GameButton> btn_time;
  /// The car; a tap starts it.
  vm::Ref<GameButton> img_che;

  /// Seconds gathered towards the next tick.
  float ltime = 0;
  /// Seconds left on the countdown.
  int mtime = 3;
  /// The countdown is broken.
  bool isPo = false;
  /// The car is under way.
  bool isStart = false;
  /// Time ran out; the level waits for its reset.
  bool isOut = false;

  void initData() override;
  void update() override;

  /// Where the car starts and where it arrives (anchored x), and how long it takes.
  static constexpr vm::Vec2 kCarStart{-277, -8};
  static constexpr float kCarEndX = 277;
  static constexpr float kCarSeconds = 5;
  /// Seconds from a time-out to the start state.
  static constexpr float kResetSeconds = 1;

 private:
  void startCar();
  void breakClock();
  void showTime();
  void timeOut();
  void reset();
};
