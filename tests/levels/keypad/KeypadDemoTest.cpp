// Every keypad level solved by its solver through the real game, as `velmora --demo` plays it:
// login, level screen, the solver's taps and drags, the pass dialog.
#include <gtest/gtest.h>

#include <string>

#include "levels/support/DemoBoot.h"

namespace {

class KeypadLevelDemo : public testing::TestWithParam<int> {};

TEST_P(KeypadLevelDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, KeypadLevelDemo,
                         testing::Values(1006, 1014, 1016, 1017, 1030, 1040, 1053, 1064, 1066, 1067,
                                         1068, 1069, 1070),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
