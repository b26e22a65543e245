// The drop-on-target levels at the edges of their rules. Pieces are moved by real drags where
// the finger can reach; exact boundary positions are set on the piece's node and released
// through its drag component, the way the template's binding delivers a release.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "levels/LevelHost.h"
#include "levels/LevelScript.h"
#include "levels/LevelTool.h"
#include "levels/drop/GK1036.h"
#include "levels/input/DragArea.h"
#include "levels/input/DragCompArea.h"
#include "levels/support/LevelFixture.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

// Two kinds of coordinates meet here: at and dropAt use anchored positions in layout units, while
// real drags and taps use screen points. screenAt turns the first into the second for a node
// anchored to the level area's centre.
class DropLevelTest : public LevelFixture {
 protected:
  // Puts a piece at an anchored position and lifts the finger from it, as its binding does.
  void dropAt(const std::string& target, vm::Vec2 anchored) {
    // No press or movement takes place, so the level's rule sees exactly this position, without
    // rounding from a drag or limits applied while dragging. The piece needs one of the two drag
    // components; without either the test fails instead of passing with nothing released.
    vm::Node* piece = node(target);
    piece->setAnchoredPosition(anchored);
    if (auto* comp = piece->getComponent<DragCompArea>())
      comp->OnPointerUp();
    else if (auto* area = piece->getComponent<DragArea>())
      area->onMouseUp();
    else
      ADD_FAILURE() << target << " has no drag component";
  }
  vm::Vec2 at(const std::string& target) { return node(target)->anchoredPosition(); }
  std::string sprite(const std::string& target) {
    auto* image = node(target)->getComponent<vm::Image>();
    // A node without an Image gives an empty path, which then fails the comparison with the
    // expected picture.
    return image ? image->sprite.path() : "";
  }
  bool shown(const std::string& target) { return node(target)->activeSelf(); }
  bool markShown(const std::string& target, const char* name = "Image") {
    // A mark that does not exist counts as not shown, so a false result alone does not prove that
    // the template has the mark.
    vm::Node* mark = LevelTool::childMark(node(target), name);
    return mark && mark->activeSelf();
  }
  // The screen point `layout` units from the level area's centre.
  vm::Vec2 screenAt(vm::Vec2 layout) {
    // Layout units are scaled by the canvas before they are added: at a scale of 0.5, {200, 300}
    // adds {100, 150} to the centre.
    vm::Vec2 centre = stage_->area()->worldPosition();
    return centre + layout * vm::Engine::instance().canvasScale();
  }
};

TEST_F(DropLevelTest, Level1002CoversTouchingTheSunStillBlockIt) {
  load(1002);
  vm::Vec2 sun = at("field:GK1002.img_ty");
  ASSERT_EQ(sun.x, 0) << "the cases below are exact for a sun on x = 0";
  std::string covers[] = {"field:GK1002.btnAry[0]", "field:GK1002.btnAry[1]",
                          "field:GK1002.btnAry[2]"};
  // The other two covers are parked well clear, so only the third decides the result.
  node(covers[0])->setAnchoredPosition({-300, -300});
  node(covers[1])->setAnchoredPosition({300, -300});
  // 65 + 136.4 apart: the two rectangles touch edge to edge.
  for (float x : {201.4f, -201.4f}) {
    dropAt(covers[2], {x, sun.y});
    EXPECT_EQ(successes(), 0) << "touching at x " << x;
  }
  EXPECT_EQ(sprite("field:GK1002.img_succ"), "img/res/gk/1002/yin");
  // A tenth of a unit beyond the touching distance of 201.4 is enough, so the overlap test counts
  // equality as still covering.
  dropAt(covers[2], {201.5f, sun.y});
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(sprite("field:GK1002.img_succ"), "img/res/gk/1002/ygmm");
}

TEST_F(DropLevelTest, Level1002SolvesOnTheReleaseAfterEveryCloudIsClear) {
  load(1002);
  vm::Vec2 sun = actor.point("field:GK1002.img_ty");
  // Dragged off one by one, from the sun: each time the top cloud comes along.
  actor.drag(sun, screenAt({-250, -100}));
  actor.drag(sun, screenAt({250, -140}));
  EXPECT_EQ(successes(), 0) << "one cloud still covers the sun";
  actor.drag(sun, screenAt({0, -240}));
  EXPECT_EQ(successes(), 1);
  // Another release, of a cloud that does not move, solves again.
  actor.tap("field:GK1002.btnAry[0]");
  // The script keeps no solved flag: a release with the sun clear posts again, even when the
  // released cloud was not the last to move.
  EXPECT_EQ(successes(), 2);
}

