#pragma once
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
  /// else. The desktop starts xdg-open with the address as its only argument; headless runs
  /// only record it.
  static bool openUrl(const std::string& url);
  /// Opens a file the game ships (an absolute path to an existing file, e.g. a bundled page)
  /// in the desktop's default program; recorded as "file://" + path like an address.
  static bool openFile(const std::string& path);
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
