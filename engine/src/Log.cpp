#include "velmora/Log.h"

#include <cxxabi.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vm {
namespace {

struct Registry {
  // Recursive: a subscriber may log. The crash path waits for it a bounded time (see
  // reportUnhandled) by polling try_lock: a timed mutex would do the same, but its timed lock
  // (pthread_mutex_clocklock) is invisible to ThreadSanitizer, which then reports the
  // registry's every access as a race.
  std::recursive_mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  std::vector<std::pair<int, Log::Listener>> unhandled;
  int nextId = 1;
  LogKind consoleLevel = LogKind::Log;
};

thread_local int tDepth = 0;  // a subscriber that logs must not recurse without end

Registry& registry() {
  static Registry r;
  return r;
}

void notify(std::vector<std::pair<int, Log::Listener>>& list, const std::string& text,
            const std::string& stack, LogKind kind) {
  if (tDepth > 2) return;
  ++tDepth;
  auto copy = list;  // a subscriber may unsubscribe while being notified
  for (auto& [id, fn] : copy) {
    int wanted = id;
    if (std::none_of(list.begin(), list.end(), [wanted](auto& e) { return e.first == wanted; }))
      continue;
    try {
      fn(text, stack, kind);
    } catch (...) {
      std::fputs("velmora: a log subscriber threw\n", stderr);
    }
  }
  --tDepth;
}

std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> out(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

[[noreturn]] void onTerminate() {
  static std::atomic<bool> entered{false};
  if (entered.exchange(true)) std::abort();  // terminate again from inside the report
  std::exception_ptr error = std::current_exception();
  std::string text =
      error ? Log::describe(error) : std::string("terminate called without an active exception");
  Log::reportUnhandled(text, Log::stackTrace(1));
  std::abort();
}

// Installed before main so that an exception nothing catches is always reported.
const bool gTerminateHandlerInstalled = (Log::installTerminateHandler(), true);

}  // namespace

const char* Log::kindName(LogKind kind) {
  switch (kind) {
    case LogKind::Log:
      return "Log";
    case LogKind::Warning:
      return "Warning";
    case LogKind::Error:
      return "Error";
    case LogKind::Exception:
      return "Exception";
  }
  return "?";
}

void Log::write(LogKind kind, std::string_view text, std::string_view stack) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::string t(text), s(stack);
  if (kind >= r.consoleLevel) {
    std::fprintf(stderr, "[%s] %s%s%s\n", kindName(kind), t.c_str(), s.empty() ? "" : " | ",
                 s.c_str());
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
  std::string t(text), s(stack);
  std::fprintf(stderr, "[Unhandled] %s\n%s\n", t.c_str(), s.c_str());
  std::unique_lock lock(r.mutex, std::defer_lock);
  // Usually called on the way to abort: a thread stuck while holding the log is no reason to hang.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!lock.try_lock()) {
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  notify(r.unhandled, t, s, LogKind::Exception);
}

void Log::installTerminateHandler() { std::set_terminate(onTerminate); }

std::string Log::describe(std::exception_ptr error) {
  if (!error) return "no exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return demangle(typeid(e).name()) + ": " + e.what();
  } catch (...) {
#ifdef __EMSCRIPTEN__
    // Its JavaScript-based exceptions do not tell the type of a foreign one.
    return "unknown exception";
#else
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? demangle(type->name()) : std::string("unknown exception");
#endif
  }
}

#ifdef __EMSCRIPTEN__
// The browser has no execinfo: its own stack of the JavaScript and WebAssembly frames, the
// first lines of which are this function and the runtime's.
std::string Log::stackTrace(int skipFrames) {
  int flags = EM_LOG_C_STACK | EM_LOG_JS_STACK | EM_LOG_DEMANGLE;
  int size = emscripten_get_callstack(flags, nullptr, 0);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  emscripten_get_callstack(flags, text.data(), size);
  text.resize(std::char_traits<char>::length(text.c_str()));
  std::string out;
  int line = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string frame = text.substr(at, end - at);
    at = end + 1;
    if (frame.empty() || line++ < 2 + skipFrames) continue;
    size_t first = frame.find_first_not_of(' ');
    out += "  " + (first == std::string::npos ? frame : frame.substr(first)) + "\n";
  }
  return out;
}
#else
std::string Log::stackTrace(int skipFrames) {
  void* frames[64];
  int count = backtrace(frames, 64);
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                       &std::free);
  std::string out;
  for (int i = 1 + skipFrames; i < count; ++i) {  // frame 0 is this function
    std::string line = symbols ? symbols.get()[i] : "?";
    // "module(mangled+0x1f) [0x...]": demangle the name part when there is one.
    auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string name = line.substr(open + 1, plus - open - 1);
      line = line.substr(0, open + 1) + demangle(name.c_str()) + line.substr(plus);
    }
    out += "  at " + line + "\n";
  }
  return out;
}
#endif

void Log::setConsoleLevel(LogKind level) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.consoleLevel = level;
}

}  // namespace vm
