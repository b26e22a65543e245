/*
 * Finds a route between two grid cells with A*. startSearch repeatedly takes the open cell with
 * the lowest F, closes it and lets expand add or improve its neighbours, until the end cell is
 * taken. Three structures describe the open cells and must change together: openAry keeps them in
 * the order found, openIndex_ finds them by cell, and picks_ sorts them by F. The result is a
 * chain of nodes linked by parent, which getPath and getNextMove walk back towards the start.
 */
#include "leftovers/astar/AStarPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace {

struct Step {
  int32_t dx;
  int32_t dy;
};
// Left, right, up, down: the order neighbours are looked at.
constexpr Step kSteps[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// True for the four direct neighbours only; the same cell and diagonals give false. Widened to 64
// bits because the difference of two int32 values can overflow 32 bits.
bool besides(const ANode& a, const ANode& b) {
  int64_t dx = std::llabs(int64_t{a.rx} - b.rx);
  int64_t dy = std::llabs(int64_t{a.ry} - b.ry);
  return (dx == 0 && dy == 1) || (dx == 1 && dy == 0);
}

}  // namespace

AStarPath::AStarPath(std::shared_ptr<BlockMap> map) { updateMap(std::move(map)); }

void AStarPath::updateMap(std::shared_ptr<BlockMap> map) {
  blockMap = map ? std::move(map) : std::make_shared<BlockMap>();
}

std::string AStarPath::keyOf(int32_t rx, int32_t ry) {
  return std::to_string(rx) + "_" + std::to_string(ry);
}

bool AStarPath::isBlocked(int32_t rx, int32_t ry) const {
  if (blockMap->empty()) return false;
  auto it = blockMap->find(keyOf(rx, ry));
  return it != blockMap->end() && it->second == 1;
}

int64_t AStarPath::cellOf(int32_t rx, int32_t ry) {
  // Packs the column into the high half and the row into the low half. The unsigned cast stops a
  // negative row from spreading its sign bits over the column: (1, -1) gives 0x1FFFFFFFF.
  return (static_cast<int64_t>(rx) << 32) | static_cast<uint32_t>(ry);
}

void AStarPath::open(std::shared_ptr<ANode> node) {
  int64_t cell = cellOf(node->rx, node->ry);
  uint64_t seq = nextSeq_++;
  picks_.emplace(Pick{node->getF(), seq}, cell);
  openAry.push_back(std::move(node));
  // A std::list iterator stays valid while other entries come and go, so the node can later be
  // removed without a scan.
  openIndex_[cell] = {std::prev(openAry.end()), seq};
}

std::shared_ptr<ANode> AStarPath::startSearch(std::shared_ptr<ANode> startNode,
                                              std::shared_ptr<ANode> end, bool endBlock) {
  isEndBlock = endBlock;
  if (!startNode || !end) return nullptr;
  if (isEndBlock && besides(*startNode, *end)) return nullptr;
  openAry.clear();
  closeAry.clear();
  openIndex_.clear();
  closed_.clear();
  picks_.clear();
  nextSeq_ = 0;
  endNode = std::move(end);
  // A start whose F is no number could never be ordered, let alone picked.
  if (std::isnan(startNode->getF())) return nullptr;
  open(std::move(startNode));

  while (!picks_.empty()) {
    auto first = picks_.begin();
    // Nothing below the bound is left: the rest can never be picked.
    if (!(first->first.f < kMaxF)) break;
    int64_t cell = first->second;
    picks_.erase(first);
    auto entry = openIndex_.find(cell);
    // Copied out before the erase, which destroys the list's own pointer to the node.
    std::shared_ptr<ANode> current = *entry->second.at;
    openAry.erase(entry->second.at);
    openIndex_.erase(entry);
    closeAry.push_back(current);
    closed_.insert(cell);

    // Tested when a cell is taken, not when it is found, since a cheaper route to the end may
    // still turn up while it is open.
    if (current->rx == endNode->rx && current->ry == endNode->ry) return current;
    expand(current);
  }
  return nullptr;
}

