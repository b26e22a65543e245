#pragma once
#include <string>
#include <vector>

#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/Sprite.h"

namespace vm {

/// One clip of an Animator: how long it lasts, the trigger that starts it, its frames (shown
/// evenly across its length on the node's SpriteRenderer or Image), whether it loops, the clip
/// that follows it, and the event raised each time it reaches its end. Put clips on the
/// animator's node or below it and list them in Animator::clips (docs/animator.md).
class AnimatorClip : public Component {
 public:
  /// The clip's name (what Animator::play and currentClip use).
  std::string clipName;
  /// Length in seconds at speed 1; at least one frame's time.
  float length = 1;
  /// The trigger that starts this clip from any other; empty: none does.
  std::string trigger;
  /// Starts again at its end (a looping clip still raises onEnd at every end).
  bool loop = false;
  /// The clip played after this one ends (when not looping); empty: it holds its last frame.
  std::string next;
  /// Pictures shown one after another across the length; empty: the clip shows nothing.
  std::vector<Sprite> frames;
  /// Raised at every end of the clip, before what follows starts: the animation event that
  /// calls bound methods (e.g. BaseController.onAttackComplete).
  Event onEnd;
};

}  // namespace vm
