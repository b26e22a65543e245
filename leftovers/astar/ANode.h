#pragma once
#include <cstdint>
#include <memory>

/// One cell of a path search: its column and row, the cost of the route found to it, the
/// estimate of the rest, and the cell it was reached from.
class ANode {
 public:
  /// Cost from the start cell along the found route.
  float g = 0;
  /// Estimated cost from here to the end cell.
  float h = 0;
  /// Column.
  int32_t rx = 0;
  /// Row.
  int32_t ry = 0;
  /// The previous cell of the route; null for the start.
  std::shared_ptr<ANode> parent;
  /// A flag; 0 on every node a search creates.
  int32_t move = 0;

  ANode() = default;
  ANode(int32_t rx, int32_t ry) : rx(rx), ry(ry) {}

  /// g + h.
  float getF() const { return g + h; }
};
