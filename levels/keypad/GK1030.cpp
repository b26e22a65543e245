/*
 * Sets up a digit keypad that accepts 16, with dragging on.
 */
#include "levels/keypad/GK1030.h"

const KeypadRow GK1030::row{KeypadRow::Entry::Append, KeypadLevel::digits(), {{"16"}}, true};

VM_REGISTER(GK1030) { KeypadLevel::describe(t, GK1030::row); }
