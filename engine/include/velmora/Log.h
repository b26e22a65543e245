#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace vm {

/// Kind of a log entry, in rising severity.
enum class LogKind { Log, Warning, Error, Exception };

/// The engine log. Entries go to stderr (unless muted) and to every subscriber, on the thread
/// that logged them. Any thread may log, subscribe and unsubscribe; notifications are serialised,
/// and once unsubscribe returns the listener is not called again. A subscriber must not wait for
/// another thread that logs.
class Log {
 public:
  /// A subscriber receives the text, a context/stack text and the kind.
  using Listener =
      std::function<void(const std::string& text, const std::string& stack, LogKind kind)>;

  /// An entry of kind Log.
  static void log(std::string_view text);
  /// An entry of kind Warning.
  static void warning(std::string_view text);
  /// An entry of kind Error.
  static void error(std::string_view text);
  /// An exception that ended a handler; `context` says which handler.
  static void exception(std::string_view text, std::string_view context);
  /// One entry: "[Kind] text | stack" on stderr when at or above the console level, then to
  /// every subscriber (entries logged from inside subscribers reach them two levels deep).
  static void write(LogKind kind, std::string_view text, std::string_view stack);

  /// Adds a subscriber; returns an id for unsubscribe.
  static int subscribe(Listener listener);
  /// Removes subscriber `id` of either kind; an unknown id does nothing.
  static void unsubscribe(int id);

  /// Subscribers to unhandled errors: exceptions nothing caught, which end the process. An
  /// exception that a guard catches is handled and is logged as an Exception instead.
  static int subscribeUnhandled(Listener listener);
  /// Tells the unhandled-error subscribers (kind Exception) and stderr.
  static void reportUnhandled(std::string_view text, std::string_view stack);
  /// Installs the terminate handler (done at start-up): an uncaught exception is reported through
  /// reportUnhandled, with its type, message and the stack, and then the process aborts.
  static void installTerminateHandler();

  /// "type: message" for an exception (a type name only for non-standard ones).
  static std::string describe(std::exception_ptr error);
  /// The calling thread's stack, one frame a line, innermost first, skipping `skipFrames`.
  static std::string stackTrace(int skipFrames = 0);

  /// Only entries at or above this kind reach stderr (default Log; tests raise it).
  static void setConsoleLevel(LogKind level);
  /// The kind's name as stderr shows it ("Warning").
  static const char* kindName(LogKind kind);
};

/// Runs `fn` inside a guard: an exception ends it, is logged as an exception naming `context`,
/// and the caller goes on. Returns false when `fn` threw.
template <class F>
bool guarded(std::string_view context, F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::exception(e.what(), context);
  } catch (...) {
    Log::exception("unknown exception", context);
  }
  return false;
}

}  // namespace vm
