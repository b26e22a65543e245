#include "script/HttpIdle.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "velmora/Http.h"

namespace vm {

std::string runUntilHttpIdle(float maxSeconds, const std::function<void()>& frame,
                             const std::function<bool()>& stop) {
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  const auto deadline = start + std::chrono::duration_cast<clock::duration>(
                                    std::chrono::duration<double>(maxSeconds));
  const auto period =
      std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60));
  auto next = start;
  while (Http::pending() > 0 && !stop()) {
    if (clock::now() >= deadline) {
      int left = Http::pending();
      std::ostringstream why;
      why << left << (left == 1 ? " HTTP request" : " HTTP requests") << " still in flight after "
          << maxSeconds << " s";
      return why.str();
    }
    // Game time keeps to the wall clock here: a reply takes as long as it takes, and what the
    // game times on its own (a notice, a countdown) should not race far ahead meanwhile.
    next += period;
    std::this_thread::sleep_until(next);
    frame();
  }
  return {};
}

}  // namespace vm
