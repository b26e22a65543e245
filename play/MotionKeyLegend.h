#pragma once
#include <set>

#include "levels/LevelMotion.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Component.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// The small strip at the bottom of the level area that tells a desktop player which key
/// stands for the phone's move in a motion level. It shows the first time each such level
/// opens in a run, for a few seconds, and never takes a press. Its template node starts
/// inactive.
class MotionKeyLegend : public vm::Component {
 public:
  /// The legend's text.
  vm::Ref<vm::Text> txt_keys;

  /// How long the legend stays before it fades, and the fade, in seconds.
  static constexpr float kShownSeconds = 6;
  static constexpr float kFadeSeconds = 0.5f;
  /// Shown for less than this, it counts as not shown.
  static constexpr float kReadSeconds = 2;

  /// Shows the legend for level `gk` if the level reads motion, the keyboard stands in for
  /// the sensor and this level has not shown it yet in this run.
  void showFor(int gk, LevelMotion use);
  /// Hides it at once (the level is left, skipped or passed).
  void hideNow();
  bool shown() const;

  void update() override;

 private:
  std::set<int> shownLevels_;
  float left_ = 0;
  int current_ = 0;
};
