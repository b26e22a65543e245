/*
 * Sets up a twelve-character keypad, solved by tapping keys 11, 8, 3, 4 in that order.
 */
#include "levels/keypad/GK1067.h"

const KeypadRow GK1067::row{
    KeypadRow::Entry::SlotArray,
    {"栗", "而", "站", "入", "室", "冷", "日", "春", "狼", "寒", "排", "引"},
    {{"引", "狼", "入", "室"}},
    true};

VM_REGISTER(GK1067) { KeypadLevel::describe(t, GK1067::row); }
