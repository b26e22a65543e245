#pragma once
#include <string>
#include <vector>

#include "velmora/Log.h"

namespace vmtest {

/// Collects what the engine log receives while it lives.
struct LogCapture {
  struct Entry {
    std::string text, stack;
    vm::LogKind kind;
  };

  LogCapture() {
    id = vm::Log::subscribe(
        [this](const std::string& text, const std::string& stack, vm::LogKind kind) {
          entries.push_back({text, stack, kind});
        });
  }
  ~LogCapture() { vm::Log::unsubscribe(id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(vm::LogKind kind) const {
    int n = 0;
    for (auto& e : entries) n += e.kind == kind ? 1 : 0;
    return n;
  }
  /// The first entry of `kind` whose text contains `part`, or nullptr.
  const Entry* find(vm::LogKind kind, const std::string& part) const {
    for (auto& e : entries)
      if (e.kind == kind && e.text.find(part) != std::string::npos) return &e;
    return nullptr;
  }

  std::vector<Entry> entries;
  int id = 0;
};

}  // namespace vmtest
