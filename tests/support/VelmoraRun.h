#pragma once
// Runs the built velmora executable as a separate process, for tests of the whole program.
#include <string>

namespace vmtest {

/// What a run of the executable did.
struct Outcome {
  /// The exit status, -1 when it did not exit by itself.
  int status = -1;
  /// Standard output and error together.
  std::string output;
};

/// The environment tests run the executable in by default (no sound, no window).
inline const char* const kHeadlessEnv = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy";

/// Runs the built executable with `args` (a shell word list, redirections allowed) from `dir`,
/// in the environment `env` (an `env` command's arguments), for at most 60 s.
Outcome velmora(const std::string& dir, const std::string& args,
                const std::string& env = kHeadlessEnv);

}  // namespace vmtest
