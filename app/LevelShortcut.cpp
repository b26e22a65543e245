#include "app/LevelShortcut.h"

#include <stdlib.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "home/LoginView.h"
#include "ui/SceneTool.h"
#include "velmora/App.h"
#include "velmora/DataFolderLock.h"
#include "velmora/Device.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/TypeRegistry.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSetting = "level";
constexpr const char* kCopyPrefix = "velmora-level-";
const char* const kSaveFiles[] = {LocalManager::gameFileName, LocalManager::timeFileName};

// The copy goes when the process ends.
struct CopyCleanup {
  std::string dir;
  ~CopyCleanup() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

// The level number `value` names in `catalogue`; 0 when none.
int levelIn(const std::string& value, ConfigManager& catalogue) {
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n <= 0) return 0;
  int total = catalogue.getGKTotalNum();
  if (n <= total) return n;
  for (int i = 1; i <= total; ++i)
    if (catalogue.getGuankaVo(i).id == n) return i;
  return 0;
}

// What the player is told in the game when the level opens; empty for nothing.
std::string& openingNotice() {
  static std::string notice;
  return notice;
}

}  // namespace

int LevelShortcut::levelFor(const std::string& value) {
  return levelIn(value, GameManager::Instance().configManager);
}

std::string LevelShortcut::rangeProblem(const std::string& value, ConfigManager& catalogue) {
  int total = catalogue.getGKTotalNum();
  if (total == 0 || levelIn(value, catalogue) != 0) return {};
  return "--level " + value + ": there is no such level; the levels are 1 to " +
         std::to_string(total) + " (or their ids " + std::to_string(catalogue.getGuankaVo(1).id) +
         " to " + std::to_string(catalogue.getGuankaVo(total).id) + ")";
}

int LevelShortcut::startStep() {
  // A killed run leaves its copy (and its picture cache) behind; any later start clears it.
  std::error_code tmpError;
  fs::path tmp = fs::temp_directory_path(tmpError);
  if (!tmpError) vm::DataFolderLock::removeAbandoned(tmp.string(), kCopyPrefix);
  std::string value = vm::Settings::instance().get(kSetting);
  if (value.empty()) return vm::App::kGoOn;
  // A number the catalogue does not have is a bad argument, told before anything starts (a
  // catalogue that does not load is the scene's to report).
  ConfigManager catalogue;
  if (catalogue.initData())
    if (std::string problem = rangeProblem(value, catalogue); !problem.empty()) {
      std::cerr << "velmora: " << problem << "\n";
      return vm::App::kExitUsage;
    }
  std::string from = vm::Device::dataDir();
  if (from.empty()) {
    vm::Log::error("--level: " + vm::Device::dataDirProblem());
    return vm::App::kExitFailed;
  }
  if (tmpError) {
    vm::Log::error("--level: no temporary folder for the copy of the save: " + tmpError.message());
    return vm::App::kExitFailed;
  }
  std::string pattern = (tmp / (std::string(kCopyPrefix) + "XXXXXX")).string();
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
  // The save decides what the grid opens; say so rather than leave the player to find the
  // level locked there.
  openingNotice().clear();
  if (int next = gm.maxSuccGK + 1; n > next) {
    std::cerr << "velmora: --level " << value << ": this save has not reached level " << n
              << " yet (the next open level is " << next
              << "); it opens for this run only and stays locked on the grid\n";
    openingNotice() = "第" + std::to_string(n) + "关尚未解锁，仅供本次试玩";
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
  if (!openingNotice().empty()) SceneTool::prompt(openingNotice());
  setEnabled(false);
}

VM_REGISTER(LevelShortcut) {}
