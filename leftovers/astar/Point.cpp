/*
 * Matches points by exact float equality, without tolerance, so a NaN coordinate equals nothing.
 */
#include "leftovers/astar/Point.h"

bool Point::compare(const Point& p) const { return x == p.x && y == p.y; }
