#include "levels/spinner/GK1003.h"

// This level's template names its submit button "btn_tj".
VM_REGISTER(GK1003) { SpinnerLevel::describe(t, "btn_tj"); }
