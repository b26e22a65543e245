#include "autoplay/Demo.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/LevelRun.h"
#include "autoplay/LevelStage.h"
#include "core/ConfigManager.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Template.h"

namespace autoplay {
namespace {

std::string shotPath(const vm::DemoOptions& options, int id, const char* moment) {
  return (std::filesystem::path(options.screenshotDir) /
          (std::to_string(id) + "-" + moment + ".png"))
      .string();
}

[[maybe_unused]] const bool registered = [] {
  vm::App::setDemo(&playDemo);
  return true;
}();

}  // namespace

std::vector<int> demoLevels(const vm::DemoOptions& options) {
  ConfigManager catalogue;
  catalogue.initData();
  bool ranged = options.firstLevel != 0 || options.lastLevel != 0;
  std::set<int> ids;
  for (const GkVo& vo : catalogue.gkVoAry)
    if (!ranged || (vo.id >= options.firstLevel && vo.id <= options.lastLevel)) ids.insert(vo.id);
  if (ranged)
    for (int id = options.firstLevel; id <= options.lastLevel; ++id) ids.insert(id);
  return {ids.begin(), ids.end()};
}

int playDemo(const vm::DemoOptions& options) {
  ConfigManager catalogue;
  catalogue.initData();
  std::set<int> listed;
  for (const GkVo& vo : catalogue.gkVoAry) listed.insert(vo.id);

  // Until the game's screens are in, each level plays alone in a level area on the canvas.
  vm::Node* canvas = vm::Engine::instance().canvas();
  for (auto& child : canvas->children()) child->setActive(false);
  LevelStage stage;
  Actor actor;
  bool shots = !options.screenshotDir.empty();
  if (shots) std::filesystem::create_directories(options.screenshotDir);

  int failed = 0;
  for (int id : demoLevels(options)) {
    LevelResult result;
    std::string templatePath = "prefab/scene/gk/GK" + std::to_string(id);
    if (!listed.count(id)) {
      result.reason = "not in the catalogue";
    } else if (!vm::Templates::exists(templatePath)) {
      result.reason = "no template " + templatePath;
    } else if (!stage.load(id)) {
      result.status = LevelResult::Status::Failed;
      result.reason = "the template " + templatePath + " could not be built";
    } else {
      actor.frames(2);  // the copy starts and draws
      if (shots) actor.screenshot(shotPath(options, id, "before"));
      result = runSolver(id, actor);
      if (shots) actor.screenshot(shotPath(options, id, "after"));
    }
    if (result.status == LevelResult::Status::Failed) ++failed;
    std::cout << result.line(id) << std::endl;
  }
  stage.unload();
  actor.frames(1);
  if (shots) std::cout << "velmora: demo screenshots are in " << options.screenshotDir << "\n";
  return failed ? vm::App::kExitFailed : vm::App::kExitOk;
}

}  // namespace autoplay
