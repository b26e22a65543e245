#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Math.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/TypeRegistry.h"

/// What sets one swipe level apart: how it is solved once the second page is in.
struct SwipeRow {
  enum class Pass {
    OnTap,      ///< a click on btn_succ (on the second page) shows its mark and solves
    OnArrival,  ///< the second page's arrival shows btn_succ's mark and solves
  };
  Pass pass = Pass::OnTap;
};

/// The one implementation of the swipe levels: a quick flick to the left (more than 300
/// pixels in less than 500 ms, both strict, raw screen pixels) slides the first page out to
/// the left and the second one in. The template binds a drag component's press to
/// huadongBegin and its release to huadongEnd, and places tran2 out of view on the right.
/// A level is a subclass GK<id> that passes its SwipeRow and registers with describe().
class SwipeLevel : public LevelScript {
 public:
  /// The first page, slid out to local x -750.
  vm::Ref<vm::Node> tran1;
  /// The second page, slid in to local x 0.
  vm::Ref<vm::Node> tran2;
  /// The thing to find on the second page; its child "Image" is the mark.
  vm::Ref<GameButton> btn_succ;

  void initData() override;
  /// The finger went down: remembers when (ms since the level loaded) and where (pixels).
  void huadongBegin();
  /// The finger came up: a counted flick turns the page.
  void huadongEnd();

  /// A flick counts when it goes more than this far left (pixels)…
  static constexpr float kMinPixels = 300;
  /// …in less than this (milliseconds).
  static constexpr float kMaxMillis = 500;
  /// Where the pages slide to (local x) and how long it takes.
  static constexpr float kPageOutX = -750;
  static constexpr float kPageInX = 0;
  static constexpr float kSlideSeconds = 0.3f;

  template <class T>
  static void describe(vm::TypeBuilder<T>& t);

 protected:
  explicit SwipeLevel(const SwipeRow& row) : row_(row) {}

 private:
  void turnPage();
  void showSuccess();

  const SwipeRow& row_;
  float beganTime = 0;
  vm::Vec3 startPos;
};

template <class T>
void SwipeLevel::describe(vm::TypeBuilder<T>& t) {
  t.base("LevelScript");
  t.field("tran1", &SwipeLevel::tran1);
  t.field("tran2", &SwipeLevel::tran2);
  t.field("btn_succ", &SwipeLevel::btn_succ);
  t.method("huadongBegin", &SwipeLevel::huadongBegin);
  t.method("huadongEnd", &SwipeLevel::huadongEnd);
}
