#include "velmora/RectMask.h"

#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {

bool RectMask::passes(const Node* node, Vec2 screenPoint) {
  // The node's own mask clips only what is below it, so the search starts at the parent.
  for (const Node* n = node ? node->parent() : nullptr; n; n = n->parent()) {
    auto* mask = n->getComponent<RectMask>();
    if (mask && mask->enabled() && !n->worldBounds().contains(screenPoint)) return false;
  }
  return true;
}

VM_REGISTER(RectMask) {}

}  // namespace vm
