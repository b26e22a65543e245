#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vm {

/// An advisory lock on a data folder, so that two copies of the game never save over each
/// other's progress. It is held as long as the object lives; the system drops it when the
/// process ends in any way, so a killed game never blocks the next one.
class DataFolderLock {
 public:
  /// The lock file's name inside the data folder.
  static constexpr const char* kFileName = "velmora.lock";

  /// Takes the lock of `dir` without waiting. Null when another process holds it (`problem`
  /// says which) or the lock file cannot be opened (`problem` says why).
  static std::unique_ptr<DataFolderLock> acquire(const std::string& dir, std::string* problem);
  /// Removes the folders `parent`/`prefix`XXXXXX (six characters, as mkdtemp makes them) of
  /// this user whose run is gone: their lock is free, or they never got one and are older than
  /// ten minutes (a run that is just starting has none yet). Links and other users' folders are
  /// left alone. Returns the removed paths.
  static std::vector<std::string> removeAbandoned(const std::string& parent,
                                                  const std::string& prefix);
  /// Releases the lock.
  ~DataFolderLock();
  /// Not copyable: the lock is one open file.
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace vm
