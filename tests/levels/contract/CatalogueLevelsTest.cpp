// Every level of the catalogue is built: each has a template that carries its registered level
// script, and a solver that plays it; the catalogue and the level templates name the same
// levels. Nothing here counts the levels: the catalogue does, so the same tests run on the
// shipped catalogue and on one with the throw-away level 1081 added.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "levels/support/Level81.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Node.h"
#include "velmora/Resources.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace leveltest {
namespace {

constexpr int kFirstLevel = 1001;

std::string templatePath(int id) { return "prefab/scene/gk/GK" + std::to_string(id); }

// The parameter: whether the catalogue has level 1081 added.
class CatalogueLevelsTest : public LevelFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    useResources(GetParam() ? resourcesWithLevel81() : "");
    ConfigManager config;
    ASSERT_TRUE(config.initData());
    for (const GkVo& vo : config.gkVoAry) {
      ids.push_back(vo.id);
      titles.push_back(vo.title);
    }
    ASSERT_FALSE(ids.empty());
    if (GetParam()) {
      ASSERT_EQ(ids.back(), kLevel81) << "the fixture catalogue was not used";
    }
  }
  void TearDown() override {
    LevelFixture::TearDown();
    useResources("");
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

TEST_P(CatalogueLevelsTest, NumbersTheLevelsInOrderFromTheFirstId) {
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], kFirstLevel + int(i)) << "entry " << i;
}

TEST_P(CatalogueLevelsTest, EveryEntryHasATemplateAScriptAndASolver) {
  for (int id : ids) EXPECT_EQ(problems(id), "") << id;
}

// The title is the level screen's heading: two levels under one heading read as one level
// played twice.
TEST_P(CatalogueLevelsTest, EveryLevelHasATitleOfItsOwn) {
  std::map<std::string, int> firstWith;
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_FALSE(titles[i].empty()) << ids[i];
    auto [it, fresh] = firstWith.emplace(titles[i], ids[i]);
    EXPECT_TRUE(fresh) << ids[i] << " takes the title \"" << titles[i] << "\" of " << it->second;
  }
}

TEST_P(CatalogueLevelsTest, EveryLevelTemplateHasACatalogueEntry) {
  // A row lost from the end of the catalogue shows here: its template is left over.
  const std::regex level("prefab/scene/gk/GK([0-9]+)");
  std::set<int> entries(ids.begin(), ids.end());
  for (const std::string& path : vm::Resources::list("prefab/scene/gk", {".json"})) {
    std::smatch m;
    if (!std::regex_match(path, m, level)) continue;
    EXPECT_TRUE(entries.count(std::stoi(m[1]))) << path << " has no catalogue entry";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLevelsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithLevel1081" : "Shipped";
                         });

}  // namespace
}  // namespace leveltest
