#pragma once
#include <cstdint>
#include <functional>

#include "velmora/Math.h"

namespace vm {

class Node;
class Component;
class Graphic;
class CanvasGroup;
class SpriteRenderer;

/// Easing curves (Robert Penner's formulas). OutQuad is the default of every tween.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Maps linear progress `t` (0..1) through `ease`. Back and Elastic overshoot 0..1 on the way.
float easeValue(Ease ease, float t);

/// How a looping tween starts its next cycle.
enum class LoopType {
  Restart,  ///< jump back to the start value and play forwards again
  Yoyo,     ///< play backwards, then forwards, and so on
};

/// A handle to one running tween. Cheap to copy; a handle whose tween has ended (completed,
/// killed, or its target gone) reads inactive and ignores every call, so keeping one is safe.
///
/// Tweens start from the target's value at the moment they start (after their delay), so the
/// usual shape is "set the start value, then tween to the end value":
///
///   Tweens::moveAnchored(node, {0, 120}, 0.3f).ease(Ease::Linear).loops(2, LoopType::Yoyo)
///       .onComplete([] { ... });
///
/// The setters change the tween and return the handle again for chaining. Set them in the
/// same frame the tween is created (before it first advances).
class Tween {
 public:
  /// A handle to no tween (inactive).
  Tween() = default;

  /// True while the tween waits in its delay or plays.
  bool active() const;
  /// Same as active().
  explicit operator bool() const { return active(); }

  /// The easing curve (default OutQuad).
  Tween ease(Ease e) const;
  /// Seconds to wait before the first cycle; the start value is read when the wait ends.
  Tween delay(float seconds) const;
  /// Number of cycles in all (1 = play once, -1 = endless) and how each new one starts.
  /// An endless tween never completes.
  Tween loops(int count, LoopType type = LoopType::Restart) const;
  /// Advances by real time (Time::unscaledDeltaTime) instead of game time.
  Tween unscaled(bool on = true) const;
  /// The end value becomes an offset from the start value ("move by", "rotate by").
  Tween relative(bool on = true) const;
  /// Starts from `value` instead of the target's current value.
  Tween from(float value) const;
  /// Starts a position, scale or size tween from `value`.
  Tween from(Vec2 value) const;
  /// Runs once, inside a guard, when the last cycle ends normally (not when killed).
  Tween onComplete(std::function<void()> fn) const;
  /// Runs inside a guard after every change of the value.
  Tween onUpdate(std::function<void()> fn) const;
  /// The tween ends, without completing, when `owner` is destroyed; Tweens::kill(owner) and
  /// isTweening(owner) see it.
  Tween owner(Component* owner) const;
  /// Ties a generic value tween to a node: it ends with the node and Tweens::kill(node) stops it.
  Tween target(Node* node) const;

  /// Stops the tween. With `complete` the target jumps to its final value and onComplete runs;
  /// without, the value stays where it is and no callback runs.
  void kill(bool complete = false) const;

  /// The same tween (an ended one's handles stay equal to each other, not to a new tween's).
  bool operator==(const Tween&) const = default;

 private:
  friend class TweenStore;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: never refers to a tween
};

/// Starts tweens on nodes and widgets and stops them. Every duration is in seconds of game
/// time (Time::deltaTime) unless the tween is made unscaled. Tweens advance once per frame in
/// the routines phase. A tween ends without completing when its node or component is
/// destroyed (or its Ref reads null). A null target gives an inactive handle.
class Tweens {
 public:
  // --- positions (world: screen pixels for interface nodes, world units for sprites) ---
  /// World position (what setWorldPosition writes).
  static Tween move(Node* node, Vec2 worldPosition, float duration);
  /// World x only: y stays free for the code or another tween.
  static Tween moveX(Node* node, float worldX, float duration);
  /// World y only: x stays free.
  static Tween moveY(Node* node, float worldY, float duration);
  /// Local position, in the parent's space.
  static Tween moveLocal(Node* node, Vec2 localPosition, float duration);
  /// Local x only.
  static Tween moveLocalX(Node* node, float x, float duration);
  /// Local y only.
  static Tween moveLocalY(Node* node, float y, float duration);
  /// Anchored position of an interface node, in layout units.
  static Tween moveAnchored(Node* node, Vec2 anchoredPosition, float duration);
  /// Anchored x only.
  static Tween moveAnchoredX(Node* node, float x, float duration);
  /// Anchored y only.
  static Tween moveAnchoredY(Node* node, float y, float duration);

  // --- scale, rotation, size ---
  /// Local scale, the same factor on both axes (1 = natural size).
  static Tween scale(Node* node, float uniform, float duration);
  /// Local scale per axis.
  static Tween scale(Node* node, Vec2 scale, float duration);
  /// Local x scale only.
  static Tween scaleX(Node* node, float x, float duration);
  /// Local y scale only.
  static Tween scaleY(Node* node, float y, float duration);
  /// Local rotation in degrees, taken literally: 0 to 720 turns twice, 350 to 10 turns back
  /// 340 degrees. relative() (or rotateBy) turns by the amount from wherever the node is.
  static Tween rotate(Node* node, float degrees, float duration);
  /// Turns by `degrees` (counter-clockwise when positive) from the node's rotation.
  static Tween rotateBy(Node* node, float degrees, float duration);
  /// The rect's sizeDelta (its size when the anchors coincide), in layout units.
  static Tween size(Node* node, Vec2 sizeDelta, float duration);

  // --- opacity ---
  /// Alpha of an Image or Text (Graphic::color.a).
  static Tween fade(Graphic* graphic, float alpha, float duration);
  /// Alpha of a fade group (CanvasGroup::alpha).
  static Tween fade(CanvasGroup* group, float alpha, float duration);
  /// The material alpha of a world sprite (SpriteRenderer::color.a).
  static Tween fade(SpriteRenderer* sprite, float alpha, float duration);

  /// Any other float: calls `setter` with the eased value from `from` to `to` every frame.
  /// Tie it to a node or component with target() or owner() so it ends with them.
  static Tween value(float from, float to, float duration, std::function<void(float)> setter);

  // --- stopping ---
  /// Stops every tween of `node` (its own and those of its components). Without `complete`
  /// no completion callback runs. Returns how many tweens were stopped.
  static int kill(Node* node, bool complete = false);
  /// Stops every tween that animates `component` or is owned by it.
  static int kill(Component* component, bool complete = false);
  /// Stops every tween.
  static int killAll(bool complete = false);
  /// Whether a tween of `node` (or of one of its components) is active.
  static bool isTweening(const Node* node);
  /// Whether a tween animates `component` or is owned by it.
  static bool isTweening(const Component* component);
  /// Number of active tweens.
  static int activeCount();
};

}  // namespace vm
