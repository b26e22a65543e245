// Every timed and moving-object level solved by its solver through the real game.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class TimedLevelDemo : public testing::TestWithParam<int> {};

TEST_P(TimedLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, TimedLevelDemo, testing::Values(1011, 1031, 1037, 1052),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
