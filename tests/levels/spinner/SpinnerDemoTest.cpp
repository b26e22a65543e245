// Every spinner level solved by its solver through the real game, as `velmora --demo` plays.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class SpinnerLevelDemo : public testing::TestWithParam<int> {};

TEST_P(SpinnerLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, SpinnerLevelDemo,
                         testing::Values(1003, 1005, 1028, 1029, 1035, 1054, 1071, 1073, 1076,
                                         1077),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
