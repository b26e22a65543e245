/*
 * Holds each finger id once, by searching the list before it adds one.
 */
#include "Fingers.h"

#include <algorithm>

namespace vm {

void Fingers::down(int64_t id) {
  if (std::find(ids_.begin(), ids_.end(), id) == ids_.end()) ids_.push_back(id);
}

void Fingers::up(int64_t id) { ids_.erase(std::remove(ids_.begin(), ids_.end(), id), ids_.end()); }

}  // namespace vm
