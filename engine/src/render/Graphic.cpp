/*
 * Hit-tests a screen point against the graphic's node, missing when there is none, and registers
 * two fields.
 */
#include "velmora/Graphic.h"

#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {

bool Graphic::raycast(Vec2 screenPoint) const {
  return node() && node()->containsWorldPoint(screenPoint);
}

VM_REGISTER(Graphic) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace vm
