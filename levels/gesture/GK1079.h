#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1079: bedtime comes when the candle has burnt down. Left alone it takes fifteen
/// seconds; a touch makes it burn out two seconds later. While the finger is on it the flame
/// blazes (the flame's child "blaze") and the melted wax runs onto the plate ("melt" beside
/// the wax), so the player sees why it goes so fast.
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
  /// The finger is off: the flame calms down. The countdown goes on as it is.
  void endDragYun();
  void update() override;

  /// Seconds the candle burns when left alone, and after a touch.
  static constexpr float kBurnSeconds = 15;
  static constexpr float kTouchedSeconds = 2;
  /// The wax's full length and width (layout units).
  static constexpr float kLength = 164;
  static constexpr float kWidth = 111;
  /// Seconds the blaze takes to flare up and the wax to run down.
  static constexpr float kFlareSeconds = 0.2f;
  static constexpr float kMeltSeconds = 0.5f;

 private:
  void layOut();
  /// Shows or calms the blazing flame; the first blaze also melts wax onto the plate.
  void blaze(bool on);

  float time = kBurnSeconds;
  bool isStart = true;
};
