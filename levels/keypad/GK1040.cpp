/*
 * Sets up a digit keypad whose separate boxes must each hold 9.
 */
#include "levels/keypad/GK1040.h"

const KeypadRow GK1040::row{
    KeypadRow::Entry::Slots, KeypadLevel::digits(), {{"9", "9", "9"}}, true};

VM_REGISTER(GK1040) { KeypadLevel::describe(t, GK1040::row); }
