#include "levels/gesture/SwipeLevel.h"

#include "levels/input/DragRules.h"
#include "velmora/Input.h"
#include "velmora/Time.h"
#include "velmora/Tween.h"

void SwipeLevel::initData() {
  if (row_.pass != SwipeRow::Pass::OnTap) return;
  GameButton* succ = btn_succ.get();
  if (!succ) return;
  DragRules::setChildMark(succ->node(), false);
  onClick(succ, [this] { showSuccess(); });
}

void SwipeLevel::huadongBegin() {
  beganTime = vm::Time::timeSinceLevelLoad() * 1000;
  startPos = vm::Vec3(vm::Input::mousePosition());
}

void SwipeLevel::huadongEnd() {
  float dx = vm::Input::mousePosition().x - startPos.x;
  float millis = vm::Time::timeSinceLevelLoad() * 1000 - beganTime;
  // Both limits are strict: exactly 300 pixels or exactly 500 ms is no flick.
  if (dx < -kMinPixels && millis < kMaxMillis) turnPage();
}

void SwipeLevel::turnPage() {
  if (vm::Node* first = tran1.get()) vm::Tweens::moveLocalX(first, kPageOutX, kSlideSeconds);
  vm::Node* second = tran2.get();
  if (!second) return;
  vm::Tween in = vm::Tweens::moveLocalX(second, kPageInX, kSlideSeconds);
  // The tween ends with the level copy, so a destroyed level never posts.
  if (row_.pass == SwipeRow::Pass::OnArrival) in.onComplete(whileAlive([this] { showSuccess(); }));
}

void SwipeLevel::showSuccess() {
  if (GameButton* succ = btn_succ.get()) DragRules::setChildMark(succ->node(), true);
  postSuccess();
}
