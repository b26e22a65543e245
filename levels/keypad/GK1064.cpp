/*
 * Sets up a digit keypad whose four boxes must read 1, 5, 1, 5.
 */
#include "levels/keypad/GK1064.h"

const KeypadRow GK1064::row{
    KeypadRow::Entry::SlotArray, KeypadLevel::digits(), {{"1", "5", "1", "5"}}, true};

VM_REGISTER(GK1064) { KeypadLevel::describe(t, GK1064::row); }
