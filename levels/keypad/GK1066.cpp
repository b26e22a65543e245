/*
 * Sets up a twelve-character keypad, solved by tapping keys 0, 2, 5, 11 in that order.
 */
#include "levels/keypad/GK1066.h"

const KeypadRow GK1066::row{
    KeypadRow::Entry::SlotArray,
    {"不", "排", "寒", "案", "春", "而", "日", "冷", "热", "绝", "站", "栗"},
    {{"不", "寒", "而", "栗"}},
    true};

VM_REGISTER(GK1066) { KeypadLevel::describe(t, GK1066::row); }
