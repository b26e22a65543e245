/*
 * Sets up a digit keypad that accepts only 36.
 */
#include "levels/keypad/GK1006.h"

const KeypadRow GK1006::row{KeypadRow::Entry::Append, KeypadLevel::digits(), {{"36"}}, false};

VM_REGISTER(GK1006) { KeypadLevel::describe(t, GK1006::row); }