TEST_F(DropLevelTest, Level1007ArrowSlidesAlongXAndFliesOnlyPastItsStrictMark) {
  load(1007);
  vm::Vec2 start = at("field:GK1007.btn_arrow");
  EXPECT_FLOAT_EQ(groupAlpha("field:GK1007.img_cuo"), 0);
  // The drag aims well above the arrow's line to show that only x follows the finger. It ends to
  // the right of the mark, so it cannot solve the level.
  actor.drag("field:GK1007.btn_arrow", screenAt({200, 300}));
  EXPECT_FLOAT_EQ(at("field:GK1007.btn_arrow").y, start.y) << "y keeps its value";
  EXPECT_NEAR(at("field:GK1007.btn_arrow").x, 200, 0.01f);
  // Exactly -280 must fail and half a unit further left must pass, which pins the comparison as
  // strictly less than.
  dropAt("field:GK1007.btn_arrow", {-280, start.y});
  EXPECT_EQ(successes(), 0);
  dropAt("field:GK1007.btn_arrow", {-280.5f, start.y});
  EXPECT_EQ(successes(), 1);
  EXPECT_FLOAT_EQ(groupAlpha("field:GK1007.img_cuo"), 1);
}

TEST_F(DropLevelTest, Level1008StarStaysAboveTheFloorAndMustLandStrictlyWithin20) {
  load(1008);
  // The floor line is 63 above the anchored y of img_lan; the drag below aims under it, so y is
  // clamped while x is not.
  float floorY = at("field:GK1008.img_lan").y + 63;
  actor.drag("field:GK1008.btn_arrow", screenAt({-100, -490}));
  EXPECT_FLOAT_EQ(at("field:GK1008.btn_arrow").y, floorY) << "held on the floor line";
  EXPECT_NEAR(at("field:GK1008.btn_arrow").x, -100, 0.01f) << "x still follows";
  EXPECT_EQ(successes(), 0);

  vm::Vec2 home = at("field:GK1008.tran_pos");
  // Each miss has at least one axis exactly at the limit of 20, and none of them may change the
  // level, since the next drop reuses it.
  for (vm::Vec2 off : {vm::Vec2{20, 0}, {-20, 0}, {0, 20}, {0, -20}, {20, 20}}) {
    dropAt("field:GK1008.btn_arrow", home + off);
    EXPECT_EQ(successes(), 0) << off.x << ", " << off.y;
  }
  EXPECT_FLOAT_EQ(groupAlpha("field:GK1008.img_cuo"), 0);
  // The range is a box checked per axis, not a circle: {19.5, -19.5} is about 27.6 away from the
  // target and still solves.
  dropAt("field:GK1008.btn_arrow", home + vm::Vec2{19.5f, -19.5f});
  EXPECT_EQ(successes(), 1);
  EXPECT_FLOAT_EQ(groupAlpha("field:GK1008.img_cuo"), 1);
}

TEST_F(DropLevelTest, Level1009RedDoesNothingAndYellowOnBlueTurnsBlueGreen) {
  load(1009);
  EXPECT_FALSE(markShown("field:GK1009.btn_yellow"));
  EXPECT_FALSE(markShown("field:GK1009.btn_blue"));
  actor.drag("field:GK1009.btn_red", "field:GK1009.btn_blue");
  EXPECT_EQ(successes(), 0);
  EXPECT_EQ(node("field:GK1009.btn_red")->siblingIndex(), 5) << "the dragged pot is drawn on top";

  // The dropped pot disappears and the one it lands on takes the green picture and the mark. The
  // next test does the reverse, so the outcome depends on which pot is dragged.
  actor.drag("field:GK1009.btn_yellow", "field:GK1009.btn_blue");
  EXPECT_EQ(successes(), 1);
  EXPECT_FALSE(shown("field:GK1009.btn_yellow"));
  EXPECT_EQ(sprite("field:GK1009.btn_blue"), "img/res/gk/1009/lvse");
  EXPECT_TRUE(markShown("field:GK1009.btn_blue"));
}

