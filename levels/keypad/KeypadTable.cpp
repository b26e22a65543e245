#include "levels/keypad/KeypadTable.h"

namespace {

using Entry = KeypadRow::Entry;

const std::vector<std::string>& digits() { return KeypadLevel::digits(); }

}  // namespace

const std::vector<KeypadRow>& KeypadTable::rows() {
  static const std::vector<KeypadRow> table = {
      // Eight dice on a table: what do the faces lying on the table add up to? (36)
      {1006, Entry::Append, digits(), {{"36"}}, false},
      // How many pieces (块) of chocolate? One bar or its sixteen squares (1 or 16).
      {1014, Entry::Append, digits(), {{"1"}, {"16"}}, false},
      // How many chicks? Some hide under the hen, who can be dragged aside (12).
      {1016, Entry::Append, digits(), {{"12"}}, true},
      // A right angle under a tenfold magnifying glass, which can be dragged over it (90).
      {1017, Entry::Append, digits(), {{"90"}}, true},
      // How many legs? A draggable tablecloth hides the table legs and a cat (16).
      {1030, Entry::Append, digits(), {{"16"}}, true},
      // The safe code on a card under a draggable cup, lying upside down (999).
      {1040, Entry::Slots, digits(), {{"9", "9", "9"}}, true},
      // How many months of the year have 28 days? (12)
      {1053, Entry::Append, digits(), {{"12"}}, false},
      // Set the 24-hour clock to the wall clock; a draggable curtain shows day or night (1515).
      {1064, Entry::SlotArray, digits(), {{"1", "5", "1", "5"}}, true},
      // The idiom of a shiver on a hot day; a draggable bush hides the tiger (不寒而栗).
      {1066,
       Entry::SlotArray,
       {"不", "排", "寒", "案", "春", "而", "日", "冷", "热", "绝", "站", "栗"},
       {{"不", "寒", "而", "栗"}},
       true},
      // The idiom of a guest let in; a draggable sheepskin hides the wolf (引狼入室).
      {1067,
       Entry::SlotArray,
       {"栗", "而", "站", "入", "室", "冷", "日", "春", "狼", "寒", "排", "引"},
       {{"引", "狼", "入", "室"}},
       true},
      // The idiom of the man who calls the animal a horse; a draggable branch hides its
      // antlers (指鹿为马).
      {1068,
       Entry::SlotArray,
       {"栗", "而", "马", "入", "为", "冷", "鹿", "狼", "引", "指", "寒", "春"},
       {{"指", "鹿", "为", "马"}},
       true},
      // The idiom of the insect that stands up to the cart; a draggable leaf half hides it
      // (螳臂挡车).
      {1069,
       Entry::SlotArray,
       {"车", "挡", "马", "入", "为", "臂", "鹿", "螳", "引", "狼", "寒", "指"},
       {{"螳", "臂", "挡", "车"}},
       true},
      // The idiom of the shaking mountain; a draggable cloud hides its top (山崩地裂).
      {1070,
       Entry::SlotArray,
       {"裂", "挡", "马", "入", "地", "臂", "崩", "螳", "引", "狼", "山", "指"},
       {{"山", "崩", "地", "裂"}},
       true},
  };
  return table;
}

const KeypadRow* KeypadTable::find(int id) {
  for (const KeypadRow& row : rows())
    if (row.id == id) return &row;
  return nullptr;
}

namespace {
const bool registered = [] {
  for (const KeypadRow& row : KeypadTable::rows()) KeypadLevel::registerRow(row);
  return true;
}();
}  // namespace