void AStarPath::expand(const std::shared_ptr<ANode>& current) {
  for (const Step& s : kSteps) {
    // Cells past the int32 range are not on the grid.
    int64_t nx = int64_t{current->rx} + s.dx;
    int64_t ny = int64_t{current->ry} + s.dy;
    if (nx < INT32_MIN || nx > INT32_MAX || ny < INT32_MIN || ny > INT32_MAX) continue;
    auto rx = static_cast<int32_t>(nx);
    auto ry = static_cast<int32_t>(ny);
    int64_t cell = cellOf(rx, ry);
    if (closed_.count(cell)) continue;
    bool isEnd = rx == endNode->rx && ry == endNode->ry;
    // A blocked end passes only when isEndBlock is set. The start's own cell is never tested.
    if (isBlocked(rx, ry) && !(isEndBlock && isEnd)) continue;
    ANode probe(rx, ry);
    float g = current->g + getG(*current, probe);
    if (auto found = openIndex_.find(cell); found != openIndex_.end()) {
      ANode& known = **found->second.at;
      if (g < known.g) {
        // The map key contains F, so the old entry must go before g changes, and a new one
        // follows. Keeping seq preserves the node's place among equal F values.
        picks_.erase(Pick{known.getF(), found->second.seq});
        known.g = g;
        known.parent = current;
        picks_.emplace(Pick{known.getF(), found->second.seq}, cell);
      }
      continue;
    }
    auto node = std::make_shared<ANode>(rx, ry);
    node->g = g;
    node->h = manhattan(*node);
    node->parent = current;
    open(std::move(node));
  }
}

std::vector<std::shared_ptr<ANode>> AStarPath::getPath(const std::shared_ptr<ANode>& node) {
  std::vector<std::shared_ptr<ANode>> path;
  for (std::shared_ptr<ANode> n = node; n; n = n->parent) path.push_back(n);
  return path;
}

std::shared_ptr<ANode> AStarPath::getNextMove(const std::shared_ptr<ANode>& node) {
  if (!node || !node->parent) return nullptr;
  // For a route A, B, C starting at A, passing C returns B: the walk stops at the node whose
  // parent has no parent.
  std::shared_ptr<ANode> n = node;
  while (n->parent->parent) n = n->parent;
  return n;
}

float AStarPath::manhattan(const ANode& node) const {
  assert(endNode && "an estimate needs the end node of a search");
  if (!endNode) return 0;
  float dx = std::fabs(static_cast<float>(node.rx) - static_cast<float>(endNode->rx));
  float dy = std::fabs(static_cast<float>(node.ry) - static_cast<float>(endNode->ry));
  return (dx + dy) * static_cast<float>(straightCost);
}

float AStarPath::euclidian(const ANode& node) const {
  assert(endNode && "an estimate needs the end node of a search");
  if (!endNode) return 0;
  float dx = static_cast<float>(node.rx) - static_cast<float>(endNode->rx);
  float dy = static_cast<float>(node.ry) - static_cast<float>(endNode->ry);
  return std::sqrt(dx * dx + dy * dy) * static_cast<float>(straightCost);
}

float AStarPath::diagonal(const ANode& node) const {
  assert(endNode && "an estimate needs the end node of a search");
  if (!endNode) return 0;
  float dx = std::fabs(static_cast<float>(node.rx) - static_cast<float>(endNode->rx));
  float dy = std::fabs(static_cast<float>(node.ry) - static_cast<float>(endNode->ry));
  // For dx 3 and dy 4 with the default costs, three diagonal steps at 14 and one straight step at
  // 10 make 52, against 70 from manhattan and 50 from euclidian.
  float diag = std::min(dx, dy);
  return diag * static_cast<float>(diagCost) +
         (dx + dy - 2 * diag) * static_cast<float>(straightCost);
}

float AStarPath::getG(const ANode& one, const ANode& two) const {
  bool straight = one.rx == two.rx || one.ry == two.ry;
  return static_cast<float>(straight ? straightCost : diagCost);
}
