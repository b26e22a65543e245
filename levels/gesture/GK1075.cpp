/*
 * Configures the shared swipe behaviour so that the page's arrival solves.
 */
#include "levels/gesture/GK1075.h"

const SwipeRow GK1075::row{SwipeRow::Pass::OnArrival};

VM_REGISTER(GK1075) { SwipeLevel::describe(t); }
