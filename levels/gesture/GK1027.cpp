/*
 * Configures the shared swipe behaviour so that a tap solves.
 */
#include "levels/gesture/GK1027.h"

const SwipeRow GK1027::row{SwipeRow::Pass::OnTap};

VM_REGISTER(GK1027) { SwipeLevel::describe(t); }
