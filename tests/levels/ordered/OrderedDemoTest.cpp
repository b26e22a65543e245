// Every ordered multi-tap level solved by its solver through the real game.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class OrderedLevelDemo : public testing::TestWithParam<int> {};

TEST_P(OrderedLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, OrderedLevelDemo, testing::Values(1015, 1062, 1063, 1080),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
