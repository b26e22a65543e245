// Every steering level solved by its solver through the real game.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class SteerLevelDemo : public testing::TestWithParam<int> {};

TEST_P(SteerLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, SteerLevelDemo, testing::Values(1022, 1041, 1051),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
