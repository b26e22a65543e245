#pragma once
#include <functional>
#include <string>

namespace vm {

/// The script's `await-http S`: runs `frame` at the window's pace (one per 1/60 s of the wall
/// clock) while an HTTP request is in flight, so a headless run lets a server answer.
/// Returns "" once none is in flight (at once when none was), or the failure when some still are
/// after `maxSeconds` of wall-clock time or when `stop()` turns true (the game quit).
std::string runUntilHttpIdle(float maxSeconds, const std::function<void()>& frame,
                             const std::function<bool()>& stop);

}  // namespace vm
