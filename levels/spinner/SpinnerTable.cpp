#include "levels/spinner/SpinnerTable.h"

#include <cassert>

namespace {

std::vector<std::string> digits() {
  std::vector<std::string> values;
  for (int d = 0; d <= 9; ++d) values.push_back(std::to_string(d));
  return values;
}

}  // namespace

const std::vector<SpinnerRow>& SpinnerTable::rows() {
  static const std::vector<SpinnerRow> table = [] {
    std::vector<SpinnerRow> t;
    // The word "red" written in black ink; what colour is it? (black, the second value)
    t.push_back({.id = 1003, .values = {"红", "黑"}, .accepted = 1, .submitField = "btn_tj"});
    // Count the chicks, some of them hidden under covers the player drags aside (9).
    t.push_back({.id = 1005,
                 .values = {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
                 .accepted = 8,
                 .dragsYun = true,
                 .covers = true});
    // Five birds on a branch, one is shot; how many are left on it? (0: the others fly off)
    t.push_back({.id = 1028, .values = digits(), .accepted = 0, .solvedPicture = "flown"});
    // Three cuts through a block of tofu make at most how many pieces? (8; the picture then
    // shows the eight pieces)
    t.push_back({.id = 1029, .values = digits(), .accepted = 8, .solvedPicture = "da"});
    // Three brothers who each have one sister; how many children? (4: they share her)
    t.push_back({.id = 1035, .values = digits(), .accepted = 4});
    // Three apples and you take two; how many do you have? (2: the ones you took)
    t.push_back({.id = 1054, .values = digits(), .accepted = 2});
    // A snail climbs a 6 m well, 3 m up by day and 2 m back by night; on which day is it out? (4)
    t.push_back({.id = 1071, .values = digits(), .accepted = 4});
    // How many cuts make eight pieces of a log? (7)
    t.push_back({.id = 1073, .values = digits(), .accepted = 7});
    // How long is the pencil on a ruler that does not start at its tip? (4 cm; the ruler can be
    // dragged under it)
    t.push_back({.id = 1076, .values = digits(), .accepted = 4, .dragsYun = true});
    // Leave no egg on the shelf without touching it (shake the phone: it falls and breaks,
    // then 0 is right). GK1077 adds the shake test.
    t.push_back(
        {.id = 1077, .values = digits(), .accepted = 0, .dragsYun = true, .ownClass = true});
    return t;
  }();
  return table;
}

const SpinnerRow* SpinnerTable::find(int id) {
  for (const SpinnerRow& row : rows())
    if (row.id == id) return &row;
  return nullptr;
}

SpinnerRow SpinnerTable::rowOf(int id) {
  const SpinnerRow* row = find(id);
  assert(row && "a spinner level class without a row in the spinner table");
  return row ? *row : SpinnerRow{.id = id, .values = {"?"}};
}

namespace {
const bool registered = [] {
  for (const SpinnerRow& row : SpinnerTable::rows())
    if (!row.ownClass) SpinnerLevel::registerRow(row);
  return true;
}();
}  // namespace
