// The five tap-the-right-thing levels, played through real input frames.
#include <gtest/gtest.h>

#include <vector>

#include "levels/LevelTool.h"
#include "levels/support/LevelFixture.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"

namespace leveltest {
namespace {

// Drives five levels by taps and judges them by the "tan_guo" count, the alpha of their marks and
// the state of their nodes. Each test loads its level first, because the helpers look nodes up by
// target in whatever level is loaded. Taps run real frames, so a flash has already begun to fade
// when the next line reads it; checks right after a tap therefore ask for nearly full alpha, not
// exactly 1.
class TapLevelTest : public LevelFixture {
 protected:
  // World positions are compared directly with tapped screen points, so both must use the same
  // coordinates.
  static void expectAt(const vm::Node* n, vm::Vec2 p) {
    EXPECT_NEAR(n->worldPosition().x, p.x, 0.01f);
    EXPECT_NEAR(n->worldPosition().y, p.y, 0.01f);
  }
  // Looks the node up on each call, so after a reload it reads the new copy's mark.
  vm::Node* mark(const std::string& target) { return LevelTool::childMark(node(target)); }
  const std::string& spritePath(const std::string& target) {
    return node(target)->getComponent<vm::Image>()->sprite.path();
  }
};

TEST_F(TapLevelTest, Level1001SolvesOnlyOnTheSeparateRightChoice) {
  vm::Node* level = load(1001);
  ASSERT_NE(level, nullptr);
  vm::Node* succ = node("field:GK1001.btn_succ");
  EXPECT_FALSE(LevelTool::childMark(succ)->activeSelf());

  std::vector<AudioButton*> buttons;
  level->getComponentsInChildren(buttons);
  std::vector<vm::Node*> wrong;
  // Probes indices until one is missing, so the test needs no fixed number of wrong choices.
  for (int i = 0; actor.tryFind("field:GK1001.btnAry[" + std::to_string(i) + "]"); ++i)
    wrong.push_back(node("field:GK1001.btnAry[" + std::to_string(i) + "]"));
  // Every button of the picture is either a wrong choice or the right one.
  ASSERT_EQ(buttons.size(), wrong.size() + 1);

  for (vm::Node* choice : wrong) {
    EXPECT_FLOAT_EQ(groupAlpha(LevelTool::childMark(choice)), 0) << choice->name;
    actor.tap(actor.point("path:" + choice->path()));
    EXPECT_EQ(successes(), 0) << choice->name;
    EXPECT_GT(groupAlpha(LevelTool::childMark(choice)), 0.95f) << choice->name;
  }
  // Timed from the last wrong tap; the earlier marks have had even longer to fade.
  actor.wait(1.1f);
  for (vm::Node* choice : wrong) EXPECT_FLOAT_EQ(groupAlpha(LevelTool::childMark(choice)), 0);
  EXPECT_EQ(successes(), 0);

  actor.tap("field:GK1001.btn_succ");
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(LevelTool::childMark(succ)->activeSelf());
}

TEST_F(TapLevelTest, Level1004WrongTapsNeverSolveAndRestartTheirFlash) {
  load(1004);
  EXPECT_FALSE(node("field:GK1004.img_jian")->activeSelf());
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(groupAlpha(mark("field:GK1004.btnAry[" + std::to_string(i) + "]")), 0);

  for (int round = 0; round < 5; ++round) {
    // Index 0 is the right choice, so the wrong taps start at 1.
    for (int i = 1; i < 4; ++i) {
      std::string choice = "field:GK1004.btnAry[" + std::to_string(i) + "]";
      actor.tap(choice);
      EXPECT_GT(groupAlpha(mark(choice)), 0.95f);
    }
    // Half-way through the fade, the next tap starts it again from full.
    actor.wait(0.5f);
    // Button 1 was tapped first in the round, so its fade is older than the half second by the
    // taps on 2 and 3: at two frames a tap, about 0.57 s. The wide band from 0.2 to 0.6 allows for
    // that.
    float halfWay = groupAlpha(mark("field:GK1004.btnAry[1]"));
    EXPECT_LT(halfWay, 0.6f);
    EXPECT_GT(halfWay, 0.2f);
  }
  // The last round left this mark half faded, so nearly full alpha here proves a restart.
  actor.tap("field:GK1004.btnAry[1]");
  EXPECT_GT(groupAlpha(mark("field:GK1004.btnAry[1]")), 0.95f);
  actor.wait(1.1f);
  EXPECT_FLOAT_EQ(groupAlpha(mark("field:GK1004.btnAry[1]")), 0);
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(node("field:GK1004.img_jian")->activeSelf());

  actor.tap("field:GK1004.btnAry[0]");
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(node("field:GK1004.img_jian")->activeSelf());
  actor.wait(1.1f);
  EXPECT_FLOAT_EQ(groupAlpha(mark("field:GK1004.btnAry[0]")), 1);  // the right mark stays
}

TEST_F(TapLevelTest, Level1010CrossFollowsTheLastWrongTapAtFullAlpha) {
  load(1010);
  EXPECT_FLOAT_EQ(groupAlpha("field:GK1010.img_cha"), 0);
  // Plain screen points, not targets, because the cross must appear wherever the finger went down.
  // Both must miss btn_succ.
  vm::Vec2 first{150, 700}, second{420, 520};
  actor.tap(first);
  EXPECT_GT(groupAlpha("field:GK1010.img_cha"), 0.9f);
  expectAt(node("field:GK1010.img_cha"), first);
  // Four frames, about 0.07 s, already take this short fade below 0.9, so the same threshold after
  // the second tap shows that it began again.
  actor.frames(4);
  EXPECT_LT(groupAlpha("field:GK1010.img_cha"), 0.9f);
  actor.tap(second);
  EXPECT_GT(groupAlpha("field:GK1010.img_cha"), 0.9f);
  expectAt(node("field:GK1010.img_cha"), second);
  actor.wait(0.35f);
  EXPECT_FLOAT_EQ(groupAlpha("field:GK1010.img_cha"), 0);
  EXPECT_EQ(successes(), 0);

  // Without this check, a picture that was a tick from the start would pass the one after the tap.
  EXPECT_NE(spritePath("field:GK1010.btn_succ"), LevelTool::kTick);
  actor.tap("field:GK1010.btn_succ");
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(spritePath("field:GK1010.btn_succ"), LevelTool::kTick);
}

TEST_F(TapLevelTest, Level1012PostsWhenTheFigureArrivesNotAtTheTap) {
  load(1012);
  vm::Node* shu2 = node("field:GK1012.img_shu2");
  vm::Node* hai = node("field:GK1012.img_hai");
  float startX = hai->anchoredPosition().x;
  EXPECT_FALSE(shu2->activeSelf());
  EXPECT_FALSE(LevelTool::childMark(shu2)->activeSelf());

  actor.tap("field:GK1012.btn_shu");
  EXPECT_FALSE(node("field:GK1012.btn_shu")->activeSelf());
  EXPECT_TRUE(shu2->activeSelf());
  EXPECT_EQ(successes(), 0);
  actor.wait(0.5f);
  float midX = hai->anchoredPosition().x;
  EXPECT_GT(midX, startX);
  EXPECT_LT(midX, 175);
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(LevelTool::childMark(shu2)->activeSelf());
  // About 0.9 s after the tap the figure is still on its way; the next 0.15 s takes it past its
  // arrival, so the post is pinned between the two waits.
  actor.wait(0.4f);
  EXPECT_EQ(successes(), 0);
  actor.wait(0.15f);
  EXPECT_EQ(successes(), 1);
  EXPECT_FLOAT_EQ(hai->anchoredPosition().x, 175);
  EXPECT_TRUE(LevelTool::childMark(shu2)->activeSelf());
  // The tree is gone: the same spot cannot solve the level again.
  EXPECT_EQ(actor.tryFind("@btn_shu"), nullptr);
}

TEST_F(TapLevelTest, Level1020TurnsTheSpotWhiteWhenPressed) {
  load(1020);
  vm::Image* quan = node("field:GK1020.btn_quan")->getComponent<vm::Image>();
  EXPECT_NE(quan->color, vm::Color::white());
  actor.tap("field:GK1020.btn_quan");
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(quan->color, vm::Color::white());
}

TEST_F(TapLevelTest, ReplayStartsFromTheStartState) {
  load(1004);
  // A wrong flash and a solved mark are both left behind, so the reload has two kinds of state to
  // clear.
  actor.tap("field:GK1004.btnAry[2]");
  actor.tap("field:GK1004.btnAry[0]");
  ASSERT_EQ(successes(), 1);
  load(1004);
  actor.frames(1);  // the old copy is gone after its frame
  EXPECT_FALSE(node("field:GK1004.img_jian")->activeSelf());
  EXPECT_FLOAT_EQ(groupAlpha(mark("field:GK1004.btnAry[0]")), 0);
  EXPECT_FLOAT_EQ(groupAlpha(mark("field:GK1004.btnAry[2]")), 0);
  EXPECT_EQ(successes(), 0);

  load(1012);
  actor.tap("field:GK1012.btn_shu");
  actor.wait(1.1f);
  // Makes sure the figure really reached 175 first; otherwise finding it at -250 later would prove
  // nothing.
  ASSERT_EQ(successes(), 1);
  load(1012);
  actor.frames(1);
  EXPECT_TRUE(node("field:GK1012.btn_shu")->activeSelf());
  EXPECT_FALSE(node("field:GK1012.img_shu2")->activeSelf());
  EXPECT_FLOAT_EQ(node("field:GK1012.img_hai")->anchoredPosition().x, -250);
}

TEST_F(TapLevelTest, DestroyingMidAnimationLeavesNothingRunning) {
  load(1012);
  actor.tap("field:GK1012.btn_shu");
  actor.wait(0.4f);
  // Confirms that the unload happens in the middle of the move, which takes about a second.
  EXPECT_GT(vm::Tweens::activeCount(), 0);
  stage_->unload();
  // Waits well past the moment of arrival, so a callback that outlived the level would have posted
  // by now.
  actor.wait(1.5f);
  EXPECT_EQ(vm::Tweens::activeCount(), 0);
  EXPECT_EQ(successes(), 0);

  load(1004);
  actor.tap("field:GK1004.btnAry[3]");
  actor.tap("field:GK1004.btnAry[1]");
  stage_->unload();
  // Two frames are far shorter than the one-second flashes, so a count of zero means the unload
  // ended them, not that they ran out.
  actor.frames(2);
  EXPECT_EQ(vm::Tweens::activeCount(), 0);
}

}  // namespace
}  // namespace leveltest
