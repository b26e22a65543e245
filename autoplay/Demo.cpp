#include "autoplay/Demo.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "autoplay/Actor.h"
#include "autoplay/DemoReport.h"
#include "autoplay/LevelRun.h"
#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "velmora/App.h"
#include "velmora/FileWrite.h"
#include "velmora/Log.h"
#include "velmora/ScreenshotWriter.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace fs = std::filesystem;

namespace autoplay {
namespace {

// Generous bounds for things the game does on its own (screens opening, a level loading).
constexpr float kLoadSeconds = 5.0f;
// The pass dialog opens 1.5 s after the success, then pops in for 0.3 s.
constexpr float kPassDialogSeconds = 4.0f;
constexpr float kPopInSeconds = 0.4f;
// The most a solver may play one level; the slowest level needs about 15 s.
constexpr int kSolverFrames = 60 * 60;

constexpr const char* kStartButton = "@btn_start";
constexpr const char* kNextButton = "field:GuoguanDialog.btn_next";
constexpr const char* kSkipButton = "field:BattleView.btn_tiao";
// The skip asks before it spends gold.
constexpr const char* kConfirmButton = "field:AlertDialog.btn_ok";

// The folder prepareDemo made; removed when the demo ends.
std::string& demoDataDir() {
  static std::string dir;
  return dir;
}

std::vector<GkVo> catalogue() {
  ConfigManager config;
  config.initData();
  return config.gkVoAry;
}

// Makes `dir` and writes a file into it; why that failed, or empty.
std::string writableFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the folder " + dir + ": " + ec.message();
  std::string probe = (fs::path(dir) / ".velmora-write-test").string();
  vm::FileWriteResult r = vm::FileWrite::create(probe, "");
  if (r.ok) fs::remove(probe, ec);
  // A name taken means the file beside it was written: the folder takes files.
  if (!r.ok && !r.exists) return "cannot write into the folder " + dir + " (" + r.error + ")";
  return {};
}

std::string levelTarget(int id) { return "@GK" + std::to_string(id); }

/// Plays the demo's levels on the running game, one after the other.
class DemoRun {
 public:
  explicit DemoRun(const DemoOptions& options) : options_(options) {
    for (const GkVo& vo : catalogue()) {
      listed_.insert(vo.id);
      titles_[vo.id] = vo.title;
    }
  }

  int play() {
    std::vector<int> ids = demoLevels(options_);
    bool opened = false;
    for (int id : ids) {
      if (!listed_.count(id)) {
        report(id, missing("not in the catalogue"));
        continue;
      }
      if (!opened) {
        if (!openGame()) {
          report(id, failed("the login screen's start button never showed"));
          break;
        }
        opened = true;
      }
      report(id, playLevel(id));
    }
    if (writer_) {
      vm::ScreenshotWriter::Outcome late = writer_->finish();
      if (late.failed > 0 && shotsFailed_ == 0) firstFailedShot_ = late.first;
      shotsFailed_ += late.failed;
    }
    // Pictures or a page that are not there are a failed run, not a report of success.
    bool written = true;
    if (shotsFailed_ > 0) {
      std::cerr << "velmora: " << shotsFailed_ << " demo screenshots could not be written, the "
                << "first " << firstFailedShot_ << std::endl;
      written = false;
    } else if (shots()) {
      std::cout << "velmora: demo screenshots are in " << options_.screenshotDir << "\n";
    }
    if (!options_.reportDir.empty()) {
      if (std::string why = sheet_.write(options_.reportDir, options_.screenshotDir);
          !why.empty()) {
        std::cerr << "velmora: the demo report was not written: " << why << std::endl;
        written = false;
      } else {
        std::cout << "velmora: demo report is "
                  << (fs::path(options_.reportDir) / "index.html").string() << "\n";
      }
    }
    // The closing line, so a caller can read the outcome from the last line alone.
    std::cout << passed_ << " passed, " << failures_ << " failed";
    if (missing_) std::cout << ", " << missing_ << " missing";
    std::cout << std::endl;
    return failures_ || missing_ || !written ? vm::App::kExitFailed : vm::App::kExitOk;
  }

