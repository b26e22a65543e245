#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1031: the bridge is broken in the middle; the car gets across only while a finger
/// holds the bridge up. A tap starts the car; letting go while it is on the broken stretch
/// drops it, and a second later everything is back at the start.
class GK1031 : public LevelScript {
 public:
  /// The result mark, hidden by its colour's alpha.
  vm::Ref<vm::Image> img_cuo;
  /// The car.
  vm::Ref<GameButton> btn_che;
  /// The two halves of the bridge, which tilt when the car falls.
  vm::Ref<vm::Image> img_q1;
  vm::Ref<vm::Image> img_q2;

  /// The car is under way.
  bool isK = false;
  /// A finger holds the node bound to onDown() and onUp().
  bool isDown = false;
  /// The car fell; the level waits for its reset.
  bool isCrash = false;

  void initData() override;
  void update() override;
  /// The finger goes down on the bound node.
  void onDown() { isDown = true; }
  /// The finger leaves it.
  void onUp() { isDown = false; }

  /// Where the car starts, where it arrives (anchored x) and how long the crossing takes.
  static constexpr vm::Vec2 kCarStart{-235, 121};
  static constexpr float kCarEndX = 235;
  static constexpr float kCarSeconds = 3;
  /// The stretch that needs the finger (anchored x of the car, inclusive).
  static constexpr float kStretch = 130;
  /// Where a falling car ends up.
  static constexpr vm::Vec2 kFallTo{-4, 63};

 private:
  void startCar();
  void crash();
  void reset();
  void setMark(const char* sprite, float alpha);
};