TEST_F(DropLevelTest, Level1009BlueOntoYellowTurnsYellowGreen) {
  load(1009);
  vm::Vec2 yellow = at("field:GK1009.btn_yellow");
  dropAt("field:GK1009.btn_blue", yellow + vm::Vec2{90, 0});
  EXPECT_EQ(successes(), 0) << "90 apart is outside the strict range";
  // Both axes may be just under 90 at once, although the straight distance is then about 126.
  dropAt("field:GK1009.btn_blue", yellow + vm::Vec2{89, -89});
  EXPECT_EQ(successes(), 1);
  EXPECT_FALSE(shown("field:GK1009.btn_blue"));
  EXPECT_TRUE(shown("field:GK1009.btn_yellow"));
  EXPECT_EQ(sprite("field:GK1009.btn_yellow"), "img/res/gk/1009/lvse");
  EXPECT_TRUE(markShown("field:GK1009.btn_yellow"));
}

TEST_F(DropLevelTest, Level1013TheSwitchIsHiddenWholeUnderThePaintingUntilItIsMoved) {
  load(1013);
  vm::Rect sw = actor.rect("field:GK1013.btn_guan");
  vm::Rect painting = actor.rect("@img_hua");
  // Containing two opposite corners of an upright rectangle means containing all of it.
  ASSERT_TRUE(painting.contains(sw.min()) && painting.contains(sw.max()))
      << "no edge of the switch pokes out beside the painting";
  // Every part of the switch a finger could reach lands on the painting instead.
  for (vm::Vec2 f : {vm::Vec2{0.02f, 0.02f}, vm::Vec2{0.98f, 0.02f}, vm::Vec2{0.02f, 0.98f},
                     vm::Vec2{0.98f, 0.98f}, vm::Vec2{0.5f, 0.5f}}) {
    // The points are fractions of the switch's rectangle, four just inside its corners and one in
    // the middle. A tap that reached the switch would post a success.
    actor.tap(actor.pointIn("field:GK1013.btn_guan", f));
    actor.frames(2);
  }
  EXPECT_EQ(successes(), 0);
  // The painting has to be dragged aside before the switch is tapped; the same tap on its middle
  // did nothing while it was covered.
  actor.drag("@img_hua", screenAt({-200, -300}));
  actor.tap("field:GK1013.btn_guan");
  actor.frames(2);
  EXPECT_EQ(successes(), 1) << "once the painting is aside the switch turns the alarm off";
}

TEST_F(DropLevelTest, Level1019OnlyTheFirstMatchInListOrderTurnsBlack) {
  load(1019);
  std::string first = "field:GK1019.imgAry[0]", second = "field:GK1019.imgAry[1]";
  vm::Vec2 a = at(first);
  // The brush will end 60 from the first dog and 40 from the second, so a rule that chose the
  // nearest would turn the wrong one black.
  node(second)->setAnchoredPosition(a + vm::Vec2{100, 0});
  // Within both boxes, and nearer the second dog.
  actor.drag("@img_mo", screenAt(a + vm::Vec2{60, 0}));
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(sprite(first), "img/res/gk/1019/blackdog");
  EXPECT_EQ(sprite(second), "img/res/gk/1019/dog");
  EXPECT_TRUE(markShown(first));
  EXPECT_FALSE(markShown(second));
  EXPECT_FALSE(shown("field:GK1019.txt_black"));
}

TEST_F(DropLevelTest, Level1023CheeseAtTheHoleBringsTheMouseOutThenPosts) {
  load(1023);
  vm::Vec2 hole = at("field:GK1023.btn_zt");
  EXPECT_FALSE(shown("field:GK1023.img_haozi"));
  // The box reaches 120 above the hole but only 70 below it.
  for (vm::Vec2 off : {vm::Vec2{0, -70}, {0, 120}, {150, 0}, {-150, 0}}) {
    // Each offset lies exactly on one edge of the box, and the edges are excluded. A refused piece
    // stays visible, so the same one can be dropped again.
    dropAt("field:GK1023.btn_gt", hole + off);
    EXPECT_TRUE(shown("field:GK1023.btn_gt")) << off.x << ", " << off.y;
  }
  // One unit inside the right and upper edges at once is accepted.
  dropAt("field:GK1023.btn_gt", hole + vm::Vec2{149, 119});
  EXPECT_FALSE(shown("field:GK1023.btn_gt"));
  EXPECT_TRUE(markShown("field:GK1023.btn_zt", "Image"));
  EXPECT_TRUE(markShown("field:GK1023.btn_zt", "Image2"));
  EXPECT_EQ(sprite("field:GK1023.btn_zt"), "img/res/gk/1023/zt");
  EXPECT_EQ(sprite("field:GK1023.btn_mao"), "img/res/gk/1023/mao");
  EXPECT_TRUE(shown("field:GK1023.img_haozi"));
  EXPECT_EQ(successes(), 0) << "posted when the mouse has arrived";
  // The success waits for the mouse's move to end, and 0.35 s is enough for that; the position
  // checks below confirm that it has arrived.
  actor.wait(0.35f);
  EXPECT_EQ(successes(), 1);
  EXPECT_NEAR(at("field:GK1023.img_haozi").x, -18, 0.01f);
  EXPECT_NEAR(at("field:GK1023.img_haozi").y, 8, 0.01f);
}

