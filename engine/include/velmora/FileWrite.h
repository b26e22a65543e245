#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vm {

/// How a file write ended: ok, or the step that failed and why.
struct FileWriteResult {
  /// True when every step succeeded.
  bool ok = false;
  /// A create-only write found the name taken (ok is false).
  bool exists = false;
  /// "<step>: <reason>" when not ok, e.g. "fsync: No space left on device".
  std::string error;
  /// `ok`.
  explicit operator bool() const { return ok; }
};

/// The game's file writes, the one place a platform adds what it needs to make a file last
/// (the browser build syncs its storage here).
class FileWrite {
 public:
  /// Replaces `path` with `bytes` all or nothing: a temporary file beside it, fsync, rename
  /// over the old file, directory sync. On failure the old file is untouched and no temporary
  /// is left. A failed directory sync comes after the rename and is not a failure.
  static FileWriteResult replace(const std::string& path, std::string_view bytes,
                                 unsigned mode = 0600);
  /// Like replace, but only when nothing is at `path` yet (a link there is never followed):
  /// `exists` says the name was taken.
  static FileWriteResult create(const std::string& path, std::string_view bytes,
                                unsigned mode = 0600);
  /// Appends `bytes` to `path`, created owner-only when missing. Not flushed to the disk: for
  /// logs, where the last line may be lost in a power cut but never the earlier ones.
  static FileWriteResult append(const std::string& path, std::string_view bytes);

  /// Removes from `dir` the temporaries replace() made for the files `names` whose process is
  /// gone (a crash between write and rename); another running copy's are kept. Returns the
  /// removed paths.
  static std::vector<std::string> removeStaleTemporaries(const std::string& dir,
                                                         const std::vector<std::string>& names);
};

}  // namespace vm
