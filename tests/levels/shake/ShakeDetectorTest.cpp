// The shake test at its edges: readings one a frame, and the frames that count as a shake.
#include <gtest/gtest.h>

#include <vector>

#include "levels/input/ShakeDetector.h"

namespace {

// `readings` must not be empty, because the test looks at its last element.
struct DetectorCase {
  const char* name;
  float threshold;
  std::vector<float> readings;  // y, one a frame
  std::vector<int> shakes;      // the frames that are shakes
};

// Repeated adding may miss `to` by rounding, which changes no result: each rise is about 0.1,
// though the whole turn adds up to about 2.
std::vector<float> steadyTurn(float from, float to, float step) {
  std::vector<float> out;
  for (float y = from; y <= to; y += step) out.push_back(y);
  return out;
}

// A leading -1 is a drop from the initial 0, so it cannot count itself. From there -0.21 is a rise
// of 0.79 and -0.19 one of 0.81, either side of 0.8.
const std::vector<DetectorCase> kCases = {
    {"upright and still", 0.8f, {-1, -1, -1, -1}, {}},
    {"a rise just under the threshold", 0.8f, {-1, -0.21f}, {}},
    {"a rise of exactly the threshold", 0.8f, {0, 0.8f}, {}},
    {"a rise just over the threshold", 0.8f, {-1, -0.19f}, {1}},
    {"a big drop", 0.8f, {-1, 0.5f, -3}, {1}},
    {"a drop alone", 0.8f, {-1, -4}, {}},
    {"a phone turned over slowly", 0.8f, steadyTurn(-1, 1, 0.1f), {}},
    {"a jolt held for frames counts on its first frame", 0.8f, {-1, 2, 2, 2, -1}, {1}},
    {"two jolts are two shakes", 0.8f, {-1, 2, -1, 2}, {1, 3}},
    {"the first reading is compared with 0", 0.8f, {0.9f}, {0}},
    {"a gentle rise under the low threshold", 0.3f, {-1, -0.71f}, {}},
    {"a gentle rise over the low threshold", 0.3f, {-1, -0.69f}, {1}},
};

TEST(ShakeDetector, CountsOnlyARiseAboveTheThresholdBetweenTwoFrames) {
  for (const DetectorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new detector for each case, so no reading carries over from the case before.
    ShakeDetector detector(c.threshold);
    std::vector<int> shakes;
    for (int frame = 0; frame < static_cast<int>(c.readings.size()); ++frame)
      if (detector.feed(c.readings[frame])) shakes.push_back(frame);
    EXPECT_EQ(shakes, c.shakes);
    EXPECT_EQ(detector.old_y, c.readings.back()) << "the last reading is kept";
  }
}

// The change is signed and kept even when it is no shake: -1 - 0 gives -1, then -0.25 - (-1) gives
// 0.75, under the default 0.8.
TEST(ShakeDetector, KeepsTheChangeSinceThePreviousFrame) {
  ShakeDetector detector;
  EXPECT_EQ(detector.distance, 0.8f);
  detector.feed(-1);
  EXPECT_FLOAT_EQ(detector.currentDistance, -1);
  detector.feed(-0.25f);
  EXPECT_FLOAT_EQ(detector.currentDistance, 0.75f);
}

}  // namespace
