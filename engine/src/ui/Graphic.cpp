/*
 * A graphic is hit wherever its node contains the point, and never without a node.
 */
#include "velmora/Graphic.h"

#include "velmora/Node.h"

namespace vm {

bool Graphic::raycast(Vec2 screenPoint) const {
  return node() && node()->containsWorldPoint(screenPoint);
}

}  // namespace vm
