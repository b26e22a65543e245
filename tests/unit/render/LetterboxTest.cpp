// Fitting the game frame into a window and mapping the mouse onto it.
#include <gtest/gtest.h>

#include "engine/backend/sdl/Letterbox.h"

namespace vmtest {
namespace {

struct FitCase {
  int ow, oh;
  vm::Letterbox expect;
};

TEST(Letterbox, FitsTheAspectCentred) {
  const FitCase cases[] = {
      {750, 1334, {0, 0, 750, 1334}},     // exact
      {1000, 1334, {125, 0, 750, 1334}},  // too wide: bars left and right
      {750, 1500, {0, 83, 750, 1334}},    // too tall: bars above and below
      {375, 667, {0, 0, 375, 667}},       // half size
      {1920, 1080, {656, 0, 607, 1080}},  // a landscape desktop
  };
  for (const auto& c : cases)
    EXPECT_EQ(vm::fitFrame(c.ow, c.oh, 750, 1334), c.expect) << c.ow << "x" << c.oh;
  EXPECT_EQ(vm::fitFrame(0, 100, 750, 1334), vm::Letterbox{});
}

TEST(Letterbox, MapsWindowPixelsToFramePixelsWithYUp) {
  vm::Letterbox box{125, 0, 750, 1334};
  vm::Vec2 window{1000, 1334};
  // The window's top-left pixel of the frame is the frame's top-left, y counted from the bottom.
  EXPECT_EQ(vm::windowToFrame({125, 0}, window, window, box), (vm::Vec2{0.5f, 1333.5f}));
  EXPECT_EQ(vm::windowToFrame({874, 1333}, window, window, box), (vm::Vec2{749.5f, 0.5f}));
  EXPECT_LT(vm::windowToFrame({10, 600}, window, window, box).x, 0)
      << "on the bar, left of the frame";

  // High-DPI: the window reports points, the frame is in pixels (twice as many).
  vm::Letterbox hidpi{0, 0, 750, 1334};
  EXPECT_EQ(vm::windowToFrame({100, 0}, {375, 667}, {750, 1334}, hidpi), (vm::Vec2{201, 1333}));
}

}  // namespace
}  // namespace vmtest
