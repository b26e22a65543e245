#include "velmora/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vm {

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

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vm
