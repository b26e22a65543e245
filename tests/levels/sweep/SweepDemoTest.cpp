// The sweep and chase levels in the real game: each solver passes its level the way
// `velmora --demo` plays it.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class SweepLevelDemo : public testing::TestWithParam<int> {};

TEST_P(SweepLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, SweepLevelDemo, testing::Values(1032, 1038, 1048),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
