#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveBaseVo.h"
#include "core/SaveTimeVo.h"

/// The save store: snapshots parts of GameManager into records, enciphers them into the game
/// file and the time file, and reads the game file back at start-up. Every write replaces
/// its file atomically (temporary file, fsync, rename).
class LocalManager {
 public:
  /// Key of the base record's JSON text in saveDataMap.
  static constexpr const char* base_key = "base_key";
  /// Key of the skipped-level list's JSON text in saveDataMap.
  static constexpr const char* gk_key = "gk_key";
  /// Key of the bought-hint list's JSON text in saveDataMap. Saves written before hints were
  /// kept have none; the game then starts with no hint bought.
  static constexpr const char* ts_key = "ts_key";

  /// The two save files' names in the data directory (the game file, the time file).
  static constexpr const char* gameFileName = "gamejm.json";
  static constexpr const char* timeFileName = "timejm.json";

  /// The data directory followed by "/gamejm.json".
  std::string GAMEJM_PATH;
  /// The data directory followed by "/timejm.json".
  std::string GAMEJM_TIME_PATH;
  /// Top level of the game file, in the order members first entered it.
  nlohmann::ordered_map<std::string, std::string> saveDataMap;
  /// The base record; absent until read or snapshotted.
  std::optional<SaveBaseVo> savebaseVo;
  /// The time record; absent until snapshotted (it is never read back).
  std::optional<SaveTimeVo> saveTimeVo;
  /// The skipped-level list as saved.
  std::vector<int32_t> saveStateAry;
  /// The levels whose hint was bought, as saved.
  std::vector<int32_t> saveTsAry;

  /// Takes the data folder of vm::Device::dataDir(); without one nothing is read or written
  /// and the player is told progress is not saved.
  LocalManager();

  /// Snapshot: savebaseVo = GameManager's base record.
  void saveBaseData();
  /// Snapshot: saveStateAry = GameManager's skipped-level list.
  void saveStateData();
  /// Snapshot: saveTsAry = GameManager's bought-hint list.
  void saveTsData();
  /// Snapshot: saveTimeVo = GameManager's time record.
  void saveTimeData();

  /// Writes the base record and the skipped-level list into saveDataMap and the whole map,
  /// enciphered, to the game file. False (logged) when the file could not be written; the
  /// first failure of a streak also queues kSaveFailedNotice. Never writes over a game file
  /// that exists but could not be read at start.
  bool saveData();
  /// Writes the time record, enciphered, to the time file (empty when there is no record).
  bool writeTimeData();

  /// Reads the game file into saveDataMap, savebaseVo and saveStateAry, after removing the
  /// temporary files a killed run left. A missing file changes nothing; one that was read but
  /// does not decode is moved aside (see corruptPathFor) with a warning and the store keeps
  /// its initial state; one that cannot be read (permissions, I/O error) is left alone, queues
  /// kLoadFailedNotice and is not written over during this run.
  void ReadData();
  /// What a game file holds, decoded and checked, before any of it is taken.
  struct Decoded {
    nlohmann::ordered_map<std::string, std::string> map;
    SaveBaseVo base;
    std::optional<std::vector<int32_t>> state;
    std::optional<std::vector<int32_t>> hints;
    /// Keys whose values were brought into range.
    std::vector<std::string> adjusted;
  };
  /// Decodes the bytes of a game file (one Base64 line, a byte order mark and line ending
  /// allowed); throws std::exception saying why the file is damaged.
  static Decoded decodeFile(const std::string& bytes);
  /// Decodes the deciphered middle JSON of a game file; throws like decodeFile.
  static Decoded decodePlain(const std::string& plain);

  /// Hands the base record, if any, to GameManager.
  void parseBaseData();
  /// Appends the saved skipped-level list to GameManager's.
  void parseStateData();
  /// Hands the saved bought-hint list to GameManager: level numbers in range, each once.
  void parseTsData();
  /// Hands the time record (usually none) to GameManager.
  void parseTimeData();

  /// The next notice for the player ("" when none): what went wrong with the save files.
  std::string takeNotice();
  /// Shown once when saving starts failing.
  static constexpr const char* kSaveFailedNotice = "进度保存失败";
  /// Shown when the game file exists but cannot be read.
  static constexpr const char* kLoadFailedNotice = "存档无法读取，本次进度不会保存";

  /// Removes the temporary files of our own naming in `dir` that no running process owns.
  static void removeStaleTemporaries(const std::string& dir);

  /// From now on saveData writes nothing: the files on the disk were replaced from outside (a
  /// save import) and the game is about to start again on them.
  void holdSaves() { savesHeld_ = true; }

  /// The data directory the files live in.
  const std::string& dataDir() const { return dataDir_; }
  /// The path an unreadable game file is moved to: "<file>.<UTC time stamp>.corrupt".
  static std::string corruptPathFor(const std::string& file);
  /// The path a file is set aside at: "<file>.<UTC time stamp>.<kind>", never an existing one.
  static std::string asidePathFor(const std::string& file, const std::string& kind);

  /// Replaces `path` with `text` durably: a temporary file in the same directory, flushed
  /// with fsync, renamed over the old file, and the directory synced. False on failure, with
  /// the old file left as it was.
  static bool writeFileAtomically(const std::string& path, const std::string& text);

 private:
  std::string dataDir_;
  bool loadBlocked_ = false;
  bool savesHeld_ = false;
  bool failureTold_ = false;
  std::vector<std::string> notices_;
};
