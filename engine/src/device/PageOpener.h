#pragma once
#include <functional>
#include <string>

namespace vm {

/// The desktop's way to open a page: the opener program (xdg-open) started with the address
/// as its only argument, without a shell. It is watched for kGraceMs: an opener that exits
/// non-zero in that time (no browser, a browser that refused to start) did not open the page,
/// and `onFailed` runs on the main thread in a later frame. One still running after that is
/// taken to have opened it (a browser it runs in the foreground); it is reaped whenever it ends.
class PageOpener {
 public:
  static constexpr int kGraceMs = 3000;

  /// Starts `program target`; false (logged) when it cannot be started at all.
  static bool launch(const std::string& program, const std::string& target,
                     std::function<void()> onFailed);
  /// Runs `onFailed` on the main thread in a later frame, as a failed opener does.
  static void reportFailure(std::function<void()> onFailed);
  /// Openers started whose outcome is not known yet (tests wait for 0).
  static int undecided();
};

}  // namespace vm
