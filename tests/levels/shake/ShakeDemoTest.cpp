// The shake levels in the real game: each solver passes its level the way `velmora --demo`
// plays it.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class ShakeLevelDemo : public testing::TestWithParam<int> {};

TEST_P(ShakeLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShakeLevelDemo, testing::Values(1025, 1033, 1044, 1046, 1050),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
