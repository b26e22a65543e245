#include "velmora/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace vm {
namespace {

struct Registry {
  std::recursive_mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  std::vector<std::pair<int, Log::Listener>> unhandled;
  int nextId = 1;
  LogKind consoleLevel = LogKind::Log;
  int depth = 0;  // a subscriber that logs must not recurse without end
};

Registry& registry() {
  static Registry r;
  return r;
}

void notify(std::vector<std::pair<int, Log::Listener>>& list, const std::string& text,
            const std::string& stack, LogKind kind) {
  auto& r = registry();
  if (r.depth > 2) return;
  ++r.depth;
  auto copy = list;  // a subscriber may unsubscribe while being notified
  for (auto& [id, fn] : copy) {
    try {
      fn(text, stack, kind);
    } catch (...) {
      std::fputs("velmora: a log subscriber threw\n", stderr);
    }
  }
  --r.depth;
}

}  // namespace

const char* Log::kindName(LogKind kind) {
  switch (kind) {
    case LogKind::Log: return "Log";
    case LogKind::Warning: return "Warning";
    case LogKind::Error: return "Error";
    case LogKind::Exception: return "Exception";
  }
  return "?";
}

void Log::write(LogKind kind, std::string_view text, std::string_view stack) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::string t(text), s(stack);
  if (kind >= r.consoleLevel) {
    std::fprintf(stderr, "[%s] %s%s%s\n", kindName(kind), t.c_str(), s.empty() ? "" : " | ", s.c_str());
  }
  notify(r.listeners, t, s, kind);
}

void Log::log(std::string_view text) { write(LogKind::Log, text, {}); }
void Log::warning(std::string_view text) { write(LogKind::Warning, text, {}); }
void Log::error(std::string_view text) { write(LogKind::Error, text, {}); }
void Log::exception(std::string_view text, std::string_view context) {
  write(LogKind::Exception, text, context);
}

int Log::subscribe(Listener listener) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.listeners.emplace_back(r.nextId, std::move(listener));
  return r.nextId++;
}

void Log::unsubscribe(int id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.listeners, [id](auto& e) { return e.first == id; });
  std::erase_if(r.unhandled, [id](auto& e) { return e.first == id; });
}

int Log::subscribeUnhandled(Listener listener) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.unhandled.emplace_back(r.nextId, std::move(listener));
  return r.nextId++;
}

void Log::reportUnhandled(std::string_view text, std::string_view stack) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::string t(text), s(stack);
  std::fprintf(stderr, "[Unhandled] %s | %s\n", t.c_str(), s.c_str());
  notify(r.unhandled, t, s, LogKind::Exception);
}

void Log::setConsoleLevel(LogKind level) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.consoleLevel = level;
}

}  // namespace vm
