// Level 1018: the shovel digs the mound away; the bone given to the dog's mouth solves, dug
// out or not.
#include <ostream>
#include <string>

#include "levels/multidrag/MultidragFixture.h"

namespace leveltest {
namespace {

// Plays level 1018 through the fixture and reads the outcome from visibility, sprites, the mark
// and the success count. The tests load the scene, then release a piece at an offset from its
// target, so the edges of the target box are probed to half a unit. The mouth cases each get a
// newly loaded scene and a single drop, while some of the plain tests chain several drops on one
// scene and so depend on their order.
const std::string kBone = "field:GK1018.btn_gu";
const std::string kShovel = "field:GK1018.btn_chan";
const std::string kMound = "field:GK1018.img_bao";
const std::string kDog = "field:GK1018.img_gou";

class Level1018Test : public MultidragFixture {};

// The cases pin the mouth to 0 < x < 90 and -50 < y < 50 from the dog's centre: 0.5 to the right
// counts, 0 and 90 do not.
struct MouthCase {
  const char* name;
  vm::Vec2 offset;  // from the dog's centre
  bool eats;
};
void PrintTo(const MouthCase& c, std::ostream* os) { *os << c.name; }

class Level1018MouthTest : public Level1018Test, public testing::WithParamInterface<MouthCase> {};

TEST_P(Level1018MouthTest, BoneCountsOnlyStrictlyRightOfTheDogsCentre) {
  const MouthCase& c = GetParam();
  load(1018);
  dropAt(kBone, at(kDog) + c.offset);
  EXPECT_EQ(successes(), c.eats ? 1 : 0);
  EXPECT_EQ(shown(kBone), !c.eats);
  EXPECT_EQ(markShown(kDog), c.eats);
  EXPECT_EQ(sprite(kDog), c.eats ? "img/res/gk/1018/goukx" : "img/res/gk/1018/gou");
}

INSTANTIATE_TEST_SUITE_P(Drops, Level1018MouthTest,
                         testing::Values(MouthCase{"OnTheCentre", {0, 0}, false},
                                         MouthCase{"JustRightOfCentre", {0.5f, 0}, true},
                                         MouthCase{"FarCornerInside", {89.5f, 49.5f}, true},
                                         MouthCase{"LowCornerInside", {45, -49.5f}, true},
                                         MouthCase{"Exactly90Right", {90, 0}, false},
                                         MouthCase{"Exactly50Up", {45, 50}, false},
                                         MouthCase{"Exactly50Down", {45, -50}, false},
                                         MouthCase{"AtTheTail", {-45, 0}, false}),
                         [](const testing::TestParamInfo<MouthCase>& info) {
                           return info.param.name;
                         });

TEST_F(Level1018Test, BoneFirstSolvesAndTakesTheMoundAndShovelAway) {
  load(1018);
  EXPECT_FALSE(markShown(kDog)) << "no bone in the mouth at the start";
  actor.drag(kBone, actor.pointIn(kDog, {0.75f, 0.5f}), 0.4f);
  EXPECT_EQ(successes(), 1);
  EXPECT_FALSE(shown(kMound));
  EXPECT_FALSE(shown(kShovel));
  EXPECT_FALSE(shown(kBone));
}

TEST_F(Level1018Test, ShovelDigsTheMoundStrictlyWithin90By50AndDoesNotSolve) {
  load(1018);
  vm::Vec2 mound = at(kMound);
  // All four drops use one loaded scene, so a refused drop must leave the shovel usable for the
  // next one. Each offset lies exactly on an edge, where a strict comparison refuses it.
  for (vm::Vec2 off : {vm::Vec2{90, 0}, {-90, 0}, {0, 50}, {0, -50}}) {
    dropAt(kShovel, mound + off);
    EXPECT_TRUE(shown(kMound)) << off.x << ", " << off.y;
  }
  dropAt(kShovel, mound + vm::Vec2{89.5f, -49.5f});
  EXPECT_FALSE(shown(kMound));
  EXPECT_FALSE(shown(kShovel));
  EXPECT_EQ(successes(), 0) << "digging is not the goal";
  // 60 lies between 0 and 90, so this is inside the mouth, and the bone still solves with the
  // mound already gone.
  dropAt(kBone, at(kDog) + vm::Vec2{60, 0});
  EXPECT_EQ(successes(), 1);
}

TEST_F(Level1018Test, EachPieceOnlyCountsAtItsOwnTarget) {
  load(1018);
  // The bone would solve at this very offset, so a success here could only mean that the wrong
  // piece was accepted.
  dropAt(kShovel, at(kDog) + vm::Vec2{60, 0});
  dropAt(kBone, at(kMound));
  EXPECT_EQ(successes(), 0);
  EXPECT_TRUE(shown(kMound));
  EXPECT_TRUE(shown(kShovel));
}

}  // namespace
}  // namespace leveltest
