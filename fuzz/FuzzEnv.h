#pragma once
// What every fuzz target shares: a private data folder, quiet logs and the build's settings.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace fuzzenv {

/// Sets up once per process: a data folder of its own (removed at exit), the save key, and
/// only unhandled errors on the console.
inline const std::string& setUp() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    vm::Settings::instance().set("data-dir", pattern);
    vm::Settings::instance().set("time-server", "http://127.0.0.1:9");
    vm::Settings::instance().set("report-server", "http://127.0.0.1:9");
    vm::Log::setConsoleLevel(vm::LogKind::Exception);
    static std::string removeAtExit;
    removeAtExit = pattern;
    atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(removeAtExit, ec);
    });
    return pattern;
  }();
  return dir;
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzenv
