#pragma once
#include <string>
#include <vector>

#include "velmora/AnimatorClip.h"
#include "velmora/Component.h"
#include "velmora/Object.h"

namespace vm {

/// A small state machine of clips (docs/animator.md). One clip plays at a time, advanced by
/// game time × speed every frame. Setting a trigger starts the clip that listens for it at the
/// next frame; a trigger no clip listens for stays set until it is reset. At the end of a clip
/// its onEnd event runs, then the clip loops, goes on to its `next` clip or holds.
class Animator : public Component {
 public:
  /// The clips this animator can play.
  std::vector<Ref<AnimatorClip>> clips;
  /// The clip played from the first frame; empty: the first clip.
  std::string defaultClip;
  /// Playback rate: 1 normal, 0 paused.
  float speed = 1;

  /// Plays `defaultClip`, or the first clip when that is empty or unknown.
  void start() override;
  /// Every frame: the first set trigger a clip listens for starts that clip (and is used up);
  /// otherwise the current clip advances and, at its end, loops, goes on or holds.
  void update() override;

  /// Sets the trigger `name`; the clip listening for it starts at the next frame.
  void setTrigger(const std::string& name);
  /// Clears the trigger `name` if it is set and not yet used.
  void resetTrigger(const std::string& name);
  /// True while the trigger is set and not yet used.
  bool isTriggerSet(const std::string& name) const;
  /// Starts the clip `name` from its beginning; false when there is none.
  bool play(const std::string& name);
  /// The clip playing (or holding its last frame); empty before the first.
  std::string currentClip() const;
  /// Seconds into the current clip.
  float clipTime() const { return time_; }
  /// True when the current clip has ended and holds (no loop, no next clip).
  bool holding() const { return holding_; }

  /// The clip of that name among `clips`, or null.
  AnimatorClip* findClip(const std::string& name) const;

 private:
  void show(float t) const;
  void endClip(AnimatorClip& clip);

  std::vector<std::string> triggers_;
  Ref<AnimatorClip> current_;
  float time_ = 0;
  bool holding_ = false;
};

}  // namespace vm
