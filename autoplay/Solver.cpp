/*
 * Keeps one solver per level id in a map that is filled by add and read by find and levels.
 */
#include "autoplay/Solver.h"

#include <map>
#include <string>

#include "velmora/Log.h"

namespace autoplay {
namespace {

// Function-local so that solvers registering from static initialisers find it constructed.
std::map<int, Solver>& registry() {
  static std::map<int, Solver> solvers;
  return solvers;
}

}  // namespace

bool Solvers::add(int levelId, Solver solver) {
  // emplace leaves an existing entry untouched, so the first solver stays.
  bool fresh = registry().emplace(levelId, std::move(solver)).second;
  if (!fresh)
    vm::Log::error("a second solver for level " + std::to_string(levelId) + " was refused");
  return fresh;
}

const Solver* Solvers::find(int levelId) {
  auto it = registry().find(levelId);
  // Map entries do not move, so the pointer survives later additions.
  return it == registry().end() ? nullptr : &it->second;
}

std::vector<int> Solvers::levels() {
  std::vector<int> ids;
  for (auto& [id, solver] : registry()) ids.push_back(id);
  return ids;
}

}  // namespace autoplay
