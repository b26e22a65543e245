// Which part of a picture a quad shows: only a picture drawn as a plain copy and longer than
// the screen is cut, and only along its long side.
#include <gtest/gtest.h>

#include "engine/src/render/PictureSize.h"

namespace {

struct PartCase {
  const char* what;
  float x, y, w, h;  // the quad, y-up screen pixels of a 750 x 1334 screen
  vm::Rect uv;
  int picW, picH;
  bool cut;
  vm::PicturePart part;
};

TEST(PictureSize, OnlyTheShownPartOfAPictureLongerThanTheScreenIsMade) {
  const vm::Rect all{0, 0, 1, 1};
  const PartCase cases[] = {
      {"a tall background on the bottom edge",
       0,
       0,
       750,
       1624,
       all,
       750,
       1624,
       true,
       {0, 290, 750, 1334}},
      {"centred", 0, -145, 750, 1624, all, 750, 1624, true, {0, 145, 750, 1334}},
      {"on the top edge", 0, -290, 750, 1624, all, 750, 1624, true, {0, 0, 750, 1334}},
      {"wider than the screen", -100, 0, 950, 400, all, 950, 400, true, {100, 0, 750, 400}},
      {"a half pixel off: rounded as drawn",
       0.4f,
       -0.4f,
       750,
       1624,
       all,
       750,
       1624,
       true,
       {0, 290, 750, 1334}},
      {"all of it shows", 0, 0, 750, 1334, all, 750, 1334, false, {}},
      {"shorter than the screen, partly off it", 0, -100, 300, 300, all, 300, 300, false, {}},
      {"drawn at another size (a scaled copy)", 0, 0, 750, 1624, all, 750, 1625, false, {}},
      {"a part of the picture (a fill)", 0, 0, 750, 1624, {0, 0, 1, 0.5f}, 750, 3248, false, {}},
      {"mirrored", 0, 0, 750, 1624, {1, 0, -1, 1}, 750, 1624, false, {}},
      {"wholly off the screen", 0, 1400, 750, 1624, all, 750, 1624, false, {}},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const vm::Vec2 corners[4] = {
        {c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}};
    vm::PicturePart part;
    EXPECT_EQ(vm::shownPart(corners, c.uv, c.picW, c.picH, {750, 1334}, part), c.cut);
    if (c.cut) {
      EXPECT_EQ(part, c.part);
    }
  }
  // Turned a quarter: not a plain copy.
  const vm::Vec2 turned[4] = {{750, 0}, {750, 1624}, {-874, 1624}, {-874, 0}};
  vm::PicturePart part;
  EXPECT_FALSE(vm::shownPart(turned, all, 1624, 750, {750, 1334}, part));
}

}  // namespace
