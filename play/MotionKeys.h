#pragma once
#include <string>

#include "levels/LevelMotion.h"

/// What a desktop player is told about the keys that stand in for the phone's moves: the
/// legend a motion level shows and the line the hint dialog adds. Empty where the level reads
/// no motion or a real sensor moves the phone.
class MotionKeys {
 public:
  /// True while the keyboard, not a sensor or a script, moves the phone.
  static bool keysStandIn();
  /// "电脑上：按 S 键 = 摇一摇手机" and the like; "" for a touch level.
  static std::string legend(LevelMotion use);
  /// The hint dialog's added line, "电脑上按 S 键代替摇一摇手机。"; "" for a touch level.
  static std::string hintLine(LevelMotion use);
};
