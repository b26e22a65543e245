/*
 * Builds the game scene and reports its state as JSON. registerWithApp hands the functions here to
 * vm::App as callbacks; building needs a started engine and a usable catalogue before the template
 * is instantiated. The dump functions gather their data from the canvas tree, from the screen
 * registry and notice slots in SceneTool, and from the game manager. What does not exist yet is
 * left out or reported as null or false.
 */
#include "home/MainScene.h"

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "play/BattleView.h"
#include "ui/BaseDialog.h"
#include "ui/BaseScene.h"
#include "ui/DialogCommand.h"
#include "ui/Prompt.h"
#include "ui/SceneTool.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Template.h"
#include "velmora/Text.h"

namespace {

constexpr const char* kDumpGame = "game";
constexpr const char* kDumpScreens = "screens";
constexpr const char* kDumpDialogs = "dialogs";
constexpr const char* kDumpNotices = "notices";
constexpr const char* kDumpLevel = "level";
constexpr const char* kCheckCatalogue = "level catalogue";

// Every live component of type T under the canvas, active or not, in tree order.
template <class T>
std::vector<T*> liveComponents() {
  // The pointers are borrowed from the node tree, so use them at once, before a node can be
  // destroyed. Without a started engine the canvas is not touched and the list stays empty.
  std::vector<T*> found;
  vm::Engine& engine = vm::Engine::instance();
  if (engine.initialized()) engine.canvas()->getComponentsInChildren(found, true);
  return found;
}

}  // namespace

std::vector<std::string> MainScene::checkStart() {
  // The check answers with text: an empty string means no problem, anything else becomes the
  // single entry of the list.
  std::string problem = ConfigManager::checkCatalogue();
  if (problem.empty()) return {};
  return {problem};
}

bool MainScene::build() {
  vm::Engine& engine = vm::Engine::instance();
  if (!engine.initialized()) {
    vm::Log::error("the game scene needs a started engine");
    return false;
  }
  // Without a usable catalogue no level can open; refuse to start rather than show a grid
  // of buttons that lead nowhere.
  for (const std::string& problem : checkStart()) {
    vm::Log::error("cannot start the game: " + problem);
    return false;
  }
  if (!vm::Templates::instantiate(kTemplate, engine.canvas())) {
    vm::Log::error(std::string("cannot start the game: the scene template \"") + kTemplate +
                   "\" could not be built");
    return false;
  }
  return true;
}

void MainScene::registerWithApp() {
  vm::App::setSceneBuilder(&MainScene::build);
  vm::App::addDumpProvider(kDumpGame, &MainScene::dumpGame);
  vm::App::addDumpProvider(kDumpScreens, &MainScene::dumpScreens);
  vm::App::addDumpProvider(kDumpDialogs, &MainScene::dumpDialogs);
  vm::App::addDumpProvider(kDumpNotices, &MainScene::dumpNotices);
  vm::App::addDumpProvider(kDumpLevel, &MainScene::dumpLevel);
  vm::App::addResourceCheck(kCheckCatalogue, &MainScene::checkStart);
  DialogCommand::registerWithApp();
}

void MainScene::unregisterFromApp() { vm::App::clearRegistrations(); }

nlohmann::json MainScene::dumpGame() { return GameManager::Instance().toDumpJson(); }

nlohmann::json MainScene::dumpScreens() {
  // The screens of the scene itself and those the registry created, by name.
  nlohmann::json out = nlohmann::json::object();
  for (BaseScene* screen : liveComponents<BaseScene>())
    out[screen->node()->name] = {{"shown", screen->isShow}};
  // Runs second, so a registry entry replaces a tree entry of the same name; references whose
  // screen is gone are skipped.
  for (auto& [name, ref] : SceneTool::sceneMap)
    if (BaseScene* screen = ref.get()) out[name] = {{"shown", screen->isShow}};
  return out;
}

nlohmann::json MainScene::dumpDialogs() {
  nlohmann::json out = nlohmann::json::object();
  // Keyed by node name: of two dialogs with the same name, the later in tree order is reported.
  for (BaseDialog* dialog : liveComponents<BaseDialog>())
    out[dialog->node()->name] = {{"shown", dialog->isShow}};
  return out;
}

nlohmann::json MainScene::dumpNotices() {
  nlohmann::json out = nlohmann::json::array();
  for (auto& ref : SceneTool::promptAry) {
    Prompt* notice = ref.get();
    // A slot counts only while isUse is set. One in use without a text component still adds an
    // empty string, so the number of entries matches the notices in use.
    if (notice && notice->isUse) out.push_back(notice->txt ? notice->txt->text : std::string());
  }
  return out;
}

nlohmann::json MainScene::dumpLevel() {
  GameManager& gm = GameManager::Instance();
  nlohmann::json j;
  j["curGk"] = gm.curGk;
  ConfigManager& config = gm.configManager;
  // Level numbers start at 1: with 10 levels, 0 and 11 both skip the lookup, and id and title are
  // then absent from the result.
  if (gm.curGk >= 1 && gm.curGk <= config.getGKTotalNum()) {
    const GkVo& vo = config.getGuankaVo(gm.curGk);
    j["id"] = vo.id;
    j["title"] = vo.title;
  }
  // What the level screen shows, once the home screen has created it.
  auto it = SceneTool::sceneMap.find(SceneTool::BattleView);
  // The registered screen may be gone or of another type; either way battle is null and the fields
  // below fall back to false or null.
  auto* battle =
      it == SceneTool::sceneMap.end() ? nullptr : dynamic_cast<BattleView*>(it->second.get());
  j["shown"] = battle && battle->isShow;
  j["template"] = battle && battle->preGK ? nlohmann::json(battle->preGK->name) : nlohmann::json();
  j["shownTitle"] =
      battle && battle->txt_title ? nlohmann::json(battle->txt_title->text) : nlohmann::json();
  j["blocked"] = battle && battle->img_zd && battle->img_zd->node()->activeInHierarchy();
  return j;
}