TEST_F(DropLevelTest, Level1024DiamondMustSitStrictlyAboveTheRing) {
  load(1024);
  vm::Vec2 ring = at("field:GK1024.btn_qq");
  // The misses are level with the ring, below it, at the upper limit of 120 and at both side
  // limits of 50. Dropping the diamond right on the ring therefore fails too.
  for (vm::Vec2 off : {vm::Vec2{0, 0}, {0, -10}, {0, 120}, {50, 60}, {-50, 60}}) {
    dropAt("field:GK1024.btn_zs", ring + off);
    EXPECT_EQ(successes(), 0) << off.x << ", " << off.y;
  }
  EXPECT_FALSE(shown("field:GK1024.img_xin"));
  // Half a unit above the ring and 49 to the side is just inside the range.
  dropAt("field:GK1024.btn_zs", ring + vm::Vec2{-49, 0.5f});
  EXPECT_EQ(successes(), 1) << "posted at once";
  EXPECT_FALSE(shown("field:GK1024.btn_zs"));
  EXPECT_TRUE(markShown("field:GK1024.btn_qq", "Image"));
  EXPECT_TRUE(markShown("field:GK1024.btn_qq", "Image2"));
  EXPECT_FALSE(markShown("field:GK1024.img_boy"));
  EXPECT_EQ(sprite("field:GK1024.img_boy"), "img/res/gk/1024/kx1");
  EXPECT_EQ(sprite("field:GK1024.img_girl"), "img/res/gk/1024/kx2");
  // Read straight after the release, before a frame can grow the heart. The success does not wait
  // for this animation, unlike the mouse in level 1023.
  EXPECT_LT(node("field:GK1024.img_xin")->localScale().x, 0.2f) << "the heart starts small";
  actor.wait(0.55f);
  EXPECT_FLOAT_EQ(node("field:GK1024.img_xin")->localScale().x, 1);
}

TEST_F(DropLevelTest, Level1034SunMustGoMoreThan120BelowTheKitten) {
  load(1034);
  float cat = at("field:GK1034.img_cat").y;
  EXPECT_FALSE(shown("field:GK1034.img_cuo"));
  // Exactly 120 below fails and 121 passes. The two drops are on opposite sides, which shows that
  // x plays no part.
  dropAt("@img_sun", {-300, cat - 120});
  EXPECT_EQ(successes(), 0);
  dropAt("@img_sun", {300, cat - 121});
  EXPECT_EQ(successes(), 1) << "x does not matter";
  EXPECT_TRUE(shown("field:GK1034.img_cuo"));
}

struct EggCase {
  const char* name;
  const char* egg;
  vm::Vec2 fromRegion;  // anchored offset from the region's centre
  bool solves;
};

