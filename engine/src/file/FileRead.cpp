/*
 * Reads a file into memory through POSIX calls, either from its start or only its last bytes. A
 * file that does not exist leaves the result as constructed, while other failures give Unreadable
 * with a reason and no bytes. Reads interrupted by a signal are retried.
 */
#include "velmora/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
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
    // Checked after appending, so an overlong file shows itself by more than `limit` bytes: full
    // reads with a limit of 5000 stop at 8192.
    if (r.bytes.size() > limit) break;
  }
  ::close(fd);
  r.status = FileReadResult::Status::Read;
  return r;
}

FileReadResult FileRead::tail(const std::string& path, size_t limit) {
  FileReadResult r;
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the file type
  // check can refuse it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return r;
    r.status = FileReadResult::Status::Unreadable;
    r.error = std::strerror(errno);
    return r;
  }
  auto fail = [&](const char* why) {
    r.status = FileReadResult::Status::Unreadable;
    r.error = why ? why : std::strerror(errno);
    r.bytes.clear();
    ::close(fd);
    return r;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(nullptr);
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  r.fileSize = static_cast<std::uint64_t>(st.st_size);
  // A 1000-byte file with a limit of 300 is read from offset 700; the comparison keeps the
  // unsigned subtraction from wrapping for shorter files.
  std::uint64_t from = r.fileSize > limit ? r.fileSize - limit : 0;
  r.bytes.resize(static_cast<size_t>(r.fileSize - from));
  size_t got = 0;
  while (got < r.bytes.size()) {
    ssize_t n =
        ::pread(fd, r.bytes.data() + got, r.bytes.size() - got, static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(nullptr);
    if (n == 0) break;  // cut short meanwhile
    got += static_cast<size_t>(n);
  }
  r.bytes.resize(got);
  ::close(fd);
  r.status = FileReadResult::Status::Read;
  return r;
}

}  // namespace vm
