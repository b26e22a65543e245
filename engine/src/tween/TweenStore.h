#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "velmora/Math.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/Tween.h"

namespace vm {

/// What a tween writes.
enum class TweenProperty : uint8_t {
  WorldPosition,
  WorldX,
  WorldY,
  LocalPosition,
  LocalX,
  LocalY,
  AnchoredPosition,
  AnchoredX,
  AnchoredY,
  Scale,
  ScaleX,
  ScaleY,
  Rotation,
  SizeDelta,
  Field,  ///< a float member of the target component (alphas)
  Value,  ///< the generic setter
};

/// One tween's state. Single-axis properties keep their value in x.
struct TweenData {
  enum class State : uint8_t { Free, Waiting, Playing, Dead };

  uint32_t generation = 0;
  State state = State::Free;
  TweenProperty property = TweenProperty::Value;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  bool hasFrom = false;
  int loops = 1;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // since creation, delay included
  Vec2 start, end, from;

  // Raw pointers are compared only (kill by target, node destruction) or used after the
  // matching Ref has been read non-null in the same frame.
  Ref<Node> node;
  Node* nodeRaw = nullptr;  // the animated node, or the node of the animated component
  Ref<Component> component;
  Component* componentRaw = nullptr;
  Ref<Component> owner;
  Component* ownerRaw = nullptr;
  Node* ownerNode = nullptr;
  float* field = nullptr;

  std::function<void(float)> setter;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  bool live() const { return state == State::Waiting || state == State::Playing; }
};

/// Storage and advance of every tween. Slots live in a deque so callbacks that start tweens
/// never move the one running; dead slots are recycled after the advance that follows.
class TweenStore {
 public:
  static TweenStore& instance();

  Tween create(TweenProperty property, Node* node, Component* component, float* field, Vec2 end,
               float duration);
  /// The live tween behind a handle, or nullptr.
  TweenData* resolve(const Tween& handle);
  /// Ends a live tween; with `complete` it jumps to its final value and runs onComplete.
  void finish(TweenData& t, bool complete);
  /// Ends every live tween that `match` accepts; returns how many.
  template <class Match>
  int finishMatching(Match&& match, bool complete) {
    int count = 0;
    // Completion callbacks may start tweens (appended past `n`) or end others.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
      TweenData& t = slots_[running_[i]];
      if (!t.live() || !match(t)) continue;
      finish(t, complete);
      ++count;
    }
    return count;
  }
  template <class F>
  void forEachLive(F&& f) const {
    for (uint32_t index : running_)
      if (slots_[index].live()) f(slots_[index]);
  }
  /// Advances every tween by one frame.
  void advance(float dt, float unscaledDt);
  /// Drops every tween (engine start).
  void clear();
  int activeCount() const;
  /// Slots ever allocated (to show that storage is reused).
  size_t capacity() const { return slots_.size(); }

 private:
  void begin(TweenData& t);
  bool targetAlive(TweenData& t) const;
  Vec2 read(const TweenData& t) const;
  void write(TweenData& t, Vec2 v);
  /// Writes `v` and runs onUpdate; false when the callback ended the tween.
  bool show(TweenData& t, Vec2 v);
  Vec2 finalValue(const TweenData& t) const;
  void drop(TweenData& t);
  void recycle();

  std::deque<TweenData> slots_;
  std::vector<uint32_t> running_;  // creation order, which is also update order
  std::vector<uint32_t> free_;
  uint32_t nextGeneration_ = 1;
  bool anyDead_ = false;
};

}  // namespace vm
