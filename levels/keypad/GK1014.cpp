/*
 * Sets up a digit keypad that accepts either 1 or 16.
 */
#include "levels/keypad/GK1014.h"

const KeypadRow GK1014::row{
    KeypadRow::Entry::Append, KeypadLevel::digits(), {{"1"}, {"16"}}, false};

VM_REGISTER(GK1014) { KeypadLevel::describe(t, GK1014::row); }
