// The swipe, hold and turn levels in the real game: each solver passes its level the way
// `velmora --demo` plays it.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class GestureLevelDemo : public testing::TestWithParam<int> {};

TEST_P(GestureLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, GestureLevelDemo,
                         testing::Values(1027, 1057, 1059, 1075, 1078, 1079),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
