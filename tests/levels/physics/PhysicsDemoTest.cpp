// The physics and contact levels in the real game: each solver passes its level the way
// `velmora --demo` plays it.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class PhysicsLevelDemo : public testing::TestWithParam<int> {};

TEST_P(PhysicsLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, PhysicsLevelDemo, testing::Values(1021, 1055, 1060, 1061, 1065),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
