#pragma once
#include <string>

#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {

class Node;
class Component;

/// A small corner panel on top of the interface showing the reading: a phone glyph with an
/// arrow along the pull of gravity in the screen plane, and the three values.
class MotionIndicator {
 public:
  /// Shows the reading (building the panel on first use) or hides the panel.
  void update(Vec3 reading, bool visible);
  /// The panel's root node, if built (tests).
  Node* root() const { return root_.get(); }

 private:
  void build(Node* canvas);

  Ref<Node> root_;
  Ref<Node> arrow_;
  Ref<Component> text_;
  std::string shown_;
};

}  // namespace vm
