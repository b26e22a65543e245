/*
 * Decides where the saves live, in fixed order: the data-dir setting, browser storage,
 * XDG_DATA_HOME, then the home folder. current() gathers these inputs from the process, and
 * choose() works on them alone, without reading the environment or the disk. Each outcome fills
 * either path or problem, and no folder is created here.
 */
#include "velmora/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "velmora/Settings.h"

namespace vm {
namespace {

bool absolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// Stops at one character so that the root "/" survives.
std::string withoutTrailingSeparators(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// getpwuid_r: the folder may be asked for from a worker thread too.
std::string passwdHome() {
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(hint > 0 ? static_cast<size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a zero result with found left null, so both are tested.
  if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  // pw_dir points into buf, so it is copied into the returned string before buf goes.
  return found->pw_dir;
}

}  // namespace

DataFolder DataFolder::choose(const Inputs& in) {
  DataFolder out;
  if (!in.setting.empty()) {
    std::filesystem::path p(in.setting);
    if (p.is_relative()) {
      if (!absolute(in.workingDir)) {
        out.problem =
            "the data folder " + in.setting + " is relative and the current folder is unknown";
        return out;
      }
      p = std::filesystem::path(in.workingDir) / p;
    }
    // Normalised as text only: "../saves/" under "/home/u/game" becomes "/home/u/saves".
    out.path = withoutTrailingSeparators(p.lexically_normal().string());
    return out;
  }
  // The browser keeps only what lies under its IndexedDB mount.
  if (absolute(in.browserStorage)) {
    out.path = withoutTrailingSeparators(in.browserStorage) + "/velmora";
    return out;
  }
  // Relative values are invalid under the XDG rules: progress must not follow the current
  // folder.
  if (absolute(in.xdgDataHome)) {
    out.path = withoutTrailingSeparators(in.xdgDataHome) + "/velmora";
    return out;
  }
  std::string home = absolute(in.home) ? in.home : in.passwdHome;
  if (!absolute(home)) {
    out.problem =
        "there is no folder for the saves: HOME is not an absolute path and the user has no "
        "home folder in the passwd database; pass --data-dir DIR or set XDG_DATA_HOME";
    return out;
  }
  std::string base = withoutTrailingSeparators(home);
  // With "/" as home, appending would otherwise give "//.local/share/velmora".
  if (base == "/") base.clear();
  out.path = base + "/.local/share/velmora";
  return out;
}

DataFolder DataFolder::current() {
  Inputs in;
  in.setting = Settings::instance().get("data-dir");
  in.xdgDataHome = env("XDG_DATA_HOME");
  in.home = env("HOME");
  if (!absolute(in.home)) in.passwdHome = passwdHome();
  if (!in.setting.empty() && in.setting[0] != '/') {
    std::error_code ec;
    // The error_code overload does not throw; on failure workingDir stays empty, which choose()
    // reports as a problem.
    in.workingDir = std::filesystem::current_path(ec).string();
  }
#ifdef __EMSCRIPTEN__
  in.browserStorage = "/data";  // mounted by engine/backend/web/velmora-pre.js
#endif
  return choose(in);
}

}  // namespace vm
