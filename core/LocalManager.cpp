#include "core/LocalManager.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
#include "velmora/JsonLimits.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace {

std::string resolveDataDir() {
  std::string dir = vm::Settings::instance().get("data-dir");
  if (dir.empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
      dir = std::string(xdg) + "/velmora";
    else if (const char* home = std::getenv("HOME"); home && *home)
      dir = std::string(home) + "/.local/share/velmora";
    else
      dir = "velmora-data";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) vm::Log::error("cannot create the data directory " + dir + ": " + ec.message());
  // Trailing separators would double up when the file names are appended.
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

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

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Deeper than any save this game writes (the list is one level, the records two).
constexpr int kMaxSaveDepth = 16;

enum class ReadResult { Missing, Unreadable, Read };

// The whole file, or why it could not be read (in `out`). Only a missing file is Missing.
ReadResult readWhole(const std::string& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    out = std::strerror(errno);
    return ReadResult::Unreadable;
  }
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out = std::strerror(errno);
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // A save is a few hundred bytes; anything this large is not ours.
    if (out.size() > (1u << 20)) break;
  }
  ::close(fd);
  return ReadResult::Read;
}

// The file's one Base64 line, without a UTF-8 byte order mark or the line ending a Windows
// editor may have added.
std::string oneLine(const std::string& bytes) {
  std::string s = bytes;
  if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
  if (size_t nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.back())) s.pop_back();
  size_t first = 0;
  while (first < s.size() && space(s[first])) ++first;
  return s.substr(first);
}

// ".gamejm.json.tmp.<pid>.<n>" and the time file's like it: what writeFileAtomically creates.
bool isOurTemporary(const std::string& name, pid_t& pid) {
  std::string rest;
  for (const char* prefix : {".gamejm.json.tmp.", ".timejm.json.tmp."})
    if (name.rfind(prefix, 0) == 0) rest = name.substr(std::strlen(prefix));
  size_t dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return false;
  for (size_t i = 0; i < rest.size(); ++i)
    if (i != dot && (rest[i] < '0' || rest[i] > '9')) return false;
  pid = static_cast<pid_t>(std::strtol(rest.substr(0, dot).c_str(), nullptr, 10));
  return true;
}

}  // namespace

void LocalManager::removeStaleTemporaries(const std::string& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    pid_t pid = 0;
    std::string name = it->path().filename().string();
    if (!isOurTemporary(name, pid)) continue;
    // Another running copy of the game may be between its write and its rename.
    if (pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
    std::error_code rm;
    fs::remove(it->path(), rm);
    if (!rm) vm::Log::log("removed the left-over temporary file " + it->path().string());
  }
}

LocalManager::LocalManager() : dataDir_(resolveDataDir()) {
  GAMEJM_PATH = dataDir_ + "/" + gameFileName;
  GAMEJM_TIME_PATH = dataDir_ + "/" + timeFileName;
}

void LocalManager::saveBaseData() { savebaseVo = GameManager::Instance().getSaveBaseVo(); }

void LocalManager::saveStateData() {
  saveStateAry.clear();
  for (int32_t gk : GameManager::Instance().gkStateAry) saveStateAry.push_back(gk);
}

void LocalManager::saveTsData() { saveTsAry = GameManager::Instance().tsGkAry; }

void LocalManager::saveTimeData() { saveTimeVo = GameManager::Instance().getSaveTimeVo(); }

bool LocalManager::saveData() {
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

std::string LocalManager::takeNotice() {
  if (notices_.empty()) return {};
  std::string first = notices_.front();
  notices_.erase(notices_.begin());
  return first;
}

bool LocalManager::writeTimeData() {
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
  vm::Log::log("game file: " + GAMEJM_PATH);
  removeStaleTemporaries(dataDir_);
  std::string bytes;
  switch (readWhole(GAMEJM_PATH, bytes)) {
    case ReadResult::Missing:
      return;
    case ReadResult::Unreadable:
      // Not damaged: the bytes were never seen. Leave the file alone and do not save over it.
      loadBlocked_ = true;
      notices_.push_back(kLoadFailedNotice);
      vm::Log::error("cannot read the game file " + GAMEJM_PATH + ": " + bytes +
                     "; progress of this run will not be saved");
      return;
    case ReadResult::Read:
      break;
  }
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
  if (savebaseVo) GameManager::Instance().parseBaseData(*savebaseVo);
}

void LocalManager::parseStateData() {
  auto& list = GameManager::Instance().gkStateAry;
  list.insert(list.end(), saveStateAry.begin(), saveStateAry.end());
}

void LocalManager::parseTsData() {
  GameManager& gm = GameManager::Instance();
  gm.tsGkAry.clear();
  for (int32_t gk : saveTsAry)
    if (gk >= 1 && gk <= SaveField::kLevelLimit) gm.markHintBought(gk);
}

void LocalManager::parseTimeData() { GameManager::Instance().parseTimeData(saveTimeVo); }

std::string LocalManager::corruptPathFor(const std::string& file) {
  return asidePathFor(file, "corrupt");
}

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
  static std::atomic<unsigned> counter{0};
  fs::path target(path);
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::path tmp = dir / ("." + target.filename().string() + ".tmp." + std::to_string(::getpid()) +
                        "." + std::to_string(counter++));
  auto fail = [&](const char* step) {
    vm::Log::error(std::string("cannot write ") + path + ": " + step + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  };

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail("create temporary file");
  if (!writeAll(fd, text)) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("write");
  }
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("fsync");
  }
  if (::close(fd) != 0) return fail("close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
  // The rename itself is durable only once the directory entry is on disk.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}
