/*
 * Sets up a twelve-character keypad, solved by tapping keys 9, 6, 4, 2 in that order.
 */
#include "levels/keypad/GK1068.h"

const KeypadRow GK1068::row{
    KeypadRow::Entry::SlotArray,
    {"栗", "而", "马", "入", "为", "冷", "鹿", "狼", "引", "指", "寒", "春"},
    {{"指", "鹿", "为", "马"}},
    true};

VM_REGISTER(GK1068) { KeypadLevel::describe(t, GK1068::row); }
