/*
 * Runs a keypad puzzle from a data row: taps build up text in the answer boxes, and OK compares
 * those boxes with the accepted answers. The row's entry mode decides both which template fields
 * are registered and which boxes() returns, so the two switches must agree. Key positions link
 * btnAry to txtAry by index. Keyboard input goes through the same button clicks as a finger, so
 * both reach the same handlers.
 */
#include "levels/keypad/KeypadLevel.h"

#include <algorithm>
#include <cassert>

#include "levels/LevelTool.h"
#include "velmora/EventSystem.h"
#include "velmora/Input.h"
#include "velmora/Node.h"

const std::vector<std::string>& KeypadLevel::digits() {
  static const std::vector<std::string> values{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  return values;
}

void KeypadLevel::registerRow(const KeypadRow& row) {
  auto describe = [&row](vm::TypeBuilder<KeypadLevel>& t) {
    t.base("LevelScript");
    t.field("btnAry", &KeypadLevel::btnAry);
    switch (row.entry) {
      case KeypadRow::Entry::Append:
        t.field("txt_da", &KeypadLevel::txt_da);
        break;
      case KeypadRow::Entry::Slots:
        t.field("txt_da1", &KeypadLevel::txt_da1);
        t.field("txt_da2", &KeypadLevel::txt_da2);
        t.field("txt_da3", &KeypadLevel::txt_da3);
        break;
      case KeypadRow::Entry::SlotArray:
        t.field("txtdaAry", &KeypadLevel::txtdaAry);
        break;
    }
    t.field("img_cuo", &KeypadLevel::img_cuo);
    t.field("btn_ok", &KeypadLevel::btn_ok);
    t.field("btn_cancel", &KeypadLevel::btn_cancel);
    if (row.dragsYun) t.method("moveDragYun", &LevelScript::moveDragYun);
  };
  // The factory keeps its own copy of the row for levels created later, while describe only
  // borrows the caller's row, which must outlive its use.
  vm::TypeRegistry::addShared<KeypadLevel>(
      "GK" + std::to_string(row.id), [row] { return std::make_shared<KeypadLevel>(row); },
      describe);
}

void KeypadLevel::initData() {
  // Slot entry fills only empty boxes, so text left in the template would block the first taps.
  clear();
  LevelTool::hideMark(img_cuo.get());
  for (int j = 0; j < static_cast<int>(btnAry.size()); ++j)
    onClick(btnAry[j].get(), [this, j] { onKey(j); });
  onClick(btn_ok.get(), [this] { submit(); });
  onClick(btn_cancel.get(), [this] { clear(); });
}

void KeypadLevel::update() {
  for (int d = 0; d < 10; ++d) {
    // Relies on the digit key codes being consecutive from Digit0.
    if (!vm::Input::getKeyDown(static_cast<vm::Key>(static_cast<int>(vm::Key::Digit0) + d)))
      continue;
    // Looks the digit up by value, since keys may be in any order: with keys "1" to "9" then "0",
    // digit 0 taps button 9. A digit that is not found yields txtAry.size().
    auto it = std::find(txtAry.begin(), txtAry.end(), digits()[d]);
    auto j = static_cast<size_t>(it - txtAry.begin());
    if (j < btnAry.size()) tapFromKeyboard(btnAry[j].get());
  }
  if (vm::Input::getKeyDown(vm::Key::Enter)) tapFromKeyboard(btn_ok.get());
  if (vm::Input::getKeyDown(vm::Key::Backspace)) tapFromKeyboard(btn_cancel.get());
}

void KeypadLevel::tapFromKeyboard(AudioButton* button) {
  vm::Node* n = button ? button->node() : nullptr;
  if (!n || !n->activeInHierarchy()) return;
  // A dialog, the solved level's cover or another piece over the key takes the tap.
  if (vm::EventSystem::isCoveredAt(n->worldBounds().center(), n)) return;
  button->click();
}

std::vector<vm::Text*> KeypadLevel::boxes() const {
  std::vector<vm::Text*> out;
  switch (row_.entry) {
    case KeypadRow::Entry::Append:
      out = {txt_da.get()};
      break;
    case KeypadRow::Entry::Slots:
      out = {txt_da1.get(), txt_da2.get(), txt_da3.get()};
      break;
    case KeypadRow::Entry::SlotArray:
      for (const auto& box : txtdaAry) out.push_back(box.get());
      break;
  }
  assert(std::find(out.begin(), out.end(), nullptr) == out.end() &&
         "the level template must supply every answer box");
  // Callers dereference the boxes unchecked, so nulls are dropped even where asserts are compiled
  // out.
  out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
  return out;
}

// Append turns taps "1" and "6" into "16" in one box; the slot modes put each value in the
// leftmost empty box.
void KeypadLevel::onKey(int index) {
  assert(index >= 0 && index < static_cast<int>(txtAry.size()) &&
         "the template has more keys than the level has values");
  if (index < 0 || index >= static_cast<int>(txtAry.size())) return;
  const std::string& value = txtAry[index];
  std::vector<vm::Text*> answer = boxes();
  if (row_.entry == KeypadRow::Entry::Append) {
    if (!answer.empty()) answer.front()->text += value;
    return;
  }
  for (vm::Text* box : answer) {
    if (!box->text.empty()) continue;
    box->text = value;
    return;
  }
  // Every box is filled: the tap changes nothing.
}

void KeypadLevel::clear() {
  for (vm::Text* box : boxes()) box->text.clear();
}

// The match is exact in box count, order and text: "016" does not equal "16", and a box still
// empty fails against a filled one.
bool KeypadLevel::isAccepted() const {
  std::vector<std::string> answer;
  for (const vm::Text* box : boxes()) answer.push_back(box->text);
  return std::find(row_.accepted.begin(), row_.accepted.end(), answer) != row_.accepted.end();
}

void KeypadLevel::submit() {
  // A wrong answer stays as typed, so the player can look at it and clear it themselves.
  if (!isAccepted()) {
    LevelTool::wrongMark(img_cuo.get());
    return;
  }
  LevelTool::rightMark(img_cuo.get());
  postSuccess();
}
