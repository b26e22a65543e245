// The grid path finder: routes around blocked cells in its fixed scan and neighbour order, the
// blocked end cell, and searches that end with none when the end cannot be reached.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "leftovers/astar/AStarPath.h"
#include "leftovers/astar/Point.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using Cell = std::pair<int, int>;
using Nodes = std::vector<std::shared_ptr<ANode>>;

// Makes a new node on each call, so two calls for one cell give different pointers. Tests compare
// coordinates unless they mean the very same node.
std::shared_ptr<ANode> at(int rx, int ry) { return std::make_shared<ANode>(rx, ry); }

std::vector<Cell> cells(const Nodes& nodes) {
  std::vector<Cell> out;
  for (auto& n : nodes) out.emplace_back(n->rx, n->ry);
  return out;
}

// Marks each listed cell with 1, the value that blocks. A cell listed twice just writes its key
// again. The map is shared with the finder, so later changes to it reach the next search.
std::shared_ptr<AStarPath::BlockMap> blocks(const std::vector<Cell>& list) {
  auto map = std::make_shared<AStarPath::BlockMap>();
  for (auto [x, y] : list) (*map)[AStarPath::keyOf(x, y)] = 1;
  return map;
}

/// The cells around a box from (x0, y0) to (x1, y1), blocked: a map with edges.
std::vector<Cell> frame(int x0, int y0, int x1, int y1) {
  // The rows above and below take in the corners, and the side columns leave them out, so no cell
  // comes twice. For (0, 0) to (5, 5) that is 16 + 12 = 28 cells.
  std::vector<Cell> out;
  for (int x = x0 - 1; x <= x1 + 1; ++x) out.insert(out.end(), {{x, y0 - 1}, {x, y1 + 1}});
  for (int y = y0; y <= y1; ++y) out.insert(out.end(), {{x0 - 1, y}, {x1 + 1, y}});
  return out;
}

TEST(AStarPathTest, AStraightRouteOnAnOpenGrid) {
  AStarPath finder;
  auto end = finder.startSearch(at(0, 0), at(3, 0), false);
  ASSERT_TRUE(end);
  EXPECT_THAT(cells(AStarPath::getPath(end)),
              ElementsAre(Cell{3, 0}, Cell{2, 0}, Cell{1, 0}, Cell{0, 0}));
  // getPath runs from the end back to the start, while getNextMove gives the first step away from
  // the start, here the last but one entry of the path.
  auto next = AStarPath::getNextMove(end);
  ASSERT_TRUE(next);
  EXPECT_EQ(Cell(next->rx, next->ry), Cell(1, 0));
  EXPECT_EQ(end->g, 30);
  EXPECT_EQ(end->move, 0);
}

TEST(AStarPathTest, AWallIsPassedAtItsEndAtTenAStep) {
  AStarPath finder(blocks({{1, -1}, {1, 0}, {1, 1}}));
  auto end = finder.startSearch(at(0, 0), at(2, 0), false);
  ASSERT_TRUE(end);
  Nodes path = AStarPath::getPath(end);
  // Up is looked at before down, so the route goes over the top of the wall.
  EXPECT_THAT(cells(path), ElementsAre(Cell{2, 0}, Cell{2, 1}, Cell{2, 2}, Cell{1, 2}, Cell{0, 2},
                                       Cell{0, 1}, Cell{0, 0}));
  // Seven cells make six steps, so g is 60. A diagonal step would cost 14 and break the equation.
  EXPECT_EQ(end->g, 10.0f * static_cast<float>(path.size() - 1));
}

TEST(AStarPathTest, ABlockedEndIsReachedOnlyWhenItCountsAsFree) {
  // The frame closes the area in, so the failing search runs out of cells inside the box instead
  // of spreading over the open grid.
  std::vector<Cell> walls = frame(0, 0, 5, 5);
  walls.push_back({4, 2});
  AStarPath finder(blocks(walls));
  EXPECT_FALSE(finder.startSearch(at(0, 2), at(4, 2), false));
  auto end = finder.startSearch(at(0, 2), at(4, 2), true);
  ASSERT_TRUE(end);
  EXPECT_EQ(Cell(end->rx, end->ry), Cell(4, 2));
  // Four straight steps from x = 0 to x = 4. Entering the blocked end costs the same 10 as a free
  // cell.
  EXPECT_EQ(end->g, 40);
  // Beside the end there is nothing to search: the target is reached from here.
  EXPECT_FALSE(finder.startSearch(at(3, 2), at(4, 2), true));
  EXPECT_FALSE(finder.startSearch(at(4, 3), at(4, 2), true));
}

TEST(AStarPathTest, OfTwoOpenCellsWithEqualFTheOneFoundFirstIsExpandedFirst) {
  AStarPath finder;
  ASSERT_TRUE(finder.startSearch(at(0, 0), at(2, 2), false));
  // From the start, right (1, 0) and up (0, 1) both have F 40; right is looked at first.
  ASSERT_GE(finder.closeAry.size(), 2u);
  // The start is closed first, at index 0, so index 1 shows which of the two equal cells was
  // chosen.
  EXPECT_EQ(Cell(finder.closeAry[1]->rx, finder.closeAry[1]->ry), Cell(1, 0));
}

