/*
 * Sets up a digit keypad that accepts 12, with dragging on.
 */
#include "levels/keypad/GK1016.h"

const KeypadRow GK1016::row{KeypadRow::Entry::Append, KeypadLevel::digits(), {{"12"}}, true};

VM_REGISTER(GK1016) { KeypadLevel::describe(t, GK1016::row); }
