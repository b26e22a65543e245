#pragma once
#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1045: three equal cars, and car 3 must win. A rocket strapped onto car 3 makes it
/// twice as fast; without it the race ends in a tie and the cars line up again.
class GK1045 : public LevelScript {
 public:
  vm::Ref<vm::Image> img_che1;
  vm::Ref<vm::Image> img_che2;
  /// The car that must win; a drop onto it changes it.
  vm::Ref<vm::Image> img_che3;
  /// The race's result: a tick for a win, a cross for anything else.
  vm::Ref<vm::Image> img_cuo;
  /// Starts a race.
  vm::Ref<AudioButton> btn_start;

  void initData() override;
  /// A drop within ±80, ±45 of the third car changes it.
  void endDragYun(vm::Node* tran);

  static constexpr DragRules::Box kOnCar = DragRules::Box::around(80, 45);
  /// Where every car drives to (anchored x) and how long it takes.
  static constexpr float kFinishX = 250;
  static constexpr float kRaceSeconds = 2;
  static constexpr float kFastSeconds = 1;
  /// How long a lost race's cross shows before the cars line up again.
  static constexpr float kResetSeconds = 1;
  /// The start line (anchored), car 1 to 3.
  static constexpr vm::Vec2 kStart[3] = {{-217, 38}, {-217, -76}, {-217, -196}};

 private:
  void startRace();
  void thirdCarArrived();
  void lineUp();
  /// The third car has been changed.
  bool isBian = false;
  /// A race is running (or its lost result is showing).
  bool isStart = false;
};
