#include "levels/ordered/OrderedTable.h"

const std::vector<OrderedRow>& OrderedTable::rows() {
  static const std::vector<OrderedRow> table = {
      // Seven bubbles, the smaller the number the bigger the bubble: tap them from the
      // smallest number up (2, 4, 5, 23, 33, 98, 843).
      {1015, 7, "2,33,5,843,4,98,23"},
      // How a frog grows up: eggs, tadpole, hind legs, front legs, frog.
      {1062, 5, ""},
      // The elephant into the fridge: open it, put it in, close it.
      {1063, 3, ""},
      // The giraffe into the fridge: open it, take the elephant out, put it in, close it.
      {1080, 4, ""},
  };
  return table;
}

const OrderedRow* OrderedTable::find(int id) {
  for (const OrderedRow& row : rows())
    if (row.id == id) return &row;
  return nullptr;
}

namespace {
const bool registered = [] {
  for (const OrderedRow& row : OrderedTable::rows()) OrderedLevel::registerRow(row);
  return true;
}();
}  // namespace