// Without this the test library prints a case's raw bytes in its messages. It is found through the
// type's namespace, so it must stay in the same one as EggCase.
void PrintTo(const EggCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second test base
// beside the one from DropLevelTest.
class Level1042Test : public DropLevelTest, public testing::WithParamInterface<EggCase> {};

TEST_P(Level1042Test, OnlyTheRealEggLeavingLeftOrUpCounts) {
  const EggCase& c = GetParam();
  load(1042);
  vm::Vec2 region = at("field:GK1042.img_gz");
  // Half-extents add up to the clearing distance: 130 + 190 = 320 to the left and 60 + 120 = 180
  // upwards. At -320 the egg still touches and fails, at -320.5 it is out and passes.
  dropAt(std::string("field:GK1042.") + c.egg, region + c.fromRegion);
  EXPECT_EQ(successes(), c.solves ? 1 : 0);
  EXPECT_EQ(shown("field:GK1042.img_cuo"), c.solves);
  // Checked on the real egg even when a snowball was moved, so a snowball's exit must leave the
  // egg's picture alone.
  EXPECT_EQ(sprite("field:GK1042.img_dan1"),
            c.solves ? "img/res/gk/1042/dan2" : "img/res/gk/1042/dan1");
}

// The egg's half-extents are 130 x 60 and the region's 190 x 120 in the exit test.
INSTANTIATE_TEST_SUITE_P(Exits, Level1042Test,
                         testing::Values(EggCase{"LeftJustClear", "img_dan1", {-320.5f, 0}, true},
                                         EggCase{"LeftTouching", "img_dan1", {-320, 0}, false},
                                         EggCase{"UpJustClear", "img_dan1", {0, 180.5f}, true},
                                         EggCase{"UpTouching", "img_dan1", {0, 180}, false},
                                         EggCase{"UpAndLeft", "img_dan1", {-400, 300}, true},
                                         EggCase{"RightWhollyOut", "img_dan1", {500, 0}, false},
                                         EggCase{"DownWhollyOut", "img_dan1", {0, -400}, false},
                                         EggCase{"RightAndDown", "img_dan1", {500, -400}, false},
                                         EggCase{"SnowballLeft", "img_dan2", {-400, 0}, false},
                                         EggCase{"SnowballUp", "img_dan3", {0, 300}, false}),
                         [](const testing::TestParamInfo<EggCase>& info) {
                           // The name becomes part of the test's name, so each must be unique and
                           // use only letters, digits and underscores.
                           return info.param.name;
                         });

TEST_F(DropLevelTest, Level1047ExitIsRightOf250BetweenMinus35And46) {
  // Three points lie exactly on a limit of the exit and the last is its mirror image on the left.
  // They share one load, so a miss must leave the level unsolved.
  const vm::Vec2 misses[] = {{250, 0}, {300, -35}, {300, 46}, {-300, 0}};
  load(1047);
  for (vm::Vec2 p : misses) {
    dropAt("@img_shu", p);
    EXPECT_EQ(successes(), 0) << p.x << ", " << p.y;
  }
  EXPECT_FALSE(shown("field:GK1047.img_cuo"));
  dropAt("@img_shu", {250.5f, 45.5f});
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown("field:GK1047.img_cuo"));
}

TEST_F(DropLevelTest, Level1049FirstDragStepGrowsTheNeckOnce) {
  load(1049);
  EXPECT_FALSE(shown("field:GK1049.img_bozi"));
  vm::Vec2 head = actor.point("@img_tou");
  actor.press(head);
  // The success comes during the drag, before the release, and the head jumps to a fixed place
  // instead of following the finger 30 up.
  actor.move(head + vm::Vec2{0, 30});
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown("field:GK1049.img_bozi"));
  EXPECT_TRUE(shown("field:GK1049.img_cuo"));
  EXPECT_EQ(at("@img_tou"), (vm::Vec2{19, 0}));
  // Later steps, in this drag and the next, leave the head where it is and post nothing.
  actor.move(head + vm::Vec2{-200, -100});
  actor.release();
  actor.drag("@img_tou", screenAt({-300, -300}));
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(at("@img_tou"), (vm::Vec2{19, 0}));
}

TEST_F(DropLevelTest, Level1056TwoShakesOfOneBottleSolveOneOfEachDoesNot) {
  load(1056);
  // What a bottle's frame player shows: the picture of its child "res".
  auto frame = [&](int bottle) {
    // The frames belong to the node pzi1 or pzi2, not to the button of the same number. A missing
    // child gives an empty path, which fails the comparison.
    vm::Node* res = node("field:GK1056.pzi" + std::to_string(bottle))->find("res");
    return res ? res->getComponent<vm::Image>()->sprite.path() : "";
  };
  EXPECT_EQ(frame(1), "img/res/gk/1056/pz0");
  EXPECT_EQ(frame(2), "img/res/gk/1056/pz0");
  // Shakes are counted per bottle: two in total, one on each, are not enough.
  actor.tap("field:GK1056.btn_pzi1");
  actor.tap("field:GK1056.btn_pzi2");
  EXPECT_EQ(successes(), 0);
  EXPECT_EQ(frame(1), "img/res/gk/1056/pz1");
  EXPECT_EQ(frame(2), "img/res/gk/1056/pz1");
  // Dragging the opener onto a bottle does nothing.
  actor.drag("@img_kai", "field:GK1056.btn_pzi1");
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(shown("field:GK1056.img_cuo"));

  // The opener now lies on the bottle's middle: shake it lower down.
  vm::Vec2 below = actor.pointIn("field:GK1056.btn_pzi1", {0.5f, 0.25f});
  // This is the first bottle's second shake, after the one at the start; the drag between them did
  // not count.
  actor.tap(below);
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(frame(1), "img/res/gk/1056/pz2");
  EXPECT_TRUE(shown("field:GK1056.img_cuo"));
  actor.tap(below);
  EXPECT_EQ(successes(), 1) << "a third shake does nothing";
  EXPECT_EQ(frame(1), "img/res/gk/1056/pz2");
}

