#pragma once
#include "velmora/Component.h"

namespace vm {

/// Draws its node's subtree after the rest of the interface, in rising `order`, so a piece
/// can sit above layers that come later in the tree (a level's coin over the top bar).
/// Drawing only: pointer raycasts keep the tree order.
class SortingOverride : public Component {
 public:
  /// Lower orders draw first; equal orders keep tree order.
  int order = 1;
};

}  // namespace vm