 private:
  static LevelResult missing(std::string why) {
    LevelResult r;
    r.reason = std::move(why);
    return r;
  }
  static LevelResult failed(std::string why) {
    LevelResult r;
    r.status = LevelResult::Status::Failed;
    r.reason = std::move(why);
    return r;
  }

  bool shots() const { return !options_.screenshotDir.empty(); }
  void shot(int id, const char* moment) {
    if (!shots()) return;
    std::string path = demoShotPath(options_.screenshotDir, id, moment);
    // Written beside the play: encoding hundreds of frames one by one would hold it up.
    if (!writer_) writer_ = std::make_unique<vm::ScreenshotWriter>();
    if (writer_->take(path)) return;
    if (shotsFailed_++ == 0) firstFailedShot_ = path;
  }

  void report(int id, const LevelResult& result) {
    switch (result.status) {
      case LevelResult::Status::Passed:
        ++passed_;
        break;
      case LevelResult::Status::Failed:
        ++failures_;
        break;
      case LevelResult::Status::Missing:
        ++missing_;
        break;
    }
    sheet_.add({id, titles_.count(id) ? titles_.at(id) : std::string(), result});
    std::cout << result.line(id) << std::endl;
  }

  bool openGame() {
    if (!actor_.waitUntil([&] { return actor_.visible(kStartButton); }, kLoadSeconds)) return false;
    actor_.tap(kStartButton);
    return true;
  }

  // A level that cannot be played is skipped with the level screen's skip button, as a
  // player would, so the levels after it still run through the real flow.
  void skip() {
    if (!actor_.visible(kSkipButton)) return;
    actor_.tap(kSkipButton);
    if (!actor_.waitUntil([&] { return actor_.visible(kConfirmButton); }, kLoadSeconds)) return;
    actor_.frames(static_cast<int>(kPopInSeconds * 60));
    actor_.tap(kConfirmButton);
  }

  LevelResult playLevel(int id) {
    bool built = vm::Templates::exists("prefab/scene/gk/GK" + std::to_string(id));
    bool solvable = Solvers::find(id) != nullptr;
    // A level not built yet is missing; a built one nobody can play is a failure.
    if (!built || !solvable) {
      skip();
      return built ? failed("no solver") : missing("no template");
    }
    if (!actor_.waitUntil([&] { return actor_.visible(levelTarget(id)); }, kLoadSeconds))
      return failed("the level screen never showed it");
    actor_.frames(2);  // started and drawn
    shot(id, "before");
    actor_.setFrameLimit(actor_.frameCount() + kSolverFrames);
    LevelResult result = runSolver(id, actor_, 2.0f, [&] { shot(id, "after"); });
    actor_.setFrameLimit(0);
    if (result.status != LevelResult::Status::Passed) {
      skip();
      return result;
    }
    if (!actor_.waitUntil([&] { return actor_.visible(kNextButton); }, kPassDialogSeconds))
      return failed("solved, but the pass dialog never opened");
    actor_.wait(kPopInSeconds);
    shot(id, "pass");
    actor_.tap(kNextButton);
    return result;
  }

  const DemoOptions& options_;
  std::set<int> listed_;
  std::map<int, std::string> titles_;
  DemoReport sheet_;
  int shotsFailed_ = 0;
  std::string firstFailedShot_;
  std::unique_ptr<vm::ScreenshotWriter> writer_;
  Actor actor_;
  int passed_ = 0;
  int failures_ = 0;
  int missing_ = 0;
};

}  // namespace

std::vector<int> demoLevels(const DemoOptions& options) {
  bool ranged = options.firstLevel != 0 || options.lastLevel != 0;
  std::set<int> ids;
  int lastId = 0;
  for (const GkVo& vo : catalogue()) {
    lastId = std::max(lastId, vo.id);
    if (!ranged || (vo.id >= options.firstLevel && vo.id <= options.lastLevel)) ids.insert(vo.id);
  }
  // Numbers past the catalogue are listed as missing, but only a page of them: a range that
  // ends at 2^31-1 must neither wrap the loop nor fill the memory.
  if (ranged) {
    int64_t last = std::min<int64_t>(options.lastLevel, int64_t{lastId} + kMissingListed);
    for (int64_t id = options.firstLevel; id <= last; ++id) ids.insert(static_cast<int>(id));
  }
  return {ids.begin(), ids.end()};
}

