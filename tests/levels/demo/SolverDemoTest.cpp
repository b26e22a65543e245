// Every level that has a solver, solved by it through the real game as `velmora --demo` plays
// it: login, level screen, the solver's input, the pass dialog. The list is the solver
// registry, so a new level's solver is played without editing this file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/Solver.h"
#include "levels/support/DemoBoot.h"

namespace {

// The game's levels among the registered solvers (tests register a few of their own ids).
std::vector<int> gameLevelsWithASolver() {
  std::vector<int> ids;
  for (int id : autoplay::Solvers::levels())
    if (id >= 1001 && id <= 1080) ids.push_back(id);
  return ids;
}

class SolverDemo : public testing::TestWithParam<int> {};

TEST_P(SolverDemo, SolverPassesTheLevelThroughTheGame) {
  leveltest::expectSolverPassesInTheGame(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, SolverDemo, testing::ValuesIn(gameLevelsWithASolver()),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
