#pragma once
#include <string>
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace vm {
class Node;
}

/// What sets one ordered multi-tap level apart from the others.
struct OrderedRow {
  int id = 0;
  /// How many buttons OK wants, tapped in the order of btnAry from element 0 without a gap.
  int required = 0;
  /// The question text txt_da shows until the first tap; empty: the level has no txt_da.
  std::string question;
};

/// The ordered multi-tap levels: each tapped button gets a numbered marker in the order the
/// player tapped it, and OK accepts when exactly the first `required` buttons of btnAry were
/// tapped in that order. A failed check starts a new attempt at once; the markers it judged
/// go when its cross has faded. Each level is a thin class GK<id> that picks its row.
class OrderedLevel : public LevelScript {
 public:
  /// The things to tap, the required order first; each has a child "Image" for its marker.
  std::vector<vm::Ref<GameButton>> btnAry;
  /// The fading mark.
  vm::Ref<vm::Image> img_cuo;
  /// Submits.
  vm::Ref<AudioButton> btn_ok;
  /// The question text (levels whose row has one).
  vm::Ref<vm::Text> txt_da;

  /// Number of the next marker.
  int index = 1;
  /// Buttons tapped in the required order so far, counted from element 0 without a gap.
  int sucssCount = 0;

  void initData() override;

  /// The table of the family, one row per level.
  static const std::vector<OrderedRow>& rows();
  /// The row of level `id`; an empty row (required 0) for an id the table lacks.
  static OrderedRow rowOf(int id);
  /// "img/res/gk/1015/x<n>": the marker sprite for the n-th tap, shared by the family.
  static std::string markerPath(int number);

  /// Registers level class T with the fields its row uses.
  template <class T>
  static void describe(vm::TypeBuilder<T>& t, int id);

 protected:
  explicit OrderedLevel(int id) : row_(rowOf(id)) {}

 private:
  void onTap(int j);
  void check();
  /// Hides the markers a failed check left for its fade.
  void clearJudged();

  OrderedRow row_;
  /// Markers of the last failed attempt, hidden when its cross has faded.
  std::vector<vm::Ref<vm::Node>> judged_;
  /// A failed check's cross is fading.
  bool fading_ = false;
};

template <class T>
void OrderedLevel::describe(vm::TypeBuilder<T>& t, int id) {
  t.base("LevelScript");
  t.field("btnAry", &OrderedLevel::btnAry);
  t.field("img_cuo", &OrderedLevel::img_cuo);
  t.field("btn_ok", &OrderedLevel::btn_ok);
  if (!rowOf(id).question.empty()) t.field("txt_da", &OrderedLevel::txt_da);
}
