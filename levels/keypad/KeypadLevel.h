#pragma once
#include <string>
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

/// What sets one keypad level apart from the others: how its keys enter the answer, the key
/// values and the answers it accepts. Each level script holds a copy of its row.
struct KeypadRow {
  /// How a key enters its value, and which template fields show the answer.
  enum class Entry {
    Append,     ///< the key's value goes to the end of txt_da; there is no length limit
    Slots,      ///< the first empty box of txt_da1, txt_da2, txt_da3 takes the value
    SlotArray,  ///< the first empty box of txtdaAry takes the value
  };

  /// The level id; its script type is "GK<id>".
  int id = 0;
  Entry entry = Entry::Append;
  /// txtAry: key j of btnAry enters keys[j].
  std::vector<std::string> keys;
  /// Every accepted answer, box by box (an append answer is one box).
  std::vector<std::vector<std::string>> accepted;
  /// Whether the template may drag a node with moveDragYun (the pointer-follow rule).
  bool dragsYun = false;
};

/// The one implementation of the keypad levels: key taps build an answer in the answer
/// text or boxes, the clear button empties it and the OK button judges it with the fading
/// mark. A level is a row of KeypadTable, registered as "GK<id>" by registerRow(). Its template
/// builds on the shared pieces in prefab/scene/gk/keypad/: Pad (the panel with btn_cancel and
/// btn_ok), Digits (keys K0..K9) and Key (one key; the level adds its label as a Text on the key's
/// node).
class KeypadLevel : public LevelScript {
 public:
  /// The keys, in the order of txtAry; each one's label shows the value it enters.
  std::vector<vm::Ref<AudioButton>> btnAry;
  /// Append levels: the answer text.
  vm::Ref<vm::Text> txt_da;
  /// Three-box levels: the boxes, left to right.
  vm::Ref<vm::Text> txt_da1, txt_da2, txt_da3;
  /// Box-array levels: the boxes, left to right.
  std::vector<vm::Ref<vm::Text>> txtdaAry;
  /// The fading mark; it carries a CanvasGroup and the template gives it the cross.
  vm::Ref<vm::Image> img_cuo;
  /// Submits the answer.
  vm::Ref<AudioButton> btn_ok;
  /// Clears the answer.
  vm::Ref<AudioButton> btn_cancel;

  /// Empties the answer, hides the mark and adds the key, OK and clear handlers.
  void initData() override;
  /// The keyboard types as the keys are tapped: a number key taps the key of that digit,
  /// Enter taps OK and Backspace the clear button, each only where a finger could tap it.
  void update() override;

  /// "0" to "9": the keys of every keypad level but the idiom ones.
  static const std::vector<std::string>& digits();

  /// Registers the row as the level type "GK<id>": the fields its entry uses (and only those,
  /// so the resource check demands exactly them) and moveDragYun when the row carries it.
  static void registerRow(const KeypadRow& row);

  explicit KeypadLevel(KeypadRow row) : row_(std::move(row)), txtAry(row_.keys) {}

 private:
  void onKey(int index);
  /// Taps `button` as a finger on its centre would: not when something covers it there.
  static void tapFromKeyboard(AudioButton* button);
  void clear();
  void submit();
  /// The answer's texts, left to right.
  std::vector<vm::Text*> boxes() const;
  bool isAccepted() const;

  KeypadRow row_;
  std::vector<std::string> txtAry;
};
