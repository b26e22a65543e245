/*
 * Copies the two save files out as raw bytes and puts such a pair back. An import checks names and
 * sizes, then the game file, then the time file, and starts writing only when all of that has
 * passed. The bytes are written as given, never re-encoded.
 */
#include "core/SaveTransfer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/AESTool.h"
#include "core/LocalManager.h"
#include "velmora/FileRead.h"
#include "velmora/FileWrite.h"
#include "velmora/JsonLimits.h"
#include "velmora/Log.h"

namespace {

// Far above any save (a few hundred bytes), far below what could hurt.
constexpr size_t kMaxFileBytes = 1u << 20;

// Returns why the time file is unacceptable, or an empty string when it will do. Empty bytes and a
// line that deciphers to nothing both pass.
std::string checkTimeFile(const std::string& bytes) {
  if (bytes.empty()) return {};
  // Only the first line counts; with no line break, find_first_of gives npos and substr takes
  // everything.
  std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
  auto plain = AESTool::RST_AesDecrypt_Base64(line);
  if (!plain) return "the time file does not decipher";
  if (plain->empty()) return {};
  // Checked before parsing, so deep nesting is refused before a document is built from it.
  if (std::string e = vm::checkJsonDepth(*plain, 4); !e.empty()) return "the time file: " + e;
  // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails the
  // next test.
  auto doc = nlohmann::json::parse(*plain, nullptr, false);
  if (!doc.is_object()) return "the time file is not a JSON object";
  return {};
}

}  // namespace

SaveTransfer::Files SaveTransfer::exportFiles(const std::string& dataDir) {
  Files out;
  for (const char* name : {LocalManager::gameFileName, LocalManager::timeFileName}) {
    vm::FileReadResult r = vm::FileRead::whole(dataDir + "/" + name, kMaxFileBytes);
    // Any status but Read gives an empty entry, so both names are in the map.
    out[name] = r.status == vm::FileReadResult::Status::Read ? r.bytes : std::string();
  }
  return out;
}

SaveTransfer::Outcome SaveTransfer::importFiles(const std::string& dataDir, const Files& files) {
  auto refuse = [](const std::string& why) {
    vm::Log::warning("save import refused: " + why);
    return Outcome{false, std::string(kRefused) + "（" + why + "）"};
  };
  for (const auto& [name, bytes] : files) {
    // The cut to 64 bytes limits how much of a foreign name reaches the log and the message.
    if (name != LocalManager::gameFileName && name != LocalManager::timeFileName)
      return refuse("unknown file " + name.substr(0, 64));
    if (bytes.size() > kMaxFileBytes) return refuse(name + " is too large");
  }
  auto game = files.find(LocalManager::gameFileName);
  if (game == files.end() || game->second.empty()) return refuse("no game file");
  try {
    // Called only for its exception; the decoded result is dropped.
    LocalManager::decodeFile(game->second);
  } catch (const std::exception& e) {
    return refuse(std::string("the game file: ") + e.what());
  }
  auto time = files.find(LocalManager::timeFileName);
  // A missing time file counts as empty, and the write below then replaces the device's own with
  // an empty one.
  std::string timeBytes = time == files.end() ? std::string() : time->second;
  try {
    if (std::string e = checkTimeFile(timeBytes); !e.empty()) return refuse(e);
  } catch (const std::exception& e) {
    return refuse(std::string("the time file: ") + e.what());
  }
  // The time file first: it is never read back, so a failure between the two leaves the
  // player's progress as it was.
  for (const auto& [name, bytes] :
       {std::pair<const char*, const std::string*>{LocalManager::timeFileName, &timeBytes},
        {LocalManager::gameFileName, &game->second}}) {
    vm::FileWriteResult w = vm::FileWrite::replace(dataDir + "/" + name, *bytes);
    if (!w) {
      vm::Log::error("save import: cannot write " + std::string(name) + ": " + w.error);
      return Outcome{false, LocalManager::kSaveFailedNotice};
    }
  }
  vm::Log::log("save imported into " + dataDir);
  return Outcome{true, kImported};
}
