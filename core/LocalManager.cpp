#include "core/LocalManager.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "core/AESTool.h"
#include "core/GameManager.h"
#include "core/SaveField.h"
#include "velmora/Device.h"
#include "velmora/FileRead.h"
#include "velmora/FileWrite.h"
#include "velmora/JsonLimits.h"
#include "velmora/Log.h"

namespace fs = std::filesystem;

namespace {

// A JSON array of 32-bit integers; `what` names the list in the error.
std::vector<int32_t> parseLevelList(const std::string& text, const std::string& what) {
  if (std::string e = vm::checkJsonDepth(text, 2); !e.empty()) throw std::invalid_argument(e);
  auto doc = nlohmann::json::parse(text);
  if (!doc.is_array()) throw std::invalid_argument(what + " is not a JSON array");
  std::vector<int32_t> out;
  for (const auto& v : doc) {
    bool fits = v.is_number_integer() &&
                !(v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) &&
                v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw std::invalid_argument(what + " holds a value that is not a 32-bit integer");
    out.push_back(v.get<int32_t>());
  }
  return out;
}

// Deeper than any save this game writes (the list is one level, the records two).
constexpr int kMaxSaveDepth = 16;

// A save is a few hundred bytes; anything this large is not ours.
constexpr size_t kMaxSaveBytes = 1u << 20;

// The file's one Base64 line, without a UTF-8 byte order mark or the line ending a Windows
// editor may have added.
std::string oneLine(const std::string& bytes) {
  std::string s = bytes;
  // The order matters: the byte order mark goes first, then everything from the first newline,
  // then blanks at both ends. A mark followed by "abc=" and CR LF comes out as "abc=", the CR
  // being removed as a trailing blank.
  if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
  if (size_t nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.back())) s.pop_back();
  size_t first = 0;
  while (first < s.size() && space(s[first])) ++first;
  return s.substr(first);
}

}  // namespace

void LocalManager::removeStaleTemporaries(const std::string& dir) {
  for (const std::string& path :
       vm::FileWrite::removeStaleTemporaries(dir, {gameFileName, timeFileName}))
    vm::Log::log("removed the left-over temporary file " + path);
}

LocalManager::LocalManager() : dataDir_(vm::Device::dataDir()) {
  if (dataDir_.empty()) {
    // Nowhere to keep progress: play on, but never write beside whatever folder we run in.
    vm::Log::error(vm::Device::dataDirProblem() + "; progress of this run will not be saved");
    loadBlocked_ = true;
    notices_.push_back(kLoadFailedNotice);
    return;
  }
  GAMEJM_PATH = dataDir_ + "/" + gameFileName;
  GAMEJM_TIME_PATH = dataDir_ + "/" + timeFileName;
}

// Takes a snapshot in memory; later changes in GameManager reach the disk only after another
// snapshot and a saveData call.
void LocalManager::saveBaseData() { savebaseVo = GameManager::Instance().getSaveBaseVo(); }

void LocalManager::saveStateData() {
  saveStateAry.clear();
  for (int32_t gk : GameManager::Instance().gkStateAry) saveStateAry.push_back(gk);
}

void LocalManager::saveTsData() { saveTsAry = GameManager::Instance().tsGkAry; }

void LocalManager::saveTimeData() { saveTimeVo = GameManager::Instance().getSaveTimeVo(); }

bool LocalManager::saveData() {
  if (savesHeld_ || GAMEJM_PATH.empty()) return false;
  if (loadBlocked_) {
    // The file on disk may hold progress this run never saw: writing would destroy it.
    vm::Log::warning("game file " + GAMEJM_PATH + " could not be read at start: not overwritten");
    return false;
  }
  std::string baseText = savebaseVo ? savebaseVo->toJson().dump() : std::string();
  std::string stateText = nlohmann::json(saveStateAry).dump();
  if (!baseText.empty()) saveDataMap[base_key] = baseText;
  if (!stateText.empty()) saveDataMap[gk_key] = stateText;
  // Only once a hint was bought: until then the file stays what older versions wrote.
  if (!saveTsAry.empty() || saveDataMap.find(ts_key) != saveDataMap.end())
    saveDataMap[ts_key] = nlohmann::json(saveTsAry).dump();
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : saveDataMap) doc[key] = value;
  auto cipher = AESTool::RST_AesEncrypt_Base64(doc.dump());
  bool ok = false;
  if (!cipher)
    // Without a key the file would come out empty; keep the last good one instead.
    vm::Log::error("save key setting is empty: game file not written");
  else
    ok = writeFileAtomically(GAMEJM_PATH, *cipher);
  // Told once per run of failures; the next save simply tries again with everything.
  if (!ok && !failureTold_) {
    failureTold_ = true;
    notices_.push_back(kSaveFailedNotice);
  }
  if (ok) failureTold_ = false;
  return ok;
}

// Hands out notices oldest first and removes each as it goes; an empty string means none is
// waiting.
std::string LocalManager::takeNotice() {
  if (notices_.empty()) return {};
  std::string first = notices_.front();
  notices_.erase(notices_.begin());
  return first;
}

bool LocalManager::writeTimeData() {
  if (GAMEJM_TIME_PATH.empty()) return false;
  std::string text = saveTimeVo ? saveTimeVo->toJson().dump() : std::string();
  return writeFileAtomically(GAMEJM_TIME_PATH, AESTool::RST_AesEncrypt_Base64(text).value_or(""));
}

