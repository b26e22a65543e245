#pragma once
#include <iosfwd>
#include <string>

/// `velmora --reset-progress`: after a yes on the terminal, the save files are moved aside
/// (kept like a damaged save, "<file>.<UTC time>.reset") so the next start is a new game.
class ProgressReset {
 public:
  /// Start step: with --reset-progress, asks and resets, then ends the run.
  static int startStep();
  /// Asks on `out` (unless `ask` is false: --yes), reads the answer from `in`, moves the files
  /// of `dataDir`; the exit code (0 reset, nothing to reset or the answer was no, 1 a file
  /// could not be moved).
  static int run(const std::string& dataDir, std::istream& in, std::ostream& out, bool ask = true);
};
