#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "velmora/App.h"

namespace autoplay {

/// What `velmora --demo` was asked to do.
struct DemoOptions {
  /// Inclusive level range from `--levels A-B`; both 0 when not given (play everything).
  int firstLevel = 0;
  int lastLevel = 0;
  /// Folder for screenshots (`--screenshots DIR`); empty: take none.
  std::string screenshotDir;
  /// Folder of the contact sheet index.html (`--report DIR`); empty: none. Without
  /// --screenshots the pictures go there too.
  std::string reportDir;

  /// The options as the command line gave them (a range that does not parse is no range).
  static DemoOptions from(const vm::App::DemoOptions& given);
  /// Reads "A-B" or "A" (1 <= A <= B) into first and last; "" or the problem.
  static std::string parseLevels(const std::string& value, int& first, int& last);
};

/// `velmora --demo`: plays the asked levels through the real game with their solvers, prints
/// one line per level ("1001 passed in N frames", "… failed in N frames: why", "… missing in 0
/// frames: why"), then "N passed, N failed" (", N missing" appended when any are), and returns
/// the exit code: non-zero when any level of the range is missing (no template, not in the
/// catalogue), fails (no solver, not solved) or times out (a solver gets a minute of game time).
/// The game must have been started on a save made by writeDemoSave (prepareDemo does both for the
/// executable).
int playDemo(const DemoOptions& options);

/// Makes playDemo (with prepareDemo as its set-up) the executable's `--demo`.
void registerDemo();

/// The demo's set-up for the executable: a fresh data folder (the "data-dir" setting) holding
/// the save writeDemoSave makes for the asked range.
bool prepareDemo(const DemoOptions& options);

/// Writes a save into the current data folder: privacy agreed, the first catalogue level of
/// the range current (the ones before it passed), and gold enough to skip every level of the
/// range (a level that cannot be played is skipped, as a player would). False when the range
/// holds no catalogue level or the save could not be written.
bool writeDemoSave(const DemoOptions& options);

/// How many asked ids past the catalogue's last one are listed (and reported missing).
inline constexpr int kMissingListed = 20;

/// The level ids a demo covers: the catalogue's ids inside the asked range (all of them
/// without a range), plus asked ids the catalogue lacks up to kMissingListed past its end
/// (reported missing).
std::vector<int> demoLevels(const DemoOptions& options);
/// "" or why the asked range cannot be played: it lies wholly outside the catalogue.
std::string checkDemoRange(const DemoOptions& options);

/// Where the demo writes the screenshots of a level: "<dir>/<id>-<moment>.png" with the
/// moments "before", "after" (solved, before the pass dialog) and "pass" (the dialog open).
std::string demoShotPath(const std::string& dir, int levelId, const std::string& moment);

}  // namespace autoplay
