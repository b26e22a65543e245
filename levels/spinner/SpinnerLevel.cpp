#include "levels/spinner/SpinnerLevel.h"

#include <cassert>

#include "levels/LevelTool.h"

SpinnerRow SpinnerRow::digits(int accepted) {
  SpinnerRow row;
  for (int d = 0; d <= 9; ++d) row.values.push_back(std::to_string(d));
  row.accepted = accepted;
  return row;
}

SpinnerLevel::SpinnerLevel(SpinnerRow row)
    : txtAry(std::move(row.values)), accepted_(row.accepted) {
  assert(!txtAry.empty() && "a spinner needs at least one value");
  assert(accepted_ >= 0 && accepted_ < static_cast<int>(txtAry.size()) &&
         "the accepted position must be one of the spinner's values");
}

void SpinnerLevel::initData() {
  LevelTool::hideMark(img_cuo.get());
  showValue();
  onClick(btn_ok.get(), [this] { submit(); });
  onClick(btn_left.get(), [this] { stepBack(); });
  onClick(btn_right.get(), [this] { stepForward(); });
}

void SpinnerLevel::stepBack() {
  if (txtAry.empty()) return;
  index = index == 0 ? static_cast<int>(txtAry.size()) - 1 : index - 1;
  showValue();
}

void SpinnerLevel::stepForward() {
  if (txtAry.empty()) return;
  index = index < static_cast<int>(txtAry.size()) - 1 ? index + 1 : 0;
  showValue();
}

void SpinnerLevel::submit() {
  // A wrong submit leaves the position where the player put it.
  if (!accepts()) {
    LevelTool::wrongMark(img_cuo.get());
    return;
  }
  showSolved();
  LevelTool::rightMark(img_cuo.get());
  postSuccess();
}

void SpinnerLevel::showValue() {
  vm::Text* text = txt_da.get();
  if (!text || index < 0 || index >= static_cast<int>(txtAry.size())) return;
  text->text = txtAry[index];
}
