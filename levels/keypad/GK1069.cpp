/*
 * Sets up a twelve-character keypad, solved by tapping keys 7, 5, 1, 0 in that order.
 */
#include "levels/keypad/GK1069.h"

const KeypadRow GK1069::row{
    KeypadRow::Entry::SlotArray,
    {"车", "挡", "马", "入", "为", "臂", "鹿", "螳", "引", "狼", "寒", "指"},
    {{"螳", "臂", "挡", "车"}},
    true};

VM_REGISTER(GK1069) { KeypadLevel::describe(t, GK1069::row); }