TEST(AStarPathTest, AnEnclosedEndOnAnOpenGridEndsWithNone) {
  // Without the bound this search would never end: nothing encloses the start.
  AStarPath finder(blocks({{4, 0}, {6, 0}, {5, 1}, {5, -1}}));
  // Four walls are enough to enclose (5, 0) because the finder takes no diagonal steps. The search
  // gives up once the open cells that remain have all reached kMaxF.
  EXPECT_FALSE(finder.startSearch(at(0, 0), at(5, 0), false));
  for (auto& n : finder.closeAry) ASSERT_LT(n->getF(), AStarPath::kMaxF);
  for (auto& n : finder.openAry) ASSERT_GE(n->getF(), AStarPath::kMaxF);
  EXPECT_TRUE(AStarPath::getPath(nullptr).empty());
  EXPECT_FALSE(AStarPath::getNextMove(nullptr));
}

TEST(AStarPathTest, AnEndPastTheBoundEndsWithNone) {
  AStarPath finder;
  // The best neighbour, (1, 0), has g 10 and 999 cells to go, so F is 10 + 9990 = 10000, which is
  // already at the bound. With the end at 999 it is 10 + 9980 = 9990, and F stays there along the
  // straight line, so that search succeeds.
  EXPECT_FALSE(finder.startSearch(at(0, 0), at(1000, 0), false));
  EXPECT_EQ(finder.closeAry.size(), 1u) << "every neighbour of the start has F of 10000 or more";
  ASSERT_TRUE(finder.startSearch(at(0, 0), at(999, 0), false));
}

TEST(AStarPathTest, TheBlockMapIsSharedAndOnlyOneBlocks) {
  auto map = blocks({});
  AStarPath finder(map);
  (*map)[AStarPath::keyOf(1, 0)] = 1;
  (*map)[AStarPath::keyOf(0, 1)] = 2;  // not a block
  auto end = finder.startSearch(at(0, 0), at(2, 0), false);
  ASSERT_TRUE(end);
  // Going round (1, 0) takes four steps instead of two, hence 40 rather than 20.
  EXPECT_EQ(end->g, 40) << "the block added after construction is seen";
  // With no map nothing is blocked, and the straight route of two steps is back.
  finder.updateMap(nullptr);
  EXPECT_EQ(finder.startSearch(at(0, 0), at(2, 0), false)->g, 20);
  EXPECT_EQ(AStarPath::keyOf(3, -2), "3_-2");
}

TEST(AStarPathTest, TheStartIsItsOwnRoute) {
  AStarPath finder;
  auto start = at(7, 7);
  auto end = finder.startSearch(start, at(7, 7), false);
  // Compares pointers: the goal is another node for the same cell, and the result is the start
  // node itself. With no step taken, there is no next move and the path holds one cell.
  EXPECT_EQ(end, start);
  EXPECT_FALSE(AStarPath::getNextMove(end));
  EXPECT_EQ(AStarPath::getPath(end).size(), 1u);
}

struct EstimateCase {
  Cell from;
  float manhattan, euclidian, diagonal;
};

// googletest finds this by argument-dependent lookup and prints the cell in place of the raw bytes
// of the struct.
void PrintTo(const EstimateCase& c, std::ostream* os) {
  *os << "(" << c.from.first << ", " << c.from.second << ")";
}

class AStarEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(AStarEstimateTest, EstimatesTheRestToTheEnd) {
  AStarPath finder;
  // The estimates measure to endNode, so it is set by hand here, without a search.
  finder.endNode = at(0, 0);
  ANode n(GetParam().from.first, GetParam().from.second);
  EXPECT_FLOAT_EQ(finder.manhattan(n), GetParam().manhattan);
  EXPECT_FLOAT_EQ(finder.euclidian(n), GetParam().euclidian);
  EXPECT_FLOAT_EQ(finder.diagonal(n), GetParam().diagonal);
}

// For (3, 4) the sides add up to 7 cells, 70; the straight line is 5 cells, 50; three diagonal
// steps and one straight give 3 * 14 + 10 = 52. The negative cells show that distances count
// without their sign.
INSTANTIATE_TEST_SUITE_P(Cells, AStarEstimateTest,
                         ::testing::Values(EstimateCase{{3, 4}, 70, 50, 52},
                                           EstimateCase{{-3, 0}, 30, 30, 30},
                                           EstimateCase{{2, -2}, 40, 28.284271f, 28},
                                           EstimateCase{{0, 0}, 0, 0, 0}));

TEST(AStarPathTest, StepCostsAreStraightOrDiagonal) {
  AStarPath finder;
  // The cells are five apart and the cost is still 10: getG prices the kind of step, not its
  // length.
  EXPECT_EQ(finder.getG(ANode(0, 0), ANode(0, 5)), 10);
  EXPECT_EQ(finder.getG(ANode(0, 0), ANode(1, 1)), 14);
}

TEST(PointTest, ComparesBothCoordinates) {
  EXPECT_TRUE(Point(1.5f, -2).compare(Point(1.5f, -2)));
  // Only the sign of y differs, so a match in x alone is not enough.
  EXPECT_FALSE(Point(1.5f, -2).compare(Point(1.5f, 2)));
  Point copy(Point(3, 4));
  EXPECT_TRUE(copy.compare({3, 4}));
  EXPECT_TRUE(Point().compare({0, 0}));
}

}  // namespace
}  // namespace vmtest
