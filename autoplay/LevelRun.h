#pragma once
#include <functional>
#include <string>

namespace autoplay {

class Actor;

/// How one level's autoplay ended.
struct LevelResult {
  enum class Status { Passed, Failed, Missing };
  Status status = Status::Missing;
  /// Frames from the solver's start to the first "tan_guo" (passed), or all it ran.
  int frames = 0;
  /// Why it failed or is missing; empty when passed.
  std::string reason;

  /// "1001 passed in 42 frames", "1001 failed in 120 frames: …", "1001 missing in 0 frames: …".
  std::string line(int levelId) const;
};

/// Runs the solver of `levelId` against what is on the screen now and watches the event bus
/// for "tan_guo", the same signal the level screen answers. Passed when it is posted while
/// the solver plays or within `settleSeconds` after the solver is done. Missing when no
/// solver is registered; the caller checks that the level itself exists. `onSolved` runs once
/// right after the frame that posted (that frame is drawn: a screenshot shows it).
LevelResult runSolver(int levelId, Actor& actor, float settleSeconds = 2.0f,
                      const std::function<void()>& onSolved = {});

}  // namespace autoplay
