#pragma once
#include <string>

namespace vm {

/// A shared library opened while the game runs rather than at start, for what only some runs
/// use (the HTTP client, the sound mixer): a start that never needs it never pays for loading
/// it and everything it depends on. The library stays loaded for the rest of the process.
class SharedLibrary {
 public:
  /// Opens `file` (a name the system's loader finds, such as "libcurl.so.4"); ok() tells whether
  /// it did and error() why not.
  explicit SharedLibrary(std::string file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool ok() const { return handle_ != nullptr && error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }

  /// Sets `fn` to the function `name`; a missing one makes the library not ok (named in error()).
  template <class F>
  void bind(F& fn, const char* name) {
    fn = reinterpret_cast<F>(address(name));
  }

 private:
  void* address(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace vm
