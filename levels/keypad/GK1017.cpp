/*
 * Sets up a digit keypad that accepts 90, with dragging on.
 */
#include "levels/keypad/GK1017.h"

const KeypadRow GK1017::row{KeypadRow::Entry::Append, KeypadLevel::digits(), {{"90"}}, true};

VM_REGISTER(GK1017) { KeypadLevel::describe(t, GK1017::row); }
