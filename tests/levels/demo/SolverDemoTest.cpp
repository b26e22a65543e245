// Every level that has a solver, solved by it through the real game as `velmora --demo` plays
// it: login, level screen, the solver's input, the pass dialog. The list is the catalogue's
// levels that have a solver, so a new level's solver is played without editing this file; the
// throw-away level 1081 is played on the catalogue it is added to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "levels/support/DemoBoot.h"
#include "levels/support/Level81.h"

namespace {

// The catalogue's levels with a registered solver (tests register a few ids of their own).
std::vector<int> gameLevelsWithASolver() {
  ConfigManager config;
  config.initData();
  std::vector<int> ids;
  for (const GkVo& vo : config.gkVoAry)
    if (autoplay::Solvers::find(vo.id)) ids.push_back(vo.id);
  return ids;
}

class SolverDemo : public testing::TestWithParam<int> {};

TEST_P(SolverDemo, SolverPassesTheLevelThroughTheGame) {
  int id = GetParam();
  leveltest::expectSolverPassesInTheGame(
      id, id == leveltest::kLevel81 ? leveltest::resourcesWithLevel81() : "");
}

std::string levelName(const testing::TestParamInfo<int>& info) {
  return "GK" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, SolverDemo, testing::ValuesIn(gameLevelsWithASolver()), levelName);
INSTANTIATE_TEST_SUITE_P(AddedLevel, SolverDemo, testing::Values(leveltest::kLevel81), levelName);

}  // namespace