// The level screen is not here: a stand-in host on the level area lends a stand-in icon the
// way the level screen lends the top bar's.
class StandInHost : public vm::Component, public LevelHost {
 public:
  // Null stands for a screen without a top bar; lending then returns null and records no borrower.
  vm::Image* icon = nullptr;
  vm::Image* lendTopBarGold(LevelScript& level) override {
    if (!icon) return nullptr;
    icon->setEnabled(false);
    borrower = &level;
    return icon;
  }
  void giveBackTopBarGold(LevelScript& level) override {
    // Only the level that borrowed can give the icon back. With nothing lent the borrower is null
    // and matches no level, so a second return does nothing and a null icon is not touched.
    if (borrower != &level) return;
    borrower = nullptr;
    icon->setEnabled(true);
  }
  // Compared by address only and never dereferenced, so it keeps no level alive.
  LevelScript* borrower = nullptr;
};

class Level1036Test : public DropLevelTest {
 protected:
  void SetUp() override {
    // The base comes first because stage_ is used below. Each test calls load itself, after the
    // host is in place, since the level borrows the icon while it loads.
    DropLevelTest::SetUp();
    auto icon = vm::Node::create("goldIcon", true);
    icon->setSizeDelta({76, 76});
    // Both anchors pin the icon to the canvas's top-left corner, so {60, -60} is 60 to the right
    // and 60 down.
    icon->setAnchors({0, 1}, {0, 1});
    icon->setAnchoredPosition({60, -60});
    icon->setParent(vm::Engine::instance().canvas());
    image = icon->addComponent<vm::Image>();
    host = stage_->area()->addComponent<StandInHost>();
    host->icon = image;
  }
  vm::Image* image = nullptr;
  StandInHost* host = nullptr;
};

TEST_F(Level1036Test, CoinTakesTheIconsPlaceUntilItIsInTheBowl) {
  load(1036);
  vm::Node* coin = node("field:GK1036.img_gold");
  // World positions are compared because coin and icon have different parents, so their anchored
  // positions would not match.
  EXPECT_EQ(coin->worldPosition(), image->node()->worldPosition());
  EXPECT_FALSE(image->enabled()) << "the icon is hidden while its coin is in the level";
  EXPECT_FALSE(shown("field:GK1036.img_cuo"));

  vm::Vec2 bowl = at("field:GK1036.img_wan");
  // A release 55 beside the bowl is a miss and must leave the icon on loan.
  dropAt("field:GK1036.img_gold", bowl + vm::Vec2{55, 0});
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(image->enabled());
  actor.drag("field:GK1036.img_gold", "field:GK1036.img_wan");
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown("field:GK1036.img_cuo"));
  EXPECT_TRUE(image->enabled()) << "solved: the icon is back";
}

TEST_F(Level1036Test, LeavingTheLevelUnsolvedGivesTheIconBack) {
  load(1036);
  ASSERT_FALSE(image->enabled());
  // Climbs from the coin to the node that carries the script, because destroying the coin alone
  // would not end the level.
  vm::Node* level = node("field:GK1036.img_gold");
  while (level && !level->getComponent<GK1036>()) level = level->parent();
  ASSERT_NE(level, nullptr);
  vm::Node::destroy(level);  // what the level screen does on the home button
  // The level's nodes must not be used from here on. The icon hangs from the canvas, outside the
  // level, so it can still be read.
  actor.frames(1);
  EXPECT_TRUE(image->enabled()) << "the top bar must not be left without its coin";
}

TEST_F(Level1036Test, WithoutATopBarTheCoinStaysInTheLevel) {
  // Must be cleared before load, when the level asks for the icon. The image itself stays on the
  // canvas, so the last check can show that nothing disabled it.
  host->icon = nullptr;
  load(1036);
  actor.drag("field:GK1036.img_gold", "field:GK1036.img_wan");
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(image->enabled()) << "an icon the level never knew is left alone";
}

}  // namespace
}  // namespace leveltest
