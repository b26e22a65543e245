#include "velmora/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace vm {
namespace {

// A run makes its folder, then takes its lock within its start: a folder without a lock (or
// with a lock file not yet stamped) younger than this may belong to a run still starting.
constexpr std::time_t kStartGraceSeconds = 10 * 60;

bool olderThanGrace(const struct stat& st) {
  return std::time(nullptr) - st.st_mtime > kStartGraceSeconds;
}

// Whether the run that made `dir` is gone. Its lock is tried, never waited for.
bool abandoned(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    return false;
  std::string file = dir + "/" + DataFolderLock::kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT && olderThanGrace(st);
  bool gone = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat lock {};
    // A holder writes its process id right after it takes the lock.
    gone = ::fstat(fd, &lock) == 0 && (lock.st_size > 0 || olderThanGrace(lock));
  }
  ::close(fd);
  return gone;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& dir,
                                                        std::string* problem) {
  std::string file = dir + "/" + kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    if (problem) *problem = "cannot open the lock file " + file + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock, not a lock-file-exists test: the kernel releases it with the process.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int code = errno;
    char pid[32] = {};
    ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    ::close(fd);
    if (problem)
      *problem = code == EWOULDBLOCK
                     ? "the game is already open on the data folder " + dir +
                           (holder.empty() ? std::string() : " (process " + holder + ")") +
                           "; close it first, or start this copy with --data-dir DIR"
                     : "cannot lock " + file + ": " + std::strerror(code);
    return nullptr;
  }
  // Only for the message of a second copy; the lock itself is the flock.
  std::string self = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t ignored = ::pwrite(fd, self.data(), self.size(), 0);
    (void)ignored;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

std::vector<std::string> DataFolderLock::removeAbandoned(const std::string& parent,
                                                         const std::string& prefix) {
  namespace fs = std::filesystem;
  std::vector<std::string> removed;
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
    std::string dir = it->path().string();
    if (!abandoned(dir)) continue;
    std::error_code rm;
    fs::remove_all(dir, rm);
    if (!rm) removed.push_back(dir);
  }
  return removed;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vm
