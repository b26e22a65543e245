// All eighty levels of the catalogue are built: each has a template that carries its registered
// level script, and a solver that plays it. Until the last level lands the check skips and says
// which are missing (the completeness test checks every level that is built already).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Node.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace leveltest {
namespace {

constexpr int kLevels = 80;

std::string templatePath(int id) { return "prefab/scene/gk/GK" + std::to_string(id); }

class CatalogueLevelsTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ConfigManager config;
    config.initData();
    for (const GkVo& vo : config.gkVoAry) {
      ids.push_back(vo.id);
      titles.push_back(vo.title);
    }
  }
  // What is wrong with one level ("" when nothing is).
  std::string problems(int id) {
    std::string name = "GK" + std::to_string(id);
    std::ostringstream wrong;
    const vm::TypeInfo* script = vm::TypeRegistry::find(name);
    if (!script || !script->isA("LevelScript"))
      wrong << " no registered level script " << name << ";";
    if (!autoplay::Solvers::find(id)) wrong << " no solver;";
    if (!vm::Templates::exists(templatePath(id))) {
      wrong << " no template;";
    } else {
      vm::Node* copy = stage_->load(id);
      if (!copy || !copy->getComponentByType(name))
        wrong << " the template does not carry " << name << ";";
      stage_->unload();
    }
    return wrong.str();
  }

  std::vector<int> ids;
  std::vector<std::string> titles;
};

TEST_F(CatalogueLevelsTest, HoldsTheEightyLevelsInOrder) {
  ASSERT_EQ(ids.size(), size_t(kLevels));
  for (int i = 0; i < kLevels; ++i) EXPECT_EQ(ids[i], 1001 + i);
}

TEST_F(CatalogueLevelsTest, EveryEntryHasATemplateAScriptAndASolver) {
  for (int id : ids) EXPECT_EQ(problems(id), "") << id;
}

// The title is the level screen's heading: two levels under one heading read as one level
// played twice.
TEST_F(CatalogueLevelsTest, EveryLevelHasATitleOfItsOwn) {
  std::map<std::string, int> firstWith;
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_FALSE(titles[i].empty()) << ids[i];
    auto [it, fresh] = firstWith.emplace(titles[i], ids[i]);
    EXPECT_TRUE(fresh) << ids[i] << " takes the title \"" << titles[i] << "\" of " << it->second;
  }
}

}  // namespace
}  // namespace leveltest
