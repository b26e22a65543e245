/*
 * Steps an index through a fixed list of values and judges that index on submit. The constructor
 * takes the row, initData wires the three buttons, and both step methods end in showValue, which
 * copies the current value to the text.
 */
#include "levels/spinner/SpinnerLevel.h"

#include <cassert>

#include "levels/LevelTool.h"

// txtAry is declared before row_, so the values are copied before the row is moved from; swapping
// the two members would leave txtAry empty.
SpinnerLevel::SpinnerLevel(SpinnerRow row) : txtAry(row.values), row_(std::move(row)) {
  assert(!txtAry.empty() && "a spinner needs at least one value");
  assert(row_.accepted >= 0 && row_.accepted < static_cast<int>(txtAry.size()) &&
         "the accepted position must be one of the spinner's values");
}

void SpinnerLevel::registerRow(const SpinnerRow& row) {
  vm::TypeRegistry::addShared<SpinnerLevel>(
      "GK" + std::to_string(row.id), [row] { return std::make_shared<SpinnerLevel>(row); },
      [&row](vm::TypeBuilder<SpinnerLevel>& t) { describe(t, row); });
}

void SpinnerLevel::initData() {
  LevelTool::hideMark(img_cuo.get());
  showValue();
  onClick(btn_ok.get(), [this] { submit(); });
  onClick(btn_left.get(), [this] { stepBack(); });
  onClick(btn_right.get(), [this] { stepForward(); });
  // A cover that pulsed on release would jump off the spot the player dropped it on.
  for (auto& cover : btnAry)
    if (AudioButton* button = cover.get()) button->setIsPlay(false);
}

void SpinnerLevel::stepBack() {
  // Where NDEBUG removes the constructor's asserts an empty list can get here, and the wrap below
  // would set index to -1.
  if (txtAry.empty()) return;
  index = index == 0 ? static_cast<int>(txtAry.size()) - 1 : index - 1;
  showValue();
}

void SpinnerLevel::stepForward() {
  if (txtAry.empty()) return;
  // With two values the index goes 0, 1, 0.
  index = index < static_cast<int>(txtAry.size()) - 1 ? index + 1 : 0;
  showValue();
}

void SpinnerLevel::submit() {
  // A wrong submit leaves the position where the player put it.
  if (!accepts()) {
    LevelTool::wrongMark(img_cuo.get());
    return;
  }
  // An empty name means the row has no picture to change.
  if (!row_.solvedPicture.empty())
    LevelTool::setSprite(img_pic.get(), picturePath(row_.solvedPicture));
  LevelTool::rightMark(img_cuo.get());
  postSuccess();
}

void SpinnerLevel::showValue() {
  vm::Text* text = txt_da.get();
  if (!text || index < 0 || index >= static_cast<int>(txtAry.size())) return;
  text->text = txtAry[index];
}