LocalManager::Decoded LocalManager::decodeFile(const std::string& bytes) {
  auto plain = AESTool::RST_AesDecrypt_Base64(oneLine(bytes));
  if (!plain) throw std::runtime_error("the file is empty");
  return decodePlain(*plain);
}

LocalManager::Decoded LocalManager::decodePlain(const std::string& plain) {
  if (std::string e = vm::checkJsonDepth(plain, kMaxSaveDepth); !e.empty())
    throw std::runtime_error(e);
  auto doc = nlohmann::ordered_json::parse(plain);
  if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
  Decoded out;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) throw std::runtime_error("member \"" + key + "\" is not a string");
    out.map[key] = value.get<std::string>();
  }
  // A file is used whole or not at all, and a skipped-level list without the progress it
  // belongs to is no whole.
  auto baseIt = out.map.find(base_key);
  if (baseIt == out.map.end()) throw std::runtime_error("the file has no base record");
  if (std::string e = vm::checkJsonDepth(baseIt->second, kMaxSaveDepth); !e.empty())
    throw std::runtime_error(e);
  out.base = SaveBaseVo::fromJson(nlohmann::json::parse(baseIt->second), &out.adjusted);
  if (auto it = out.map.find(gk_key); it != out.map.end())
    out.state = parseLevelList(it->second, "skipped-level list");
  if (auto it = out.map.find(ts_key); it != out.map.end())
    out.hints = parseLevelList(it->second, "bought-hint list");
  return out;
}

void LocalManager::ReadData() {
  if (dataDir_.empty()) return;
  vm::Log::log("game file: " + GAMEJM_PATH);
  removeStaleTemporaries(dataDir_);
  vm::FileReadResult read = vm::FileRead::whole(GAMEJM_PATH, kMaxSaveBytes);
  switch (read.status) {
    case vm::FileReadResult::Status::Missing:
      return;
    case vm::FileReadResult::Status::Unreadable:
      // Not damaged: the bytes were never seen. Leave the file alone and do not save over it.
      loadBlocked_ = true;
      notices_.push_back(kLoadFailedNotice);
      vm::Log::error("cannot read the game file " + GAMEJM_PATH + ": " + read.error +
                     "; progress of this run will not be saved");
      return;
    case vm::FileReadResult::Status::Read:
      break;
  }
  const std::string& bytes = read.bytes;
  try {
    Decoded file = decodeFile(bytes);
    for (const std::string& key : file.adjusted)
      vm::Log::warning("game file " + GAMEJM_PATH + ": \"" + key +
                       "\" was outside the range the game handles and was brought into it");
    saveDataMap = std::move(file.map);
    savebaseVo = std::move(file.base);
    if (file.state) saveStateAry = std::move(*file.state);
    if (file.hints) saveTsAry = std::move(*file.hints);
  } catch (const std::exception& e) {
    saveDataMap.clear();
    std::error_code ec;
    std::string aside = corruptPathFor(GAMEJM_PATH);
    fs::rename(GAMEJM_PATH, aside, ec);
    if (ec) {
      vm::Log::warning("game file " + GAMEJM_PATH + " is unreadable (" + e.what() +
                       ") and could not be moved aside (" + ec.message() +
                       "); starting a new game");
      return;
    }
    vm::Log::warning("game file " + GAMEJM_PATH + " is unreadable (" + e.what() + "); kept as " +
                     aside + ", starting a new game");
  }
}

void LocalManager::parseBaseData() {
  // Without a loaded record GameManager keeps its initial values, which is how a new game starts.
  if (savebaseVo) GameManager::Instance().parseBaseData(*savebaseVo);
}

void LocalManager::parseStateData() {
  auto& list = GameManager::Instance().gkStateAry;
  // Appends to the live list without clearing it, so it belongs on a fresh GameManager; a second
  // call would enter each level twice.
  list.insert(list.end(), saveStateAry.begin(), saveStateAry.end());
}

void LocalManager::parseTsData() {
  GameManager& gm = GameManager::Instance();
  gm.tsGkAry.clear();
  for (int32_t gk : saveTsAry)
    if (gk >= 1 && gk <= SaveField::kLevelLimit) gm.markHintBought(gk);
}

// Passes the optional on even when empty, as GameManager answers a missing record with full
// stamina.
void LocalManager::parseTimeData() { GameManager::Instance().parseTimeData(saveTimeVo); }

std::string LocalManager::corruptPathFor(const std::string& file) {
  return asidePathFor(file, "corrupt");
}

// Builds file, a UTC time stamp and kind, joined by dots. If that name is taken, "-2", "-3" and so
// on follow the stamp until a free one is found. An error from exists counts as free and ends the
// search.
std::string LocalManager::asidePathFor(const std::string& file, const std::string& kind) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = file + "." + stamp;
  std::string candidate = base + "." + kind;
  std::error_code ec;
  // Two files set aside within one second must not overwrite each other.
  for (int n = 2; fs::exists(candidate, ec); ++n)
    candidate = base + "-" + std::to_string(n) + "." + kind;
  return candidate;
}

bool LocalManager::writeFileAtomically(const std::string& path, const std::string& text) {
  vm::FileWriteResult r = vm::FileWrite::replace(path, text);
  if (!r) vm::Log::error("cannot write " + path + ": " + r.error);
  return r.ok;
}
