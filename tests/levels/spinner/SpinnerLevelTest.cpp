// The ten value-spinner levels, played through real input frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "levels/LevelTool.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Motion.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace leveltest {
namespace {

// Drives the spinner levels from tables: tests load a level through the fixture, tap its arrows
// and submit button, and read back the shown value, the mark, the picture and the success count.
// The fixture's play() must come first, because it stores the level name from which field() builds
// the targets of the other helpers. Tests that loop over levels count on the success count
// starting from zero at each play(). The later tests add motion readings, covers and drags, which
// act beside the spinner.
const std::vector<std::string> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// One row of the family: the level, its submit field, its values and the accepted position.
struct SpinnerCase {
  int id;
  std::string submit;
  std::vector<std::string> values;
  // An index into `values`, not the value itself. With kDigits the two agree, but level 1005
  // starts at "1", so its accepted position 8 shows "9".
  int accepted;
};

const std::vector<SpinnerCase> kLevels = {
    {1003, "btn_tj", {"红", "黑"}, 1},
    {1005, "btn_ok", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 8},
    {1028, "btn_ok", kDigits, 0},
    {1029, "btn_ok", kDigits, 8},
    {1035, "btn_ok", kDigits, 4},
    {1054, "btn_ok", kDigits, 2},
    {1071, "btn_ok", kDigits, 4},
    {1073, "btn_ok", kDigits, 7},
    {1076, "btn_ok", kDigits, 4},
    {1077, "btn_ok", kDigits, 0},
};

class SpinnerLevelTest : public LevelFixture {
 protected:
  void play(int id) {
    level_ = "GK" + std::to_string(id);
    load(id);
  }
  std::string field(const std::string& name) const { return "field:" + level_ + "." + name; }
  std::string shown() { return node(field("txt_da"))->getComponent<vm::Text>()->text; }
  void left() { actor.tap(field("btn_left")); }
  void right() { actor.tap(field("btn_right")); }
  void submit(const std::string& name = "btn_ok") { actor.tap(field(name)); }
  float markAlpha() { return groupAlpha(field("img_cuo")); }
  const std::string& markSprite() {
    return node(field("img_cuo"))->getComponent<vm::Image>()->sprite.path();
  }
  // This hands back a reference, so a test that compares the picture before and after a change
  // first copies it into a std::string.
  const std::string& picture() {
    return node(field("img_pic"))->getComponent<vm::Image>()->sprite.path();
  }

