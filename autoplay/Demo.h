#pragma once
#include <vector>

namespace vm {
struct DemoOptions;
}

namespace autoplay {

/// `velmora --demo`: plays the asked levels with their solvers, prints one line per level and
/// returns the exit code (non-zero when any level that exists failed).
int playDemo(const vm::DemoOptions& options);

/// The level ids a demo covers: the catalogue's ids inside the asked range (all of them
/// without a range), plus asked ids the catalogue lacks (reported missing).
std::vector<int> demoLevels(const vm::DemoOptions& options);

}  // namespace autoplay
