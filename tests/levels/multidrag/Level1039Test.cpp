// Level 1039: six toys start where the level puts them; each snaps into its own place within
// [-40, +40] with a pop and stays there; the fifth one put away solves.
#include <ostream>
#include <string>
#include <vector>

#include "levels/multidrag/GK1039.h"
#include "levels/multidrag/MultidragFixture.h"
#include "velmora/Image.h"

namespace leveltest {
namespace {

const char* const kToys[] = {"qiu", "ya", "che", "xiong", "mu", "gu"};

std::string piece(int j) { return "field:GK1039.imgAry[" + std::to_string(j) + "]"; }
std::string place(int j) { return std::string("@place_") + kToys[j]; }

class Level1039Test : public MultidragFixture {
 protected:
  // A toy's place, where the level found it in the template (its picture marks it).
  vm::Vec2 home(int j) { return at(place(j)); }
};

TEST_F(Level1039Test, ToysStartWhereTheLevelPutsThem) {
  load(1039);
  for (int j = 0; j < 6; ++j) {
    vm::Vec2 start{GK1039::kOldPos[2 * j], GK1039::kOldPos[2 * j + 1]};
    EXPECT_EQ(at(piece(j)), start) << kToys[j];
  }
  EXPECT_FALSE(shown("field:GK1039.img_cuo"));
}

struct SnapCase {
  const char* name;
  int toy;
  vm::Vec2 offset;  // from its home
  bool snaps;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class Level1039SnapTest : public Level1039Test, public testing::WithParamInterface<SnapCase> {};

TEST_P(Level1039SnapTest, ToySnapsHomeWithinInclusive40) {
  const SnapCase& c = GetParam();
  load(1039);
  vm::Vec2 dropped = home(c.toy) + c.offset;
  dropAt(piece(c.toy), dropped);
  EXPECT_EQ(at(piece(c.toy)), c.snaps ? home(c.toy) : dropped);
  EXPECT_EQ(node(piece(c.toy))->getComponent<vm::Image>()->raycastTarget, !c.snaps);
  EXPECT_EQ(successes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, Level1039SnapTest,
                         testing::Values(SnapCase{"OnItsPlace", 0, {0, 0}, true},
                                         SnapCase{"Exactly40UpRight", 1, {40, 40}, true},
                                         SnapCase{"Exactly40DownLeft", 2, {-40, -40}, true},
                                         SnapCase{"Exactly40Right", 3, {40, 0}, true},
                                         SnapCase{"Past40Right", 3, {40.5f, 0}, false},
                                         SnapCase{"Past40Left", 4, {-40.5f, 0}, false},
                                         SnapCase{"Past40Up", 5, {0, 40.5f}, false},
                                         SnapCase{"Past40Down", 0, {0, -40.5f}, false}),
                         [](const testing::TestParamInfo<SnapCase>& info) {
                           return info.param.name;
                         });

TEST_F(Level1039Test, AToyOnAnotherToysPlaceDoesNotSnap) {
  load(1039);
  dropAt(piece(0), home(1));
  EXPECT_EQ(at(piece(0)), home(1));
  EXPECT_TRUE(node(piece(0))->getComponent<vm::Image>()->raycastTarget);
}

TEST_F(Level1039Test, ASnappedToyPopsAndSettlesAMissedOneDoesNot) {
  load(1039);
  dropAt(piece(1), home(1) + vm::Vec2{60, 0});
  EXPECT_FLOAT_EQ(node(piece(1))->localScale().x, 1);
  dropAt(piece(0), home(0) + vm::Vec2{20, -10});
  float popped = node(piece(0))->localScale().x;
  EXPECT_GT(popped, 1.1f) << "the landing shows";
  actor.wait(GK1039::kLandSeconds + 0.1f);
  EXPECT_FLOAT_EQ(node(piece(0))->localScale().x, 1);
  EXPECT_FLOAT_EQ(node(piece(0))->localScale().y, 1);
}

TEST_F(Level1039Test, APlacedToyCannotBePickedUpAgain) {
  load(1039);
  actor.drag(piece(3), place(3), 0.3f);
  ASSERT_EQ(at(piece(3)), home(3));
  actor.drag(actor.point(piece(3)), actor.point(piece(3)) + vm::Vec2{0, -200}, 0.3f);
  EXPECT_EQ(at(piece(3)), home(3));
}

TEST_F(Level1039Test, TheFifthToyPutAwaySolvesAndTheSixthIsNotNeeded) {
  load(1039);
  // Put away in a shuffled order; the sixth (toy 2) stays on the floor.
  const int order[] = {5, 1, 4, 0, 3};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(successes(), 0) << "after " << k << " toys";
    actor.drag(piece(order[k]), place(order[k]), 0.3f);
  }
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown("field:GK1039.img_cuo"));
  EXPECT_NE(at(piece(2)), home(2));
  // The sixth still snaps in and reports again (the level screen ignores the repeat).
  dropAt(piece(2), home(2));
  EXPECT_EQ(at(piece(2)), home(2));
  EXPECT_EQ(successes(), 2);
}

}  // namespace
}  // namespace leveltest
