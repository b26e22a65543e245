/*
 * Test support that boots the real game on a mirrored resource folder in which each catalogue
 * level is a generated page with one winning button. ProbeResources builds the folder, and
 * PlayFlow passes its path to GameBoot as a setting. enterLevel then seeds a save, restarts the
 * game and taps the start button. From there tests drive the game by script and read back its
 * screen, save file and event counts. A click on btn_win travels over the EventBus as "tan_guo".
 */
#include "flows/play/PlayFlow.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/BaseEvent.h"
#include "core/ConfigManager.h"
#include "core/EventBus.h"
#include "core/LocalManager.h"
#include "play/BattleView.h"
#include "ui/BaseDialog.h"
#include "ui/SceneTool.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace fs = std::filesystem;

namespace playflow {

// The type and field names here must match those in the JSON from probeLevel, which binds btn_win
// to the child node of that name.
VM_REGISTER(PlayProbeLevel) { t.field("btn_win", &PlayProbeLevel::btn_win); }

namespace {

// Builds the template for one level. The root's name matters: levelsOnScreen reads the id back
// from it, so "GK" must stay directly in front of the number.
std::string probeLevel(int id) {
  nlohmann::json level = {
      {"name", "GK" + std::to_string(id)},
      {"rect", {{"stretch", true}}},
      {"components", {{{"type", "PlayProbeLevel"}, {"btn_win", "btn_win"}}}},
      {"children",
       {{{"name", "bg"},
         {"rect", {{"stretch", true}}},
         {"components", {{{"type", "Image"}, {"color", "#DCEBFF"}}}}},
        {{"name", "txt_id"},
         {"rect",
          {{"anchor", {0.5, 1}}, {"pivot", {0.5, 1}}, {"pos", {0, -40}}, {"size", {600, 90}}}},
         {"components",
          {{{"type", "Text"},
            {"text", std::to_string(id)},
            {"fontSize", 60},
            {"color", "#5A3E2B"}}}}},
        {{"name", "btn_win"},
         {"rect", {{"size", {300, 300}}}},
         {"components", {{{"type", "Image"}, {"color", "#4CD07D"}}, {{"type", "Button"}}}}}}}};
  return level.dump(2);
}

}  // namespace

void PlayProbeLevel::start() {
  if (vm::Button* b = btn_win.get())
    b->onClick.addListener(
        [](const vm::Args&) { EventBus::Instance().post(BaseEvent("tan_guo")); });
}

// Must run inside a test, because the running test's name becomes part of the folder name. With
// the process id added, tests running in parallel processes keep separate folders. Settings are
// reset first so that an earlier test's resource-dir is not mirrored.
ProbeResources::ProbeResources() {
  vm::Settings::instance().reset();
  fs::path real = vm::Settings::instance().get("resource-dir");
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Parameterised tests have slashes in their names, which would otherwise split the folder name
  // into nested directories.
  for (char& c : test)
    if (c == '/') c = '_';
  dir_ = (fs::temp_directory_path() / ("velmora_play_res_" + std::to_string(getpid()) + "_" + test))
             .string();
  fs::remove_all(dir_);
  // A directory is visited before its contents, so the parent of each link already exists.
  // Directories are made for real and only files are linked, which lets level files be replaced in
  // the mirror alone.
  for (auto& entry : fs::recursive_directory_iterator(real)) {
    fs::path target = fs::path(dir_) / fs::relative(entry.path(), real);
    if (entry.is_directory())
      fs::create_directories(target);
    else
      fs::create_symlink(entry.path(), target);
  }
  std::ifstream in(real / "config" / "gk.json");
  nlohmann::json catalogue = nlohmann::json::parse(in);
  fs::path levels = fs::path(dir_) / "prefab" / "scene" / "gk";
  fs::create_directories(levels);
  for (auto& entry : catalogue) {
    int id = entry["id"];
    fs::path file = levels / ("GK" + std::to_string(id) + ".json");
    // The link has to go before the write: opening it for output would follow it and overwrite the
    // packaged level.
    fs::remove(file);
    std::ofstream(file) << probeLevel(id);
  }
}

ProbeResources::~ProbeResources() {
  // The error_code overload keeps a failed cleanup from throwing out of the destructor. Removing
  // the folder deletes the links, not the files they point to.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void PlayFlow::SetUp() {
  // Templates are cached by load path: none of the packaged levels may stand in for a probe.
  vm::Templates::clearCache();
  vmtest::GameBootOptions options;
  options.settings = {{"resource-dir", resources.dir()}, {"ad-video-seconds", "1"}};
  game = std::make_unique<vmtest::GameBoot>(options);
}

// The game goes first, while the settings it was started with are still in place.
void PlayFlow::TearDown() {
  game.reset();
  vm::Templates::clearCache();
  vm::Settings::instance().reset();
}

// The seed runs after consent is set and before anything is saved, so whatever it changes reaches
// the restarted game through the save file.
void PlayFlow::enterLevel(const std::function<void(GameManager&)>& seed) {
  ASSERT_TRUE(game->start(1));
  GameManager& first = GameManager::Instance();
  first.privacyAgree = 1;
  seed(first);
  first.localManager.saveStateData();
  first.localManager.saveTsData();
  first.localManager.saveBaseData();
  ASSERT_TRUE(first.localManager.saveData());
  ASSERT_TRUE(game->restart(2));
  // Listening starts after the restart and before the tap: posts made while seeding are not
  // counted, those made while the level opens are.
  for (const std::string& name : watched) {
    // The listener holds its own share of the map, so it does not depend on the fixture staying
    // alive.
    auto counts_ = counts;
    EventBus::Instance().addListener(
        name, EventBus::Listener([counts_, name](const EventMsg&) { ++(*counts_)[name]; }));
  }
  play("tap @btn_start\nframes 2");
}

void PlayFlow::play(const std::string& script) {
  vm::ScriptResult r = game->script(script);
  ASSERT_TRUE(r.ok) << r.message;
}

BattleView& PlayFlow::view() const {
  auto it = SceneTool::sceneMap.find(SceneTool::BattleView);
  BattleView* v =
      it == SceneTool::sceneMap.end() ? nullptr : dynamic_cast<BattleView*>(it->second.get());
  if (!v) throw std::runtime_error("the level screen was not created");
  return *v;
}

std::vector<int> PlayFlow::levelsOnScreen() const {
  std::vector<int> ids;
  vm::Node* ctn = view().gameCtn.get();
  if (!ctn) return ids;
  // A replaced level can still be a child while its destruction is queued, so it is skipped. For
  // the rest the two leading letters are cut: "GK12" gives 12.
  for (auto& child : ctn->children())
    if (!child->destroyQueued() && child->getComponent<PlayProbeLevel>())
      ids.push_back(std::stoi(child->name.substr(2)));
  return ids;
}

std::vector<std::string> PlayFlow::notices() const {
  return game->dump()["notices"].get<std::vector<std::string>>();
}

bool PlayFlow::dialogShown(const std::string& name) const {
  auto dialogs = game->dump()["dialogs"];
  return dialogs.contains(name) && dialogs[name]["shown"].get<bool>();
}

Saved PlayFlow::saved() const {
  LocalManager store;  // reads the data directory of the running game
  store.ReadData();
  Saved s;
  // Without a base record, present is false and base keeps its default values.
  s.present = store.savebaseVo.has_value();
  if (s.present) s.base = *store.savebaseVo;
  s.skipped = store.saveStateAry;
  s.hints = store.saveTsAry;
  return s;
}

int PlayFlow::posts(const std::string& event) const {
  auto it = counts->find(event);
  return it == counts->end() ? 0 : it->second;
}

void PlayFlow::post(const std::string& event) { EventBus::Instance().post(BaseEvent(event)); }

}  // namespace playflow
