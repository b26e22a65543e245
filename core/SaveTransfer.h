#pragma once
#include <map>
#include <string>

/// Moving the two save files out of a device and into another (the browser keeps its saves in
/// its own storage, out of the player's reach otherwise).
class SaveTransfer {
 public:
  /// The save files by name ("gamejm.json", "timejm.json") with their bytes; a missing file
  /// reads "".
  using Files = std::map<std::string, std::string>;

  /// How an import went: on failure `message` says why for the player and nothing was written.
  struct Outcome {
    bool ok = false;
    std::string message;
  };

  /// The files in `dataDir` as they are on the disk now.
  static Files exportFiles(const std::string& dataDir);
  /// Checks `files` like a save read at start (the game file must decode whole; the time file
  /// may be empty, else it must decipher) and only then replaces both in `dataDir` durably.
  /// Names other than the two are refused.
  static Outcome importFiles(const std::string& dataDir, const Files& files);

  static constexpr const char* kImported = "存档已导入";
  static constexpr const char* kRefused = "存档文件无效，未导入";
};
