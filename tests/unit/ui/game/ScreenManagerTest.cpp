/*
 * Tests how SceneTool creates, reuses, hides and destroys named screens. Each test shows screens
 * built from a small template in a temporary resource folder, whose component is a probe that
 * records the parameters it is handed. A new screen gets its parameters on its first frame, a live
 * one during the show call itself, so the tests run one frame after creating a screen before
 * relying on its state. Hiding normally parks the screen at (10000, 10000) and keeps it
 * registered, and showing it again restores the saved positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ParamVo.h"
#include "ui/BaseScene.h"
#include "ui/SceneTool.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Engine.h"
#include "velmora/TypeRegistry.h"

namespace vmtest {

/// A screen that records its hooks.
class ProbeScene : public BaseScene {
 public:
  // The pointers themselves are kept, so a test can check that getParam() returns the very record
  // that was passed in.
  void initParam(std::shared_ptr<ParamVo> vo) override { inits.push_back(vo); }
  void disableParam(std::shared_ptr<ParamVo> vo) override { disables.push_back(vo); }
  std::vector<std::shared_ptr<ParamVo>> inits;
  std::vector<std::shared_ptr<ParamVo>> disables;
};

// Makes the class available under the type name that the kScreen template uses for its component.
VM_REGISTER(ProbeScene) { t.base("BaseScene"); }

namespace {

// The panel sits at an uneven offset, (12, -34), so a restore that merely went back to the origin
// would be noticed.
constexpr const char* kScreen = R"({"name": "Battle", "rect": {"stretch": true},
  "components": [{"type": "ProbeScene"}],
  "children": [{"name": "Canvas", "rect": {"stretch": true},
    "children": [{"name": "Panel", "rect": {"anchor": [0.5, 0.5], "size": [600, 900], "pos": [12, -34]},
                  "components": [{"type": "TestGraphic"}]}]}]})";

class ScreenManagerTest : public GameUiFixture {
 protected:
  void SetUp() override {
    GameUiFixture::SetUp();
    // The folder has to be switched before write, which adds the template to it.
    useOwnResources();
    write("prefab/scene/BattleView", kScreen);
    auto holder = vm::Node::create("SceneCtn", true);
    holder->setAnchors({0, 0}, {1, 1});
    holder->setSizeDelta({0, 0});
    holder->setParent(canvas());
    SceneTool::parentTran = holder.get();
  }
  vm::Node* holder() const { return SceneTool::parentTran.get(); }
  // Returns null for an unknown name, and also for an entry that holds null or a component of
  // another type.
  ProbeScene* screen(const std::string& name) const {
    auto it = SceneTool::sceneMap.find(name);
    return it == SceneTool::sceneMap.end() ? nullptr : dynamic_cast<ProbeScene*>(it->second.get());
  }
  static std::shared_ptr<ParamVo> level(int gk) { return std::make_shared<ParamVo>(gk); }
};

TEST_F(ScreenManagerTest, ShowingTheSameNameTwiceReusesTheScreenWithTheNewParameters) {
  SceneTool::showScene(SceneTool::BattleView, level(3));
  ProbeScene* s = screen("BattleView");
  ASSERT_NE(s, nullptr);
  // Before its first frame the screen is not awake: the first-frame hook makes the call.
  EXPECT_TRUE(s->inits.empty());
  frames(1);
  ASSERT_EQ(s->inits.size(), 1u);
  EXPECT_EQ(s->inits[0]->paramInt, 3);
  // level() supplies only a number, so the name was filled in on the way through showScene.
  EXPECT_EQ(s->inits[0]->name, "BattleView");

  SceneTool::showScene(SceneTool::BattleView, level(4));
  EXPECT_EQ(holder()->childCount(), 1);
  EXPECT_EQ(SceneTool::sceneMap.size(), 1u);
  // No frame has run since the second show, so the live screen received its parameters inside the
  // call.
  ASSERT_EQ(s->inits.size(), 2u);
  EXPECT_EQ(s->inits[1]->paramInt, 4);
  EXPECT_EQ(s->getParam(), s->inits[1]);

  // No parameters: a new empty record named after the screen.
  SceneTool::showScene(SceneTool::BattleView);
  ASSERT_EQ(s->inits.size(), 3u);
  ASSERT_TRUE(s->inits[2]);
  EXPECT_EQ(s->inits[2]->name, "BattleView");
  // The 4 from the previous show is not carried over.
  EXPECT_EQ(s->inits[2]->paramInt, 0);
}

TEST_F(ScreenManagerTest, SuffixedNameCreatesASeparateScreenFromTheKeyTemplate) {
  SceneTool::showScene("BattleView", level(1));
  SceneTool::showScene("BattleView_2", level(2));
  frames(1);
  ProbeScene* first = screen("BattleView");
  ProbeScene* second = screen("BattleView_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(holder()->childCount(), 2);
  EXPECT_EQ(second->inits.at(0)->name, "BattleView_2");
  // The index picks a screen's entry in sceneStateAry, so two live screens must not share one.
  EXPECT_NE(first->index, second->index);
  // The key is the part before the first underscore: "BattleView_2" gives "BattleView" and
  // "FBSelView_x_y" gives "FBSelView". The template's file name may differ from the key.
  EXPECT_EQ(SceneTool::templateFor("BattleView_2"), "prefab/scene/BattleView");
  EXPECT_EQ(SceneTool::templateFor("LoginView"), "prefab/scene/main/LoginView");
  EXPECT_EQ(SceneTool::templateFor("FBSelView_x_y"), "prefab/scene/fuben/FubenSelView");
}

TEST_F(ScreenManagerTest, NamesWithoutATemplateAndUnknownHidesDoNothing) {
  // The names cover an unknown key with and without a suffix, a mere prefix of a real key, a wrong
  // case and an empty name.
  for (const char* name : {"ShopView", "ShopView_1", "Battle", "battleview", ""}) {
    SCOPED_TRACE(name);
    SceneTool::showScene(name, level(1));
    EXPECT_EQ(SceneTool::templateFor(name), "");
  }
  SceneTool::hideScene("BattleView");
  EXPECT_EQ(holder()->childCount(), 0);
  EXPECT_TRUE(SceneTool::sceneMap.empty());
  EXPECT_FALSE(SceneTool::isViewShow());
  EXPECT_FALSE(SceneTool::isViewShow("ShopView"));
}

TEST_F(ScreenManagerTest, HideAndShowReturnExactlyToTheRecordedPositions) {
  SceneTool::showScene("BattleView", level(1));
  frames(1);
  ProbeScene* s = screen("BattleView");
  ASSERT_NE(s, nullptr);
  vm::Node* panel = s->node()->find("Canvas/Panel");
  const vm::Vec2 panelPos = panel->anchoredPosition();
  const vm::Vec2 nodePos = s->node()->worldPosition();
  EXPECT_EQ(panelPos, (vm::Vec2{12, -34}));
  EXPECT_EQ(s->originalPos, panelPos);
  EXPECT_TRUE(SceneTool::isViewShow("BattleView"));
  EXPECT_TRUE(BaseScene::isViewAllShow());

  SceneTool::hideScene("BattleView");
  // Hiding moves two things, the panel by its anchored position and the screen's node by its world
  // position, and showing has to put both back.
  EXPECT_EQ(panel->anchoredPosition(), (vm::Vec2{10000, 10000}));
  EXPECT_EQ(s->node()->worldPosition(), (vm::Vec2{10000, 10000}));
  EXPECT_FALSE(s->isShow);
  EXPECT_FALSE(BaseScene::sceneStateAry.at(s->index));
  EXPECT_FALSE(SceneTool::isViewShow());
  EXPECT_FALSE(BaseScene::isViewAllShow());
  EXPECT_EQ(s->disables.size(), 1u);
  // The node stays active: a hidden screen is only out of view, not switched off.
  EXPECT_TRUE(s->node()->activeSelf());

  SceneTool::showScene("BattleView", level(5));
  EXPECT_EQ(panel->anchoredPosition(), panelPos);
  EXPECT_EQ(s->node()->worldPosition(), nodePos);
  EXPECT_TRUE(BaseScene::sceneStateAry.at(s->index));
  EXPECT_EQ(s->inits.size(), 2u);

  // The panel alone: the node stays put.
  s->hideUI();
  EXPECT_EQ(panel->anchoredPosition(), (vm::Vec2{10000, 10000}));
  EXPECT_EQ(s->node()->worldPosition(), nodePos);
  s->showUI();
  EXPECT_EQ(panel->anchoredPosition(), panelPos);
}

TEST_F(ScreenManagerTest, AScreenMovedWhileHiddenIsNotMovedBack) {
  SceneTool::showScene("BattleView", level(1));
  frames(1);
  ProbeScene* s = screen("BattleView");
  vm::Node* panel = s->node()->find("Canvas/Panel");
  s->hide(false);
  // The node no longer stands at the parking spot (10000, 10000), so show() leaves both it and the
  // panel where they are, yet still marks the screen shown and passes parameters again.
  s->node()->setWorldPosition({20000, 10000});
  s->show();
  EXPECT_EQ(s->node()->worldPosition(), (vm::Vec2{20000, 10000}));
  EXPECT_EQ(panel->anchoredPosition(), (vm::Vec2{10000, 10000}));
  EXPECT_TRUE(s->isShow);
  EXPECT_EQ(s->inits.size(), 2u);
}

TEST_F(ScreenManagerTest, HideWithDestroyRemovesTheScreen) {
  SceneTool::showScene("BattleView", level(1));
  frames(1);
  screen("BattleView")->hide(true);
  // The frame lets the removal finish before the holder and the registry are examined.
  frames(1);
  EXPECT_EQ(holder()->childCount(), 0);
  EXPECT_EQ(screen("BattleView"), nullptr);
  // A destroyed screen's name is created anew.
  SceneTool::showScene("BattleView", level(2));
  ASSERT_NE(screen("BattleView"), nullptr);
  EXPECT_EQ(holder()->childCount(), 1);
}

// On a wider screen the canvas is scaled, so world positions go through a float transform.
class ScaledScreenManagerTest : public ScreenManagerTest {
 protected:
  void SetUp() override {
    ScreenManagerTest::SetUp();
    // The scale is about 1.44 (1080 / 750), so a parked world position may not read back as
    // exactly 10000.
    vm::Engine::instance().resize(1080, 1920);
  }
};

TEST_F(ScaledScreenManagerTest, HiddenScreenComesBackOnAScaledCanvas) {
  SceneTool::showScene("BattleView", level(1));
  frames(1);
  ProbeScene* s = screen("BattleView");
  const vm::Vec2 nodePos = s->node()->worldPosition();
  s->hide(false);
  // show() must still recognise the parking spot despite rounding; otherwise it would treat the
  // screen as moved and leave it out of view.
  s->show();
  EXPECT_NEAR(s->node()->worldPosition().x, nodePos.x, 1e-3);
  EXPECT_NEAR(s->node()->worldPosition().y, nodePos.y, 1e-3);
}

}  // namespace
}  // namespace vmtest
