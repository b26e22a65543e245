/*
 * Checks that buttons are tapped in the order of btnAry. onTap numbers the tapped buttons and
 * moves sucssCount forward while the order is right; check compares it with the row's required
 * count and starts a new attempt. After a wrong answer the cross fades out while new taps are
 * already accepted, so judged_ keeps the old attempt's markers apart until clearJudged hides them.
 */
#include "levels/ordered/OrderedLevel.h"

#include <cassert>
#include <memory>

#include "levels/LevelTool.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

void OrderedLevel::registerRow(const OrderedRow& row) {
  auto describe = [&row](vm::TypeBuilder<OrderedLevel>& t) {
    t.base("LevelScript");
    t.field("btnAry", &OrderedLevel::btnAry);
    t.field("img_cuo", &OrderedLevel::img_cuo);
    t.field("btn_ok", &OrderedLevel::btn_ok);
    if (!row.question.empty()) t.field("txt_da", &OrderedLevel::txt_da);
  };
  // The factory holds its own copy of the row, so creating a level later doesn't depend on the
  // caller's object.
  vm::TypeRegistry::addShared<OrderedLevel>(
      "GK" + std::to_string(row.id), [row] { return std::make_shared<OrderedLevel>(row); },
      describe);
}

std::string OrderedLevel::markerPath(int number) {
  std::string name = "x";
  name += std::to_string(number);
  return LevelTool::picturePath(1015, name);
}

void OrderedLevel::initData() {
  LevelTool::hideMark(img_cuo.get());
  for (int j = 0; j < static_cast<int>(btnAry.size()); ++j) {
    GameButton* button = btnAry[j].get();
    if (!button) continue;
    // onTap takes an active marker to mean already tapped, so the markers must start inactive.
    if (vm::Node* mark = LevelTool::childMark(button->node())) mark->setActive(false);
    onClick(button, [this, j] { onTap(j); });
  }
  onClick(btn_ok.get(), [this] { check(); });
}

void OrderedLevel::onTap(int j) {
  if (vm::Text* question = txt_da.get()) question->text.clear();
  GameButton* button = btnAry[j].get();
  vm::Node* mark = button ? LevelTool::childMark(button->node()) : nullptr;
  assert(mark && "every ordered button needs a child \"Image\" for its marker");
  if (!mark || mark->activeSelf()) return;
  mark->setActive(true);
  LevelTool::setSprite(mark->getComponent<vm::Image>(), markerPath(index));
  ++index;
  // Taps 0, 1, 2 give 3. Taps 1, 0, 2 give 1: button 1 came too early, and its active marker
  // blocks a second try.
  if (j == sucssCount) sucssCount = j + 1;
}

void OrderedLevel::check() {
  vm::Image* cuo = img_cuo.get();
  vm::CanvasGroup* group = cuo ? LevelTool::fadeGroup(cuo->node()) : nullptr;
  // A check while the last cross still fades finishes that attempt's clean-up first.
  clearJudged();
  // An earlier fade may have left alpha at or near 0, which would make the new result invisible.
  if (group) {
    vm::Tweens::kill(group);
    group->alpha = 1;
  }
  // Must be worked out before the counters are reset for the next attempt.
  bool solved = sucssCount == row_.required;
  index = 1;
  sucssCount = 0;
  if (solved) {
    LevelTool::setSprite(cuo, LevelTool::kTick);
    postSuccess();
    return;
  }
  LevelTool::setSprite(cuo, LevelTool::kCross);
  // Only the markers judged here go with the cross: taps of the new attempt keep theirs.
  for (auto& ref : btnAry) {
    vm::Node* mark = ref ? LevelTool::childMark(ref->node()) : nullptr;
    if (mark && mark->activeSelf()) judged_.push_back(mark);
  }
  fading_ = true;
  // With nothing to fade, no completion would come, so the markers are cleared at once.
  if (!group) return clearJudged();
  vm::Tweens::fade(group, 0, LevelTool::kFlashSeconds)
      .ease(vm::Ease::Linear)
      .onComplete(whileAlive([this] { clearJudged(); }));
}

void OrderedLevel::clearJudged() {
  // Both the end of the fade and the next check call this; the flag makes the clean-up run once
  // for each wrong answer.
  if (!fading_) return;
  fading_ = false;
  for (auto& mark : judged_)
    if (vm::Node* node = mark.get()) node->setActive(false);
  judged_.clear();
  if (vm::Text* question = txt_da.get()) question->text = row_.question;
}
