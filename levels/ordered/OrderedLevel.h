#pragma once
#include <string>
#include <utility>
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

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
/// go when its cross has faded. A level is a row of OrderedTable, registered as "GK<id>" by
/// registerRow().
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

  explicit OrderedLevel(OrderedRow row) : row_(std::move(row)) {}

  void initData() override;

  /// "img/res/gk/1015/x<n>": the marker sprite for the n-th tap, shared by the family.
  static std::string markerPath(int number);
  /// Registers the row as the script type "GK<id>" with the fields it uses.
  static void registerRow(const OrderedRow& row);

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
