#pragma once
#include <string>
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

/// What sets one spinner level apart from the others: its values and the position that is
/// accepted.
struct SpinnerRow {
  /// The spinner's values in order.
  std::vector<std::string> values;
  /// Position in `values` that a submit accepts.
  int accepted = 0;

  /// The ten digits "0" to "9", with `accepted` the position (and value) that is accepted.
  static SpinnerRow digits(int accepted);
};

/// The value spinner the spinner levels share: a text shows one value of a fixed list, a left
/// and a right button step through it with wrap-around, and a submit button judges the shown
/// position (not the text) with the fading mark. Each level is a class GK<id> deriving from
/// this one, constructed with its row and registered with describe(). The templates share
/// the spinner's nodes through the nested template "prefab/scene/gk/spinner/SpinnerPanel".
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
  /// Submits ("btn_ok" in the templates, "btn_tj" in level 1003).
  vm::Ref<AudioButton> btn_ok;

  /// The spinner's values in order.
  std::vector<std::string> txtAry;
  /// Position of the shown value in txtAry.
  int index = 0;

  void initData() override;

  /// Steps back, from the first value to the last.
  void stepBack();
  /// Steps forward, from the last value to the first.
  void stepForward();
  /// Judges the shown position: the tick and "tan_guo" when accepted, a fading cross if not.
  void submit();

  /// Registers the spinner's template fields on a level class; `submitField` names the
  /// submit button's field in that level's template.
  template <class T>
  static void describe(vm::TypeBuilder<T>& t, const char* submitField = "btn_ok") {
    t.base("LevelScript");
    t.field("txt_da", &SpinnerLevel::txt_da);
    t.field("img_cuo", &SpinnerLevel::img_cuo);
    t.field("btn_left", &SpinnerLevel::btn_left);
    t.field("btn_right", &SpinnerLevel::btn_right);
    t.field(submitField, &SpinnerLevel::btn_ok);
  }

 protected:
  explicit SpinnerLevel(SpinnerRow row);

  /// Whether a submit at the current position is right; levels with a further condition
  /// add it here.
  virtual bool accepts() const { return index == accepted_; }
  /// The level's own success picture, put up before the tick on a right submit.
  virtual void showSolved() {}

 private:
  void showValue();
  int accepted_;
};
