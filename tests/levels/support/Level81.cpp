/*
 * Supplies a whole extra level: a script that posts success on one tap, its registration, its
 * solver, and a resource folder that holds its catalogue row and template. The folder is built
 * from the fixture files on first request and shared by later callers. Selecting it is a separate
 * step through the settings.
 */
#include "levels/support/Level81.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "levels/LevelScript.h"
#include "levels/LevelTool.h"
#include "levels/support/ResourceOverlay.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace fs = std::filesystem;

/// Level 1081 (tests only): tap the sun.
class GK1081 : public LevelScript {
 public:
  vm::Ref<AudioButton> btn_succ;
  vm::Ref<vm::Image> img_cuo;

  void initData() override {
    LevelTool::hideMark(img_cuo.get());
    onClick(btn_succ.get(), [this] {
      LevelTool::rightMark(img_cuo.get());
      postSuccess();
    });
  }
};

VM_REGISTER(GK1081) {
  t.base("LevelScript");
  t.field("btn_succ", &GK1081::btn_succ);
  t.field("img_cuo", &GK1081::img_cuo);
}

AUTOPLAY_SOLVER(1081) {
  autoplay::LevelActor gk(actor, 1081);
  gk.tap("btn_succ");
}

namespace leveltest {
namespace {

// A file that cannot be opened yields an empty string; for the catalogue row, the JSON parse then
// throws.
std::string fixture(const std::string& name) {
  std::ifstream in(fs::path(VELMORA_TEST_FIXTURES) / "level81" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string catalogueWithLevel81() {
  std::ifstream in(ResourceOverlay::shipped() / "config/gk.json", std::ios::binary);
  // The ordered type keeps the keys of each shipped row in their original order when written back.
  nlohmann::ordered_json rows = nlohmann::ordered_json::parse(in);
  rows.push_back(nlohmann::ordered_json::parse(fixture("gk1081.json")));
  return rows.dump(2);
}

}  // namespace

const std::string& resourcesWithLevel81() {
  // The process id in the path keeps test programs running at the same time out of each other's
  // folders.
  static const std::unique_ptr<ResourceOverlay> overlay = std::make_unique<ResourceOverlay>(
      fs::temp_directory_path() / ("velmora-level81-" + std::to_string(::getpid())),
      std::map<std::string, std::string>{
          {"config/gk.json", catalogueWithLevel81()},
          {"prefab/scene/gk/GK1081.json", fixture("GK1081.json")},
      });
  // Kept as a static because dir() returns a temporary, while this function hands out a reference.
  static const std::string dir = overlay->dir();
  return dir;
}

void useResources(const std::string& dir) {
  vm::Settings::instance().set("resource-dir",
                               dir.empty() ? ResourceOverlay::shipped().string() : dir);
  vm::Templates::clearCache();
}

}  // namespace leveltest
