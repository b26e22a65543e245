// Completeness from data: the catalogue and the level templates say which levels exist, and
// every level that has a template must have its script on the template's root and a solver.
// A template pushed without its solver fails here (and in the demo), not in a list kept by
// hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "levels/LevelScript.h"
#include "levels/support/Level81.h"
#include "support/EngineFixture.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace {

using leveltest::kLevel81;

std::string templatePath(int id) { return "prefab/scene/gk/GK" + std::to_string(id); }

// The parameter: whether the catalogue has the throw-away level 1081 added.
class CompletenessTest : public vmtest::EngineFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    vm::Settings::instance().reset();
    leveltest::useResources(GetParam() ? leveltest::resourcesWithLevel81() : "");
    startEngine();
    EXPECT_TRUE(config.initData());
  }
  void TearDown() override {
    vmtest::EngineFixture::TearDown();
    leveltest::useResources("");
  }
  // The catalogue's ids that have a level template.
  std::vector<int> builtLevels() {
    std::vector<int> ids;
    for (const GkVo& vo : config.gkVoAry)
      if (vm::Templates::exists(templatePath(vo.id))) ids.push_back(vo.id);
    if (GetParam()) {
      EXPECT_EQ(ids.back(), kLevel81) << "the fixture catalogue was not used";
    }
    return ids;
  }
  ConfigManager config;
};

TEST_P(CompletenessTest, EveryLevelWithATemplateHasItsScriptAndASolver) {
  std::vector<int> built = builtLevels();
  ASSERT_FALSE(built.empty()) << "no level template found under the resources";
  for (int id : built) {
    SCOPED_TRACE("GK" + std::to_string(id));
    std::string type = "GK" + std::to_string(id);
    const vm::TypeInfo* info = vm::TypeRegistry::find(type);
    ASSERT_NE(info, nullptr) << type << " has a template but no registered script";
    EXPECT_TRUE(info->isA("LevelScript")) << type << " is not a level script";
    std::shared_ptr<vm::Node> copy = vm::Templates::instantiateDetached(templatePath(id));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, type) << "the template's root is named after its level";
    auto* script = dynamic_cast<LevelScript*>(copy->getComponentByType(type));
    ASSERT_NE(script, nullptr) << "the template's root does not carry " << type;
    EXPECT_EQ(script->levelId(), id);
    EXPECT_NE(autoplay::Solvers::find(id), nullptr) << type << " has a template but no solver";
  }
}

TEST_P(CompletenessTest, EveryGameSolverPlaysABuiltLevel) {
  std::vector<int> built = builtLevels();
  ASSERT_FALSE(config.gkVoAry.empty());
  std::set<int> known(built.begin(), built.end());
  int first = config.gkVoAry.front().id, last = config.gkVoAry.back().id;
  for (int id : autoplay::Solvers::levels()) {
    // Tests register solvers of their own, outside the catalogue's ids.
    if (id < first || id > last) continue;
    EXPECT_TRUE(known.count(id)) << "a solver for " << id
                                 << ", which has no catalogue entry or no template";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CompletenessTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithLevel1081" : "Shipped";
                         });

TEST(LevelActor, PlainNamesAreTheLevelsFieldsOtherTargetsPassUnchanged) {
  autoplay::Actor actor;
  autoplay::LevelActor gk(actor, 1063);
  const std::pair<const char*, const char*> cases[] = {
      {"btn_ok", "field:GK1063.btn_ok"},
      {"btnAry[2]", "field:GK1063.btnAry[2]"},
      {"@img_sun", "@img_sun"},
      {"path:/Canvas/GK1063/bg", "path:/Canvas/GK1063/bg"},
      {"field:BattleView.btn_tiao", "field:BattleView.btn_tiao"},
  };
  for (auto [name, target] : cases) EXPECT_EQ(gk.target(name), target) << name;
}

}  // namespace
