#pragma once
#include "velmora/Component.h"
#include "velmora/Math.h"

namespace vm {

class Node;

/// Clips the drawing and the raycasts of its node's descendants to the node's rect (its
/// axis-aligned screen bounds; nested masks intersect).
class RectMask : public Component {
 public:
  /// True when no enabled mask above `node` clips `screenPoint` away (raycasts use this).
  static bool passes(const Node* node, Vec2 screenPoint);
};

}  // namespace vm
