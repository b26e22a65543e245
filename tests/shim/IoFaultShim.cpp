// An LD_PRELOAD library that makes one step of writing a file fail, for the I/O fault flow:
//   VELMORA_FAIL_STEP   create | write | fsync | close | rename | dirsync
//   VELMORA_FAIL_MATCH  part of the path whose writes fail (default ".gamejm.json.tmp.")
//   VELMORA_FAIL_ERRNO  the error given (default ENOSPC)
// Every other call goes straight to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFd = 4096;
bool gTracked[kMaxFd];  // descriptors of files the failure is about
bool gDirFd[kMaxFd];    // descriptors of directories (their fsync is the "dirsync" step)

const char* env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}
bool stepIs(const char* step) { return std::strcmp(env("VELMORA_FAIL_STEP", ""), step) == 0; }
bool matches(const char* path) {
  return path && std::strstr(path, env("VELMORA_FAIL_MATCH", ".gamejm.json.tmp.")) != nullptr;
}
int fail() {
  errno = std::atoi(env("VELMORA_FAIL_ERRNO", "28"));
  return -1;
}
template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
bool inRange(int fd) { return fd >= 0 && fd < kMaxFd; }

int openCommon(const char* name, const char* path, int flags, mode_t mode) {
  if ((flags & O_CREAT) && matches(path) && stepIs("create")) return fail();
  using Open = int (*)(const char*, int, ...);
  int fd = real<Open>(name)(path, flags, mode);
  if (inRange(fd)) {
    gTracked[fd] = matches(path);
    gDirFd[fd] = (flags & O_DIRECTORY) != 0;
  }
  return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  return openCommon("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  return openCommon("open64", path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t count) {
  if (inRange(fd) && gTracked[fd] && stepIs("write")) return fail();
  using Write = ssize_t (*)(int, const void*, size_t);
  return real<Write>("write")(fd, buf, count);
}

int fsync(int fd) {
  if (inRange(fd) && gTracked[fd] && stepIs("fsync")) return fail();
  if (inRange(fd) && gDirFd[fd] && stepIs("dirsync")) return fail();
  using Fsync = int (*)(int);
  return real<Fsync>("fsync")(fd);
}

int close(int fd) {
  bool failIt = inRange(fd) && gTracked[fd] && stepIs("close");
  if (inRange(fd)) gTracked[fd] = gDirFd[fd] = false;
  using Close = int (*)(int);
  int rc = real<Close>("close")(fd);
  return failIt ? fail() : rc;
}

int rename(const char* from, const char* to) {
  if (matches(from) && stepIs("rename")) return fail();
  using Rename = int (*)(const char*, const char*);
  return real<Rename>("rename")(from, to);
}

}  // extern "C"
