#include "app/LevelShortcut.h"

#include <stdlib.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "home/LoginView.h"
#include "velmora/App.h"
#include "velmora/Device.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/TypeRegistry.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSetting = "level";
const char* const kSaveFiles[] = {LocalManager::gameFileName, LocalManager::timeFileName};

// The copy goes when the process ends.
struct CopyCleanup {
  std::string dir;
  ~CopyCleanup() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

}  // namespace

int LevelShortcut::levelFor(const std::string& value) {
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n <= 0) return 0;
  ConfigManager& catalogue = GameManager::Instance().configManager;
  int total = catalogue.getGKTotalNum();
  if (n <= total) return n;
  for (int i = 1; i <= total; ++i)
    if (catalogue.getGuankaVo(i).id == n) return i;
  return 0;
}

int LevelShortcut::startStep() {
  if (vm::Settings::instance().get(kSetting).empty()) return vm::App::kGoOn;
  std::string from = vm::Device::dataDir();
  if (from.empty()) {
    vm::Log::error("--level: " + vm::Device::dataDirProblem());
    return vm::App::kExitFailed;
  }
  std::string pattern = (fs::temp_directory_path() / "velmora-level-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    vm::Log::error("--level: cannot make a folder for the copy of the save");
    return vm::App::kExitFailed;
  }
  static CopyCleanup cleanup;
  cleanup.dir = pattern;
  for (const char* name : kSaveFiles) {
    std::error_code ec;
    if (fs::exists(fs::path(from) / name, ec))
      fs::copy_file(fs::path(from) / name, fs::path(pattern) / name, ec);
  }
  vm::Settings::instance().set("data-dir", pattern);
  return vm::App::kGoOn;
}

bool LevelShortcut::arm() {
  std::string value = vm::Settings::instance().get(kSetting);
  if (value.empty()) return true;
  int n = levelFor(value);
  GameManager& gm = GameManager::Instance();
  if (n == 0) {
    vm::Log::error("--level " + value + ": the catalogue has levels 1 to " +
                   std::to_string(gm.configManager.getGKTotalNum()) + " (or their ids)");
    return false;
  }
  // In memory only: this run writes to its own copy of the save.
  gm.privacyAgree = 1;
  gm.curGk = n;
  vm::Engine::instance().canvas()->addComponent<LevelShortcut>();
  return true;
}

void LevelShortcut::update() {
  // The second frame: by then every screen of the scene has started and listens, as when a
  // player presses start.
  if (++frames_ < 2) return;
  std::vector<LoginView*> logins;
  vm::Engine::instance().canvas()->getComponentsInChildren(logins);
  if (!logins.empty()) logins.front()->onOpenGame();
  setEnabled(false);
}

VM_REGISTER(LevelShortcut) {}
