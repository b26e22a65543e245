/*
 * Sets up a digit keypad that accepts only 12, without dragging.
 */
#include "levels/keypad/GK1053.h"

const KeypadRow GK1053::row{KeypadRow::Entry::Append, KeypadLevel::digits(), {{"12"}}, false};

VM_REGISTER(GK1053) { KeypadLevel::describe(t, GK1053::row); }
