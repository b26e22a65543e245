/*
 * Sets up a twelve-character keypad, solved by tapping keys 10, 6, 4, 0 in that order.
 */
#include "levels/keypad/GK1070.h"

const KeypadRow GK1070::row{
    KeypadRow::Entry::SlotArray,
    {"裂", "挡", "马", "入", "地", "臂", "崩", "螳", "引", "狼", "山", "指"},
    {{"山", "崩", "地", "裂"}},
    true};

VM_REGISTER(GK1070) { KeypadLevel::describe(t, GK1070::row); }