  std::string level_;
};

TEST_F(SpinnerLevelTest, ArrowsWrapAroundBothWays) {
  for (const SpinnerCase& c : kLevels) {
    SCOPED_TRACE(c.id);
    play(c.id);
    EXPECT_EQ(shown(), c.values.front());
    EXPECT_FLOAT_EQ(markAlpha(), 0);
    left();
    EXPECT_EQ(shown(), c.values.back());
    right();
    EXPECT_EQ(shown(), c.values.front());
    // Once round forwards and back again, value by value.
    for (size_t k = 1; k <= c.values.size(); ++k) {
      right();
      EXPECT_EQ(shown(), c.values[k % c.values.size()]);
    }
    // The unsigned k is tested before it is decremented, so with ten values the body sees 9 down
    // to 0 and stops there. The first left() therefore checks the wrap from the front to the back.
    for (size_t k = c.values.size(); k-- > 0;) {
      left();
      EXPECT_EQ(shown(), c.values[k]);
    }
    EXPECT_EQ(successes(), 0);
  }
}

TEST_F(SpinnerLevelTest, OnlyTheAcceptedPositionSolves) {
  for (const SpinnerCase& c : kLevels) {
    if (c.id == 1077) continue;  // needs a shake too; below
    SCOPED_TRACE(c.id);
    play(c.id);
    for (int p = 0; p < static_cast<int>(c.values.size()); ++p) {
      // The accepted position is stepped over without a submit, so the success count stays 0 for
      // the rest of the round. The step is still taken, so p keeps matching the spinner.
      if (p == c.accepted) {
        right();
        continue;
      }
      submit(c.submit);
      EXPECT_EQ(successes(), 0) << "position " << p;
      EXPECT_GT(markAlpha(), 0.95f) << "position " << p;
      EXPECT_EQ(markSprite(), LevelTool::kCross);
      // A wrong submit keeps the position.
      EXPECT_EQ(shown(), c.values[p]);
      right();
    }
    // The round made one right() per value, so the spinner is back at position 0 and the taps
    // below can count from there. The wait outlasts the cross, which has to be gone before the
    // tick is judged.
    actor.wait(1.05f);
    EXPECT_FLOAT_EQ(markAlpha(), 0);
    for (int p = 0; p < c.accepted; ++p) right();
    submit(c.submit);
    EXPECT_EQ(successes(), 1);
    EXPECT_EQ(markSprite(), LevelTool::kTick);
    actor.wait(1.05f);
    EXPECT_FLOAT_EQ(markAlpha(), 1);  // the tick stays
    EXPECT_EQ(shown(), c.values[c.accepted]);
  }
}

TEST_F(SpinnerLevelTest, JudgesThePositionNotTheShownText) {
  play(1054);
  vm::Text* text = node(field("txt_da"))->getComponent<vm::Text>();
  // Writing the text directly leaves the position alone. The submit fails at position 0 although
  // "2" is shown, and succeeds at position 2 although "7" is shown.
  text->text = "2";  // the accepted value, shown at position 0
  submit();
  EXPECT_EQ(successes(), 0);
  right();
  right();
  text->text = "7";
  submit();
  EXPECT_EQ(successes(), 1);
}

TEST_F(SpinnerLevelTest, Level1003SubmitsWithItsOwnButton) {
  play(1003);
  EXPECT_EQ(actor.tryFind(field("btn_ok")), nullptr);
  submit("btn_tj");
  EXPECT_EQ(successes(), 0);
  right();
  EXPECT_EQ(shown(), "黑");
  submit("btn_tj");
  EXPECT_EQ(successes(), 1);
}

// 1029 shows the tofu cut, 1028 the birds flown off: only on the right submit, before the post.
TEST_F(SpinnerLevelTest, SolvedPicturesChangeOnlyOnTheRightSubmit) {
  const struct {
    int level;
    int accepted;
    const char* solved;
  } cases[] = {{1029, 8, "img/res/gk/1029/da"}, {1028, 0, "img/res/gk/1028/flown"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    play(c.level);
    const std::string before = picture();
    EXPECT_NE(before, c.solved);
    std::string pictureAtPost;
    // The listener records the picture at the moment the event arrives, which a check after
    // submit() could not tell from a later change. It captures a local by reference, so it is
    // removed before the loop body ends. If no event came, pictureAtPost would stay empty and the
    // comparison would fail.
    EventBus::Listener watch(this, "test.solved",
                             [&](const EventMsg&) { pictureAtPost = picture(); });
    EventBus::Instance().addListener(GameEvent::Tan_guo, watch);
    for (int p = 0; p < 10; ++p) {
      if (p != c.accepted) {
        submit();
        EXPECT_EQ(picture(), before) << "position " << p;
      }
      right();
    }
    for (int p = 0; p < c.accepted; ++p) right();
    submit();
    EXPECT_EQ(successes(), 1);
    EXPECT_EQ(pictureAtPost, c.solved) << "the picture is up before the level reports";
    EventBus::Instance().removeListener(GameEvent::Tan_guo, watch);
  }
}

// Level 1077: what the phone does, where the spinner stands meanwhile, and where it submits.
struct ShakeCase {
  const char* name;
  int positionWhileMoving;
  // Entries are fed back to back, one frame each. The test sets the upright reading only before
  // the level loads and after the last entry, so a repeated value holds the tilt for a second
  // frame.
  std::vector<float> readings;  // y, one a frame, upright in between
  bool shake;                   // a jolt through the motion sensor
  int submitAt;
  bool shaken;
  bool accepted;
};

// Yields 41 readings, with the turning point 1 given once. No frame differs from the last by more
// than about 0.1, so a large total change alone must not count as a shake.
std::vector<float> slowTilt() {
  // From upright to upside down and back, a tenth of g a frame: 4 g of change in all.
  std::vector<float> ys;
  for (int k = 0; k <= 20; ++k) ys.push_back(-1 + 0.1f * k);
  for (int k = 19; k >= 0; --k) ys.push_back(-1 + 0.1f * k);
  return ys;
}

const std::vector<ShakeCase> kShakes = {
    {"still", 0, {}, false, 0, false, false},
    {"slow tilt", 0, slowTilt(), false, 0, false, false},
    {"rise just under the threshold", 0, {-1, -0.25f, -0.25f}, false, 0, false, false},
    {"rise just over the threshold", 0, {-1, -0.15f, -0.15f}, false, 0, true, true},
    {"shake, then choose 0", 3, {}, true, 0, true, true},
    {"choose 0, then shake", 0, {}, true, 0, true, true},
    {"shaken at a wrong value", 0, {}, true, 5, true, false},
};

TEST_F(SpinnerLevelTest, Level1077AcceptsZeroOnlyAfterAShake) {
  for (const ShakeCase& c : kShakes) {
    SCOPED_TRACE(c.name);
    actor.accel({0, -1, 0});
    play(1077);
    const std::string shelf = picture();
    // Submitting 0 before the phone moved never counts.
    submit();
    EXPECT_EQ(successes(), 0);
    for (int k = 0; k < c.positionWhileMoving; ++k) right();
    for (float y : c.readings) {
      actor.accel({0, y, 0});
      actor.frames(1);
    }
    actor.accel({0, -1, 0});
    if (c.shake) actor.shake();
    actor.frames(2);
    EXPECT_EQ(picture(), c.shaken ? "img/res/gk/1077/dansui" : shelf);
    // Ten taps reach any digit, so the bound keeps a spinner that never shows the value from
    // looping forever, and the assert then reports it. From 0 to 5 it takes five taps, through 9,
    // 8, 7 and 6.
    for (int k = 0; k < 10 && shown() != std::to_string(c.submitAt); ++k) left();
    ASSERT_EQ(shown(), std::to_string(c.submitAt));
    submit();
    EXPECT_EQ(successes(), c.accepted ? 1 : 0);
  }
}

TEST_F(SpinnerLevelTest, Level1077ShakeLastsForThePlayOnly) {
  actor.accel({0, -1, 0});
  play(1077);
  actor.shake();
  actor.shake();
  actor.frames(1);
  EXPECT_EQ(picture(), "img/res/gk/1077/dansui");
  // Loading the level again must drop the shaken state: position 0 is submitted without a new
  // shake and earns nothing.
  play(1077);
  actor.frames(1);
  EXPECT_NE(picture(), "img/res/gk/1077/dansui");
  submit();
  EXPECT_EQ(successes(), 0);
}

TEST_F(SpinnerLevelTest, Level1005CoversOnlyMoveAndNeverAnswer) {
  play(1005);
  for (int i = 0; i < 3; ++i) {
    std::string cover = field("btnAry[" + std::to_string(i) + "]");
    actor.tap(cover);
    EXPECT_FLOAT_EQ(node(cover)->localScale().x, 1) << "no press pulse";
  }
  actor.wait(0.3f);
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(successes(), 0);
  EXPECT_FLOAT_EQ(markAlpha(), 0);
}

// Things worth dragging: each follows the finger and stays where it is dropped.
struct DragCase {
  int id;
  std::string target;
};

TEST_F(SpinnerLevelTest, DraggedPicturesStayUnderTheFinger) {
  const std::vector<DragCase> cases = {{1005, "field:GK1005.btnAry[0]"},
                                       {1005, "field:GK1005.btnAry[1]"},
                                       {1005, "field:GK1005.btnAry[2]"},
                                       {1076, "@Ruler"},
                                       {1077, "@Frame"}};
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.target);
    play(c.id);
    vm::Vec2 from = actor.point(c.target);
    vm::Vec2 to{from.x + 70, from.y - 90};
    // The grab is off centre by (12, -8), yet the picture's own position must land on `to`.
    // Keeping the grab offset would leave it 12 units off in x, far outside the 0.5 tolerance.
    actor.drag(from + vm::Vec2{12, -8}, to, 0.3f);
    vm::Vec2 at = node(c.target)->worldPosition();
    EXPECT_NEAR(at.x, to.x, 0.5f);
    EXPECT_NEAR(at.y, to.y, 0.5f);
    // Frames after the release would reveal a picture that springs back.
    actor.frames(5);
    EXPECT_NEAR(node(c.target)->worldPosition().x, to.x, 0.5f);
    EXPECT_EQ(successes(), 0);
  }
}

}  // namespace
}  // namespace leveltest
