#pragma once
#include <functional>

namespace vm {
class Image;
class Node;
}  // namespace vm

/// Ping-pong animations: there and back, repeated while the node stays active. Each call
/// checks that the target's node is active and otherwise does nothing; each leg takes `time`
/// seconds with the tween library's default ease. Calls keep no handle: a second call on the
/// same node runs on top of the first.
class EffectTool {
 public:
  /// Anchored x +val, then -val, again while active.
  static void ppMoveAnchorPosX(vm::Node* t, float val, float time);
  /// Anchored y +val, then -val, again while active.
  static void ppMoveAnchorPosY(vm::Node* t, float val, float time);
  /// Local x +val, then -val, again while active.
  static void ppMoveX(vm::Node* t, float val, float time);
  /// Local y +val, then -val, again while active.
  static void ppMoveY(vm::Node* t, float val, float time);
  /// Uniform scale to 1 + val, then to 1 - val; again when `loop`, else `action` once.
  static void ppScale(vm::Node* t, float val, float time, bool loop,
                      std::function<void()> action = nullptr);
  /// Scale x to 1 + val, then to 1; again when `loop`.
  static void ppScaleX(vm::Node* t, float val, float time, bool loop);
  /// Scale y to 1 + val, then to 1; again when `loop`.
  static void ppScaleY(vm::Node* t, float val, float time, bool loop);
  /// Image alpha to 0, then to 1, again while active.
  static void ppFade(vm::Image* img, float time);
};
