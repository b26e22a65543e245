/*
 * Turns successive y readings into differences: 0.1 followed by 1.0 gives 0.9, a shake at
 * threshold 0.8.
 */
#include "levels/input/ShakeDetector.h"

#include "velmora/Input.h"

bool ShakeDetector::read() { return feed(vm::Input::acceleration().y); }

bool ShakeDetector::feed(float y) {
  currentDistance = y - old_y;
  old_y = y;
  return currentDistance > distance;
}
