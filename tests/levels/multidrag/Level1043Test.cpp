// Level 1043: ice and salt both go into the bowl (inclusive box x [-100, +100], y [-100, +60]),
// in either order; each plays its effect and sinks its picture into the soup.
#include <ostream>
#include <string>

#include "levels/multidrag/GK1043.h"
#include "levels/multidrag/MultidragFixture.h"

namespace leveltest {
namespace {

// Checks level 1043 from two sides: where the bowl accepts a piece, and what happens once it has.
// The box cases release the ice once per loaded scene and read its picture, while the order cases
// drag both pieces in and follow the bubble, the face and the success count. Accepted pieces are
// hidden at once, but their effects go on in time, so the salt test has to wait between its
// checks.
const std::string kIce = "field:GK1043.img_bing";
const std::string kSalt = "field:GK1043.img_yan";
const std::string kBowl = "field:GK1043.img_wan";
const std::string kRole = "field:GK1043.img_role";
const std::string kBubble = "field:GK1043.img_q";

class Level1043Test : public MultidragFixture {};

// The box is not symmetric: it reaches 100 to the left, right and down, but only 60 up. The edges
// belong to it, so 60 goes in and 60.5 does not.
struct BowlCase {
  const char* name;
  vm::Vec2 offset;  // from the bowl
  bool goesIn;
};
void PrintTo(const BowlCase& c, std::ostream* os) { *os << c.name; }

class Level1043BowlTest : public Level1043Test, public testing::WithParamInterface<BowlCase> {};

TEST_P(Level1043BowlTest, IceGoesInWithinTheInclusiveBox) {
  const BowlCase& c = GetParam();
  load(1043);
  dropAt(kIce, at(kBowl) + c.offset);
  EXPECT_EQ(shown(kIce), !c.goesIn);
  // The water effect is expected to be visible for a hit and a miss alike, so it says nothing
  // about the drop. The sinking ice picture is what tells them apart.
  EXPECT_EQ(shown("field:GK1043.effect_shui"), true);
  EXPECT_EQ(shown("field:GK1043.img_shui"), c.goesIn) << "the ice cube sinks only when it went in";
  EXPECT_EQ(successes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, Level1043BowlTest,
    testing::Values(BowlCase{"Centre", {0, 0}, true}, BowlCase{"RightEdge", {100, 0}, true},
                    BowlCase{"PastRight", {100.5f, 0}, false},
                    BowlCase{"LeftEdge", {-100, 0}, true},
                    BowlCase{"PastLeft", {-100.5f, 0}, false}, BowlCase{"TopEdge", {0, 60}, true},
                    BowlCase{"AboveTop", {0, 60.5f}, false},
                    BowlCase{"BottomCorner", {-100, -100}, true},
                    BowlCase{"BelowBottom", {0, -100.5f}, false}),
    [](const testing::TestParamInfo<BowlCase>& info) { return info.param.name; });

class Level1043OrderTest : public Level1043Test, public testing::WithParamInterface<bool> {};

TEST_P(Level1043OrderTest, BothPiecesAreNeededInEitherOrder) {
  bool iceFirst = GetParam();
  load(1043);
  // The parameter only swaps the roles, so one body proves both orders: the first piece alone
  // leaves the count at 0 and the bubble up, the second brings the success.
  const std::string& first = iceFirst ? kIce : kSalt;
  const std::string& second = iceFirst ? kSalt : kIce;
  actor.drag(first, kBowl, 0.3f);
  EXPECT_FALSE(shown(first));
  EXPECT_EQ(successes(), 0);
  EXPECT_TRUE(shown(kBubble));
  EXPECT_EQ(sprite(kRole), "img/res/gk/1043/role");
  actor.wait(0.6f);
  actor.drag(second, kBowl, 0.3f);
  EXPECT_EQ(successes(), 1);
  EXPECT_FALSE(shown(kBubble));
  EXPECT_FALSE(shown("field:GK1043.img_cuo"));
  EXPECT_EQ(sprite(kRole), "img/res/gk/1043/kx");
}

INSTANTIATE_TEST_SUITE_P(Orders, Level1043OrderTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "IceFirst" : "SaltFirst";
                         });

TEST_F(Level1043Test, ADroppedPieceIsGoneSoItCannotCountTwice) {
  load(1043);
  actor.drag(kIce, kBowl, 0.3f);
  // The finger goes where the ice went in: there is nothing left to pick up.
  actor.drag(actor.point(kBowl), actor.point(kBowl) + vm::Vec2{0, 5}, 0.3f);
  // The ice has already counted as one of the two pieces needed, so if either of these drags
  // counted it again the level would be solved without salt.
  actor.drag(actor.point(kBowl), actor.point(kBowl) + vm::Vec2{5, 0}, 0.3f);
  EXPECT_EQ(successes(), 0);
}

TEST_F(Level1043Test, SaltPlaysItsEffectOnceAndSinksItsGrainsIntoTheSoup) {
  load(1043);
  EXPECT_FALSE(shown("field:GK1043.effect_yan"));
  EXPECT_FALSE(shown("field:GK1043.img_yan2"));
  actor.drag(kSalt, kBowl, 0.3f);
  EXPECT_TRUE(shown("field:GK1043.effect_yan"));
  EXPECT_TRUE(shown("field:GK1043.img_yan2"));
  // The extra 0.05 s carries the clock just past the end of the sinking, so the check does not
  // fall on the moment the grains are hidden.
  actor.wait(GK1043::kSinkSeconds + 0.05f);
  EXPECT_FALSE(shown("field:GK1043.img_yan2")) << "the grains are gone once they reach the soup";
  // The position can still be read after the grains are hidden, which proves they travelled the
  // whole way and did not just vanish.
  EXPECT_EQ(at("field:GK1043.img_yan2"), GK1043::kSinkTo);
  actor.wait(1.5f);
  EXPECT_FALSE(shown("field:GK1043.effect_yan")) << "the effect hides itself after one pass";
  EXPECT_EQ(successes(), 0);
}

}  // namespace
}  // namespace leveltest
