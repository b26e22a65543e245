#include "velmora/Device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "PageOpener.h"
#include "velmora/DataFolder.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace vm {
namespace {

constexpr size_t kMaxUrlLength = 4096;

std::mutex gMutex;
std::vector<std::string> gOpened;

// The folder of `f`, created; "" with the reason in `problem` when it cannot be used.
std::string usable(const DataFolder& f, std::string* problem) {
  if (f.path.empty()) {
    if (problem) *problem = f.problem;
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(f.path, ec);
  if (!std::filesystem::is_directory(f.path, ec)) {
    std::string why = "cannot create the data folder " + f.path + ": " +
                      (ec ? ec.message() : std::string("not a folder"));
    if (problem) *problem = why;
    return {};
  }
  return f.path;
}

// The prefix must be in lower case, because only the characters of s are converted.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// Only web addresses, and nothing a browser or xdg-open could read as something else.
bool acceptable(const std::string& url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  size_t hostStart;
  if (startsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (startsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' &&
         url[hostStart] != '#';
}

[[maybe_unused]] std::string findInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

#ifdef __EMSCRIPTEN__
// A new tab of the browser. A shipped page (a file under the resources' pages/ folder) is the
// site's own copy beside the game (docs/web.md). False when the browser blocked the tab: that
// is known at once, so the caller falls back then and `onFailed` is never needed.
bool launch(const std::string& target, std::function<void()> /*onFailed*/) {
  std::string address = target;
  if (target.rfind('/', 0) == 0) {
    std::string pages = Settings::instance().get("resource-dir") + "/pages/";
    if (target.rfind(pages, 0) != 0 || target.find("..") != std::string::npos) {
      Log::error("Device.openFile: " + target + " is not one of the site's pages");
      return false;
    }
    address = "pages/" + target.substr(pages.size());
  }
  int opened = EM_ASM_INT(
      {
        var w = window.open(UTF8ToString($0), "_blank");
        if (!w) return 0;
        w.opener = null;
        return 1;
      },
      address.c_str());
  if (!opened) Log::warning("Device: the browser blocked the new tab for " + address);
  return opened != 0;
}
#else
// Starts the desktop's opener with `url` (PageOpener); `onFailed` hears of an opener that fails.
bool launch(const std::string& url, std::function<void()> onFailed) {
  std::string program = findInPath("xdg-open");
  if (program.empty()) {
    Log::error("Device.openUrl: xdg-open not found; cannot open " + url);
    return false;
  }
  return PageOpener::launch(program, url, std::move(onFailed));
}
#endif

// A headless run opens nothing; the setting "page-opener-fails" makes it report each page as
// a failing opener would (tests of the fallbacks).
bool pretendOpened(const std::string& what, std::function<void()> onFailed) {
  Log::log(what + " (headless, not launched)");
  if (Settings::instance().get("page-opener-fails") == "1")
    PageOpener::reportFailure(std::move(onFailed));
  return true;
}

}  // namespace

std::string Device::dataDir() { return usable(DataFolder::current(), nullptr); }

std::string Device::dataDirProblem() {
  std::string problem;
  usable(DataFolder::current(), &problem);
  return problem;
}

bool Device::openUrl(const std::string& url, std::function<void()> onFailed) {
  if (!acceptable(url)) {
    Log::error("Device.openUrl: refused \"" + url.substr(0, 200) +
               "\" (only http and https addresses)");
    return false;
  }
  {
    std::lock_guard lock(gMutex);
    gOpened.push_back(url);
  }
  Engine& e = Engine::instance();
  if (!e.initialized() || e.headless())
    return pretendOpened("Device.openUrl: " + url, std::move(onFailed));
  return launch(url, std::move(onFailed));
}

bool Device::openFile(const std::string& path, std::function<void()> onFailed) {
  std::error_code ec;
  bool usable = path.size() > 1 && path.size() <= kMaxUrlLength && path[0] == '/' &&
                std::filesystem::is_regular_file(path, ec);
  for (unsigned char c : path) usable = usable && c >= 0x20 && c != 0x7f;
  if (!usable) {
    Log::error("Device.openFile: refused \"" + path.substr(0, 200) + "\" (not a file)");
    return false;
  }
  {
    std::lock_guard lock(gMutex);
    gOpened.push_back("file://" + path);
  }
  Engine& e = Engine::instance();
  if (!e.initialized() || e.headless())
    return pretendOpened("Device.openFile: " + path, std::move(onFailed));
  return launch(path, std::move(onFailed));
}

bool Device::canOpenPages() {
#ifdef __EMSCRIPTEN__
  return true;  // a new tab
#else
  return !findInPath("xdg-open").empty();
#endif
}

std::vector<std::string> Device::openedUrls() {
  std::lock_guard lock(gMutex);
  return gOpened;
}

std::string Device::lastOpenedUrl() {
  std::lock_guard lock(gMutex);
  // back() on an empty vector is undefined, so an empty string stands for no record.
  return gOpened.empty() ? std::string() : gOpened.back();
}

void Device::clearOpenedUrls() {
  std::lock_guard lock(gMutex);
  gOpened.clear();
}

void Device::quit() { Engine::instance().quit(); }

}  // namespace vm
