#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vm {

/// Services of the device the game runs on.
class Device {
 public:
  /// The app's persistent data folder (DataFolder's rule), created on first use; "" when there
  /// is none or it cannot be created (dataDirProblem says why). No trailing separator.
  static std::string dataDir();
  /// Why dataDir() is "", or "" when the folder is there.
  static std::string dataDirProblem();

  /// Opens an http or https address in the browser; false (with an error logged) for anything
  /// else or when no opener could be started. The desktop starts xdg-open with the address as
  /// its only argument; should it exit non-zero within 3 s (no browser, or one that refused
  /// to start), `onFailed` runs on the main thread in a later frame. Headless runs only record
  /// the address (the setting "page-opener-fails" = 1 makes them report it failed).
  static bool openUrl(const std::string& url, std::function<void()> onFailed = {});
  /// Opens a file the game ships (an absolute path to an existing file, e.g. a bundled page)
  /// in the desktop's default program, like openUrl; recorded as "file://" + path.
  static bool openFile(const std::string& path, std::function<void()> onFailed = {});
  /// Whether this device has a way to open pages (the desktop's xdg-open on the PATH).
  static bool canOpenPages();
  /// Addresses openUrl accepted, oldest first (tests read these).
  static std::vector<std::string> openedUrls();
  /// The last address openUrl accepted, or "".
  static std::string lastOpenedUrl();
  /// Forgets the recorded addresses.
  static void clearOpenedUrls();

  /// Asks the engine to quit after the current frame.
  static void quit();
  /// True only inside an editor; this runtime is never one.
  static bool isEditor() { return false; }
};

}  // namespace vm