std::string checkDemoRange(const DemoOptions& options) {
  if (options.firstLevel == 0 && options.lastLevel == 0) return {};
  std::vector<GkVo> levels = catalogue();
  int firstId = levels.empty() ? 0 : levels.front().id, lastId = 0;
  for (const GkVo& vo : levels) {
    firstId = std::min(firstId, vo.id);
    lastId = std::max(lastId, vo.id);
  }
  if (options.firstLevel > options.lastLevel || options.firstLevel > lastId + kMissingListed ||
      options.lastLevel < firstId)
    return "demo: --levels " + std::to_string(options.firstLevel) + "-" +
           std::to_string(options.lastLevel) + " lies outside the catalogue (" +
           std::to_string(firstId) + "-" + std::to_string(lastId) + ")";
  return {};
}

DemoOptions DemoOptions::from(const vm::App::DemoOptions& given) {
  DemoOptions options;
  if (auto it = given.find("levels"); it != given.end())
    if (!parseLevels(it->second, options.firstLevel, options.lastLevel).empty())
      options.firstLevel = options.lastLevel = 0;
  if (auto it = given.find("screenshots"); it != given.end()) options.screenshotDir = it->second;
  if (auto it = given.find("report"); it != given.end()) {
    options.reportDir = it->second;
    if (options.screenshotDir.empty()) options.screenshotDir = options.reportDir;
  }
  return options;
}

std::string DemoOptions::parseLevels(const std::string& value, int& first, int& last) {
  auto positive = [](const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0;
  };
  size_t dash = value.find('-');
  std::string a = value.substr(0, dash), b = dash == std::string::npos ? a : value.substr(dash + 1);
  if (!positive(a, first) || !positive(b, last) || first > last)
    return "wants A-B with 1 <= A <= B (or a single level), got \"" + value + "\"";
  return {};
}

void registerDemo() {
  vm::App::setDemo([](const vm::App::DemoOptions& o) { return playDemo(DemoOptions::from(o)); },
                   [](const vm::App::DemoOptions& o) { return prepareDemo(DemoOptions::from(o)); });
}

std::string demoShotPath(const std::string& dir, int levelId, const std::string& moment) {
  return (fs::path(dir) / (std::to_string(levelId) + "-" + moment + ".png")).string();
}

bool writeDemoSave(const DemoOptions& options) {
  std::vector<GkVo> levels = catalogue();
  int first = 0, count = 0;
  std::set<int> asked;
  for (int id : demoLevels(options)) asked.insert(id);
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!asked.count(levels[i].id)) continue;
    if (!first) first = static_cast<int>(i) + 1;
    ++count;
  }
  if (!first) {
    vm::Log::error("demo: no level of the catalogue is in the asked range");
    return false;
  }
  GameManager& game = GameManager::Instance();
  game.privacyAgree = 1;
  game.curGk = first;
  game.maxSuccGK = first - 1;
  game.gold = 50 + 50 * static_cast<int64_t>(count);
  game.localManager.saveBaseData();
  game.localManager.saveStateData();
  return game.localManager.saveData();
}

bool prepareDemo(const DemoOptions& options) {
  if (std::string bad = checkDemoRange(options); !bad.empty()) {
    vm::Log::error(bad);
    return false;
  }
  std::string pattern = (fs::temp_directory_path() / "velmora-demo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    vm::Log::error("demo: cannot create a data folder under " + fs::temp_directory_path().string());
    return false;
  }
  demoDataDir() = pattern;
  vm::Settings::instance().set("data-dir", pattern);
  // Found out now, not after every level has been played.
  for (const std::string& folder : {options.screenshotDir, options.reportDir}) {
    if (folder.empty()) continue;
    if (std::string why = writableFolder(folder); !why.empty()) {
      vm::Log::error("demo: " + why);
      return false;
    }
  }
  return writeDemoSave(options);
}

int playDemo(const DemoOptions& options) {
  int code = DemoRun(options).play();
  if (!demoDataDir().empty()) {
    std::error_code ec;
    fs::remove_all(demoDataDir(), ec);
    demoDataDir().clear();
  }
  return code;
}

}  // namespace autoplay
