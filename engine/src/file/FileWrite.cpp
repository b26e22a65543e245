#include "velmora/FileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "file/StorageSync.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTmpMark = ".tmp.";

FileWriteResult failure(const char* step, int error) {
  FileWriteResult r;
  r.error = std::string(step) + ": " + std::strerror(error);
  return r;
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

fs::path parentOf(const std::string& path) {
  fs::path p(path);
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// The rename or link is durable only once the directory entry is on disk too.
void syncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes `bytes` into a new temporary beside `path` (".<name>.tmp.<pid>.<n>") and flushes it.
// On success `tmp` names it; on failure nothing is left.
FileWriteResult writeTemporary(const std::string& path, std::string_view bytes, unsigned mode,
                               fs::path& tmp) {
  static std::atomic<unsigned> counter{0};
  fs::path dir = parentOf(path);
  std::string stem = ".";
  stem += fs::path(path).filename().string();
  stem += kTmpMark;
  stem += std::to_string(::getpid());
  stem += '.';
  int fd = -1;
  // A leftover of an earlier run that had our process id (a browser tab's is always the same)
  // only moves us on to the next number.
  for (int tries = 0; tries < 100 && fd < 0; ++tries) {
    tmp = dir / (stem + std::to_string(counter++));
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                static_cast<mode_t>(mode));
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failure("create temporary file", errno);
  auto undo = [&](const char* step) {
    int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return failure(step, saved);
  };
  if (!writeAll(fd, bytes)) return undo("write");
  if (::fsync(fd) != 0) return undo("fsync");
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    return failure("close", saved);
  }
  FileWriteResult ok;
  ok.ok = true;
  return ok;
}

// "<pid>.<n>" with both parts decimal: the process id, or -1 when `rest` is not of that form.
long ownerOf(const std::string& rest) {
  size_t dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return -1;
  for (size_t i = 0; i < rest.size(); ++i)
    if (i != dot && (rest[i] < '0' || rest[i] > '9')) return -1;
  return std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
}

// Our own process has no write in flight while it cleans up, and a browser tab's process id is
// the same on every load: its leftovers are stale too.
bool otherProcessAlive(long pid) {
  if (pid <= 0 || pid > INT_MAX || pid == static_cast<long>(::getpid())) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

FileWriteResult FileWrite::replace(const std::string& path, std::string_view bytes, unsigned mode) {
  fs::path tmp;
  FileWriteResult r = writeTemporary(path, bytes, mode, tmp);
  if (!r) return r;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    return failure("rename", saved);
  }
  syncDirectory(parentOf(path));
  storageChanged();
  return r;
}

FileWriteResult FileWrite::create(const std::string& path, std::string_view bytes, unsigned mode) {
  fs::path tmp;
  FileWriteResult r = writeTemporary(path, bytes, mode, tmp);
  if (!r) return r;
  // A hard link never replaces what is there, not even a dangling link: the name is taken
  // whole or not at all.
  int linked = ::link(tmp.c_str(), path.c_str());
  int saved = errno;
  ::unlink(tmp.c_str());
  if (linked != 0) {
    FileWriteResult taken = failure("link", saved);
    taken.exists = saved == EEXIST;
    return taken;
  }
  syncDirectory(parentOf(path));
  storageChanged();
  return r;
}

FileWriteResult FileWrite::append(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return failure("open for appending", errno);
  if (!writeAll(fd, bytes)) {
    int saved = errno;
    ::close(fd);
    return failure("write", saved);
  }
  if (::close(fd) != 0) return failure("close", errno);
  storageChanged();
  FileWriteResult ok;
  ok.ok = true;
  return ok;
}

std::vector<std::string> FileWrite::removeStaleTemporaries(const std::string& dir,
                                                           const std::vector<std::string>& names) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    for (const std::string& name : names) {
      std::string prefix = ".";
      prefix += name;
      prefix += kTmpMark;
      if (entry.rfind(prefix, 0) != 0) continue;
      long pid = ownerOf(entry.substr(prefix.size()));
      if (pid < 0 || otherProcessAlive(pid)) break;
      std::error_code rm;
      fs::remove(it->path(), rm);
      if (!rm) removed.push_back(it->path().string());
      break;
    }
  }
  if (!removed.empty()) storageChanged();
  return removed;
}

}  // namespace vm
