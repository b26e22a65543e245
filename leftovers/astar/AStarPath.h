#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "leftovers/astar/ANode.h"

/// A* search on an unbounded square grid, one step left, right, up or down at a time around
/// blocked cells. Only nodes whose F (g + h) is below 10000 are ever expanded, so a search for
/// an end that cannot be reached ends with none once that bounded region is searched.
class AStarPath {
 public:
  /// Blocked cells: key rx + "_" + ry in decimal ("3_-2"); the value 1 blocks, anything else or
  /// no entry leaves the cell free.
  using BlockMap = std::map<std::string, int32_t>;

  /// Only open nodes with F below this are picked.
  static constexpr float kMaxF = 10000;

  /// The block map, shared with its owner: later changes are seen. Never null.
  std::shared_ptr<BlockMap> blockMap;
  /// Cells found and not yet expanded, in the order they were found.
  std::list<std::shared_ptr<ANode>> openAry;
  /// Cells expanded, in order.
  std::vector<std::shared_ptr<ANode>> closeAry;
  /// The target of the current search.
  std::shared_ptr<ANode> endNode;
  /// Cost of one step left, right, up or down.
  int32_t straightCost = 10;
  /// Cost of a diagonal step (the diagonal estimate only; searches take no diagonal steps).
  int32_t diagCost = 14;
  /// The end cell counts as free even when blocked.
  bool isEndBlock = false;

  /// A finder on `blockMap` (null: nothing blocked).
  explicit AStarPath(std::shared_ptr<BlockMap> blockMap = nullptr);

  /// Replaces the block map (null: nothing blocked).
  void updateMap(std::shared_ptr<BlockMap> blockMap);
  /// Searches from `startNode` to the cell of `endNode`; the end cell's node of the found route,
  /// or null when there is none (or when `isEndBlock` is set and the start is beside the end).
  std::shared_ptr<ANode> startSearch(std::shared_ptr<ANode> startNode,
                                     std::shared_ptr<ANode> endNode, bool isEndBlock);
  /// The route from `node` back to the start (end first); empty for null.
  static std::vector<std::shared_ptr<ANode>> getPath(const std::shared_ptr<ANode>& node);
  /// The first step of the route ending at `node`: the node whose parent is the start; null
  /// for the start itself or null.
  static std::shared_ptr<ANode> getNextMove(const std::shared_ptr<ANode>& node);

  /// (dx + dy) × straightCost to endNode; the estimate the search uses.
  float manhattan(const ANode& node) const;
  /// sqrt(dx² + dy²) × straightCost to endNode.
  float euclidian(const ANode& node) const;
  /// min(dx, dy) × diagCost + (dx + dy - 2 min(dx, dy)) × straightCost to endNode.
  float diagonal(const ANode& node) const;
  /// straightCost between cells sharing a column or a row, else diagCost.
  float getG(const ANode& one, const ANode& two) const;

  /// The block map's key of a cell.
  static std::string keyOf(int32_t rx, int32_t ry);
  /// True when the map blocks the cell.
  bool isBlocked(int32_t rx, int32_t ry) const;

 private:
  // Open nodes by (F, order found): the first entry is what a scan of openAry in order,
  // keeping the first F below the best so far, picks.
  struct Pick {
    float f;
    uint64_t seq;
    bool operator<(const Pick& o) const { return f < o.f || (f == o.f && seq < o.seq); }
  };
  struct OpenEntry {
    std::list<std::shared_ptr<ANode>>::iterator at;
    uint64_t seq;
  };

  static int64_t cellOf(int32_t rx, int32_t ry);
  void open(std::shared_ptr<ANode> node);
  void expand(const std::shared_ptr<ANode>& current);

  std::unordered_map<int64_t, OpenEntry> openIndex_;
  std::unordered_set<int64_t> closed_;
  std::map<Pick, int64_t> picks_;
  uint64_t nextSeq_ = 0;
};
