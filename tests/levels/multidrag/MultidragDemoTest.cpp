// The multi-step drag levels in the real game: each solver passes its level the way
// `velmora --demo` plays it.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class MultidragLevelDemo : public testing::TestWithParam<int> {};

TEST_P(MultidragLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, MultidragLevelDemo, testing::Values(1018, 1026, 1039, 1043, 1045, 1058, 1072, 1074),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
