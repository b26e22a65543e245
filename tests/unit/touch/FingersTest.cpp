/*
 * Plays finger downs and ups into vm::Fingers and checks the number of fingers held, along with
 * the override that is -1 while none is down.
 */
#include <gtest/gtest.h>

#include "engine/src/Fingers.h"

namespace {

// The browser's touch events as they come, with the count a level reads after each.
TEST(Fingers, CountFollowsDownsAndUpsAndStrayEventsChangeNothing) {
  vm::Fingers f;
  EXPECT_EQ(f.touchCountOverride(), -1) << "no finger: the mouse decides";
  struct Step {
    const char* what;
    bool down;
    int64_t id;
    int count;
  };
  // Distinct ids count, not events: the second down of 7 leaves two fingers, 7 and 3, and one up
  // is enough to lift it.
  const Step steps[] = {
      {"first finger", true, 7, 1},   {"second finger", true, 3, 2},
      {"repeated down", true, 7, 2},  {"up of a finger never seen", false, 99, 2},
      {"first lifts", false, 7, 1},   {"first lifts again", false, 7, 1},
      {"a third comes", true, 11, 2}, {"the second lifts", false, 3, 1},
      {"last lifts", false, 11, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.down ? f.down(s.id) : f.up(s.id);
    EXPECT_EQ(f.count(), s.count);
    EXPECT_EQ(f.touchCountOverride(), s.count == 0 ? -1 : s.count);
  }
  f.down(1);
  f.down(2);
  f.clear();
  EXPECT_EQ(f.touchCountOverride(), -1) << "a hidden page lifts every finger";
}

}  // namespace
