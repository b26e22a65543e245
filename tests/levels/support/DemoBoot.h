#pragma once
#include <string>

#include "support/GameBoot.h"

namespace leveltest {

/// Seeds the boot's data folder with the demo's save for levels `first`..`last` (privacy
/// agreed, `first` current, gold for skips) and starts the game, on `resourceDir` when given.
void bootOnDemoSave(vmtest::GameBoot& boot, int first, int last,
                    const std::string& resourceDir = "");

/// Plays level `id` through the real game the way `velmora --demo` does and expects its solver
/// to pass it, with the three screenshots written and the pass recorded.
void expectSolverPassesInTheGame(int id, const std::string& resourceDir = "");

}  // namespace leveltest
