#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1079: bedtime comes when the candle has burnt down. Left alone it takes fifteen
/// seconds; a touch makes it burn out two seconds later.
class GK1079 : public LevelScript {
 public:
  /// The tick.
  vm::Ref<vm::Image> img_cuo;
  /// The flame, riding on the top of the candle; it goes out at the end.
  vm::Ref<vm::Image> img_huo;
  /// The candle's top (wick and melted wax), riding down with it.
  vm::Ref<vm::Image> img_tou;
  /// The wax that shrinks, its bottom edge fixed.
  vm::Ref<vm::Image> img_body;

  void initData() override;
  /// A touch leaves two seconds: the candle jumps to its length two seconds before the end.
  void startDragYun();
  void update() override;

  /// Seconds the candle burns when left alone, and after a touch.
  static constexpr float kBurnSeconds = 15;
  static constexpr float kTouchedSeconds = 2;
  /// The wax's full length and width (layout units).
  static constexpr float kLength = 164;
  static constexpr float kWidth = 111;

 private:
  void layOut();

  float time = kBurnSeconds;
  bool isStart = true;
};
