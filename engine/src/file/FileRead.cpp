#include "velmora/FileRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vm {

FileReadResult FileRead::whole(const std::string& path, size_t limit) {
  FileReadResult r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return r;
    r.status = FileReadResult::Status::Unreadable;
    r.error = std::strerror(errno);
    return r;
  }
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = FileReadResult::Status::Unreadable;
      r.error = std::strerror(errno);
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<size_t>(n));
    if (r.bytes.size() > limit) break;
  }
  ::close(fd);
  r.status = FileReadResult::Status::Read;
  return r;
}

}  // namespace vm
