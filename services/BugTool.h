#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "velmora/Component.h"
#include "velmora/Log.h"

/// Collects error and exception log lines and unhandled errors into text files in the data
/// directory and uploads the whole file to the report server after every new entry; the file
/// is deleted once the server confirms it ("errCode" 0). Nothing is written or sent before the
/// player agreed to the privacy terms: until then entries are held in memory. Placed on the
/// root scene.
class BugTool : public vm::Component {
 public:
  /// Receives log lines of the kinds error and exception.
  static constexpr const char* errorFile = "error_log.txt";
  /// Receives unhandled errors.
  static constexpr const char* crashFile = "crash_log.txt";
  /// Path of the upload endpoint on the report server (setting "report-server").
  static constexpr const char* uploadPath = "/app/custom/ceshi/getdata/uploadVelmoraBug.php";
  /// One entry carries at most this many bytes (a longer one is cut, marked as cut).
  static constexpr size_t kMaxEntryBytes = 8u << 10;
  /// A log file is kept at most this large: the oldest entries go first. Every upload sends
  /// the whole file, so this also bounds each upload.
  static constexpr size_t kMaxFileBytes = 256u << 10;
  /// Entries kept in memory before the player agreed to the privacy terms (the newest).
  static constexpr size_t kMaxHeldEntries = 64;

  void awake() override;
  void update() override;
  void onDestroy() override;

  /// Appends `content` and a line break to the file `fileName` in the data directory, then
  /// uploads the whole file; a failure is written to the error log.
  void WriteToFile(const std::string& fileName, const std::string& content);

  /// The full upload address: the report server's address followed by uploadPath.
  static std::string uploadUrl();

 private:
  void onLog(const std::string& text, const std::string& stack, vm::LogKind kind);
  void onUnhandled(const std::string& text, const std::string& stack);
  // Appends the entries to the file, then uploads the whole file once.
  void writeEntries(const std::string& fileName, const std::vector<std::string>& entries);
  // Writes now on the main thread; entries from other threads wait for the next update.
  void capture(const char* fileName, std::string content);
  // Appends one entry (cut to kMaxEntryBytes) to the file at `path`, created owner-only, drops
  // the oldest lines past kMaxFileBytes and returns the whole file; throws on file-system
  // errors. Logs nothing, so it may hold the file lock.
  static std::string appendEntry(const std::string& path, const std::string& content);
  // Serialises file access between the main thread and a thread reporting a crash.
  static std::mutex& fileMutex();

  int logSubscription_ = 0;
  int unhandledSubscription_ = 0;
  std::thread::id mainThread_;
  // Set while an entry is written: lines logged meanwhile (its own failure report among them)
  // are not captured, so a broken data directory cannot make the capture feed itself.
  bool writing_ = false;
  std::mutex inboxMutex_;  // never held while logging or writing
  std::vector<std::pair<const char*, std::string>> inbox_;
  // Mirrors the player's consent for other threads. Before it nothing goes to a file or to the
  // server: entries wait in the inbox.
  std::atomic<bool> consented_{false};
  // Queues an entry for the next update, dropping the oldest past kMaxHeldEntries.
  void hold(const char* fileName, std::string content);
};
