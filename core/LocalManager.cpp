#include "core/LocalManager.h"

#include <fcntl.h>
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

std::vector<int32_t> parseStateList(const std::string& text) {
  auto doc = nlohmann::json::parse(text);
  if (!doc.is_array()) throw std::invalid_argument("skipped-level list is not a JSON array");
  std::vector<int32_t> out;
  for (const auto& v : doc) {
    bool fits = v.is_number_integer() &&
                !(v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) &&
                v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits)
      throw std::invalid_argument("skipped-level list holds a value that is not a 32-bit integer");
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

}  // namespace

LocalManager::LocalManager() : dataDir_(resolveDataDir()) {
  GAMEJM_PATH = dataDir_ + "/gamejm.json";
  GAMEJM_TIME_PATH = dataDir_ + "/timejm.json";
}

void LocalManager::saveBaseData() { savebaseVo = GameManager::Instance().getSaveBaseVo(); }

void LocalManager::saveStateData() {
  saveStateAry.clear();
  for (int32_t gk : GameManager::Instance().gkStateAry) saveStateAry.push_back(gk);
}

void LocalManager::saveTimeData() { saveTimeVo = GameManager::Instance().getSaveTimeVo(); }

bool LocalManager::saveData() {
  std::string baseText = savebaseVo ? savebaseVo->toJson().dump() : std::string();
  std::string stateText = nlohmann::json(saveStateAry).dump();
  if (!baseText.empty()) saveDataMap[base_key] = baseText;
  if (!stateText.empty()) saveDataMap[gk_key] = stateText;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : saveDataMap) doc[key] = value;
  auto cipher = AESTool::RST_AesEncrypt_Base64(doc.dump());
  if (!cipher) {
    // Without a key the file would come out empty; keep the last good one instead.
    vm::Log::error("save key setting is empty: game file not written");
    return false;
  }
  return writeFileAtomically(GAMEJM_PATH, *cipher);
}

bool LocalManager::writeTimeData() {
  std::string text = saveTimeVo ? saveTimeVo->toJson().dump() : std::string();
  return writeFileAtomically(GAMEJM_TIME_PATH, AESTool::RST_AesEncrypt_Base64(text).value_or(""));
}

void LocalManager::ReadData() {
  vm::Log::log("game file: " + GAMEJM_PATH);
  std::error_code ec;
  if (!fs::exists(GAMEJM_PATH, ec)) return;
  try {
    std::ifstream in(GAMEJM_PATH, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    std::string line;
    std::getline(in, line);
    auto plain = AESTool::RST_AesDecrypt_Base64(line);
    if (!plain) throw std::runtime_error("the file is empty");
    auto doc = nlohmann::ordered_json::parse(*plain);
    if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
    nlohmann::ordered_map<std::string, std::string> map;
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_string()) throw std::runtime_error("member \"" + key + "\" is not a string");
      map[key] = value.get<std::string>();
    }
    // Parse everything before taking any of it: a file is used whole or not at all.
    std::optional<SaveBaseVo> base;
    if (auto it = map.find(base_key); it != map.end())
      base = SaveBaseVo::fromJson(nlohmann::json::parse(it->second));
    std::optional<std::vector<int32_t>> state;
    if (auto it = map.find(gk_key); it != map.end()) state = parseStateList(it->second);
    saveDataMap = std::move(map);
    if (base) savebaseVo = std::move(base);
    if (state) saveStateAry = std::move(*state);
  } catch (const std::exception& e) {
    saveDataMap.clear();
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
