#pragma once
#include <string>
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

/// What sets one spinner level apart from the others: its values, the position that is
/// accepted and the few extras some levels carry. Each level script holds a copy of its row.
struct SpinnerRow {
  /// The level id; its script type is "GK<id>".
  int id = 0;
  /// The spinner's values in order.
  std::vector<std::string> values;
  /// Position in `values` that a submit accepts.
  int accepted = 0;
  /// The submit button's field in the level's template.
  std::string submitField = "btn_ok";
  /// The template may drag a node with moveDragYun (the pointer-follow rule).
  bool dragsYun = false;
  /// btnAry: pictures made as buttons that only move under the finger (no click handler, no
  /// press pulse); startDragYun and endDragYun are bound and do nothing.
  bool covers = false;
  /// Non-empty: img_pic shows this picture of the level's own on a right submit, before the tick.
  std::string solvedPicture = {};
  /// A class of the level's own registers "GK<id>" (it adds behaviour to the row).
  bool ownClass = false;
};

/// The value spinner the spinner levels share: a text shows one value of a fixed list, a left
/// and a right button step through it with wrap-around, and a submit button judges the shown
/// position (not the text) with the fading mark. Each level is a row of SpinnerTable. The
/// templates share the spinner's nodes through the nested template
/// "prefab/scene/gk/spinner/SpinnerPanel".
class SpinnerLevel : public LevelScript {
 public:
  /// Shows the current value.
  vm::Ref<vm::Text> txt_da;
  /// The fading mark; carries a fade group and the template's cross.
  vm::Ref<vm::Image> img_cuo;
  /// Steps back.
  vm::Ref<AudioButton> btn_left;
  /// Steps forward.
  vm::Ref<AudioButton> btn_right;
  /// Submits (the row's submitField names it in the template).
  vm::Ref<AudioButton> btn_ok;
  /// Levels with a picture that changes: the picture.
  vm::Ref<vm::Image> img_pic;
  /// Levels with covers: the covers.
  std::vector<vm::Ref<AudioButton>> btnAry;

  /// The spinner's values in order.
  std::vector<std::string> txtAry;
  /// Position of the shown value in txtAry.
  int index = 0;

  explicit SpinnerLevel(SpinnerRow row);

  void initData() override;

  /// Steps back, from the first value to the last.
  void stepBack();
  /// Steps forward, from the last value to the first.
  void stepForward();
  /// Judges the shown position: the tick and "tan_guo" when accepted, a fading cross if not.
  void submit();

  /// Registers the row as the level type "GK<id>".
  static void registerRow(const SpinnerRow& row);
  /// The fields and methods the row asks of its template, on a level class.
  template <class T>
  static void describe(vm::TypeBuilder<T>& t, const SpinnerRow& row) {
    t.base("LevelScript");
    t.field("txt_da", &SpinnerLevel::txt_da);
    t.field("img_cuo", &SpinnerLevel::img_cuo);
    t.field("btn_left", &SpinnerLevel::btn_left);
    t.field("btn_right", &SpinnerLevel::btn_right);
    t.field(row.submitField.c_str(), &SpinnerLevel::btn_ok);
    if (!row.solvedPicture.empty()) t.field("img_pic", &SpinnerLevel::img_pic);
    if (row.covers) {
      t.field("btnAry", &SpinnerLevel::btnAry);
      t.method("startDragYun", &LevelScript::ignoreDrag);
      t.method("endDragYun", &LevelScript::ignoreDrag);
    }
    if (row.dragsYun) t.method("moveDragYun", &LevelScript::moveDragYun);
  }

 protected:
  /// Whether a submit at the current position is right; levels with a further condition
  /// add it here.
  virtual bool accepts() const { return index == row_.accepted; }

 private:
  void showValue();
  SpinnerRow row_;
};
