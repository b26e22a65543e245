/*
 * Steps an engine frame by frame and checks the gravity reading a game gets from Motion and Input.
 * Key presses tilt, flip or lay down a simulated phone, and the reading follows over the next
 * frames. A scripted reading, set through Motion or written straight into Input, overrides the
 * keys until setScripted(false) hands control back. A shake adds a jolt to y for one frame on top
 * of the reading in force. The last test follows the on-screen indicator as a node of the canvas.
 * Readings are in g, with (0, -1, 0) for upright.
 */
#include <cmath>
#include <functional>

#include "autoplay/Actor.h"
#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Motion.h"
#include "velmora/Node.h"
#include "velmora/ScriptRunner.h"

namespace vmtest {
namespace {

using vm::Input;
using vm::Key;
using vm::Motion;
using vm::Vec3;

class MotionTest : public EngineFixture {
 protected:
  void SetUp() override { startEngine(); }
  // Runs exactly one frame with the key down; the release is first seen by the next frame. The
  // shake test depends on this, as it reads the jolt right after the tap.
  void tap(Key k) {
    Input::setKey(k, true);
    frames(1);
    Input::setKey(k, false);
  }
  static void expectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
  }
};

TEST_F(MotionTest, StartsUprightAndInputReadsTheSame) {
  frames(1);
  expectNear(Motion::acceleration(), {0, -1, 0}, 1e-5f, "upright");
  EXPECT_EQ(Input::acceleration(), Motion::acceleration());
  EXPECT_EQ(Motion::source(), Motion::Source::Keyboard);
}

TEST_F(MotionTest, HeldArrowTiltsGraduallyAndComesBack) {
  struct Case {
    Key key;
    Vec3 leaning;
  };
  const float t = Motion::kMaxTilt;
  // Gravity keeps length 1, so a lean of t leaves sqrt(1 - t²) on the resting axis: a lean of 0.6
  // would leave 0.8.
  const float rest = std::sqrt(1 - t * t);
  for (Case c : {Case{Key::Right, {t, -rest, 0}}, Case{Key::Left, {-t, -rest, 0}},
                 Case{Key::Up, {0, -rest, -t}}, Case{Key::Down, {0, -rest, t}}}) {
    Input::setKey(c.key, true);
    frames(1);
    Vec3 first = Motion::acceleration();
    // Each arrow leans along x or z but not both, so the sum of the two sizes is the lean whatever
    // its direction.
    float firstLean = std::fabs(first.x) + std::fabs(first.z);
    EXPECT_GT(firstLean, 0.01f);
    EXPECT_LT(firstLean, 0.2f) << "one frame is only the start of the tilt";
    frames(10);
    float later = std::fabs(Motion::acceleration().x) + std::fabs(Motion::acceleration().z);
    EXPECT_GT(later, firstLean);
    frames(120);
    expectNear(Motion::acceleration(), c.leaning, 0.01f, "settled at the full tilt");
    Input::setKey(c.key, false);
    // Long enough to settle, so the next key starts from upright again.
    frames(120);
    expectNear(Motion::acceleration(), {0, -1, 0}, 0.01f, "upright again");
  }
  // Lying face up, Up dips the top edge: gravity pulls towards it.
  tap(Key::Flat);
  // The arrow works relative to the pose. From upright it moved gravity towards -z; from face up,
  // (0, 0, -1), the same key moves it towards +y.
  Input::setKey(Key::Up, true);
  frames(180);
  expectNear(Motion::acceleration(), {0, t, -rest}, 0.01f, "flat, top edge dipped");
}

TEST_F(MotionTest, FlipFlatAndResetTurnThePhoneWithoutAJolt) {
  struct Step {
    Key key;
    Vec3 pose;
    const char* what;
  };
  // The order matters, as each step starts from the pose the one before left. Flip reverses the
  // current pose, so after Flat it gives face down and not upside down.
  const Step steps[] = {{Key::Flip, {0, 1, 0}, "upside down"},
                        {Key::Flip, {0, -1, 0}, "upright"},
                        {Key::Flat, {0, 0, -1}, "face up"},
                        {Key::Flip, {0, 0, 1}, "face down"},
                        {Key::Reset, {0, -1, 0}, "reset"}};
  for (const Step& s : steps) {
    // Read before the tap, so the change in the key's first frame counts too.
    float lastY = Motion::acceleration().y;
    float biggestRise = 0;
    tap(s.key);
    for (int i = 0; i < 120; ++i) {
      float y = Motion::acceleration().y;
      // Only rises count, because a shake shows as a sudden rise of y. Going from upright to
      // upside down raises y by 2 in all, which must be spread so that no frame adds 0.3.
      biggestRise = std::max(biggestRise, y - lastY);
      lastY = y;
      frames(1);
    }
    expectNear(Motion::acceleration(), s.pose, 0.01f, s.what);
    EXPECT_LT(biggestRise, 0.3f) << s.what << ": turning is not a shake";
  }
}

TEST_F(MotionTest, ShakeIsAOneFrameUpwardJolt) {
  frames(2);
  // What a shake detector sees: the rise of y from one frame to the next.
  for (int how = 0; how < 2; ++how) {
    // Taken at rest, so the whole difference one frame later is the jolt.
    float before = Motion::acceleration().y;
    if (how == 0)
      tap(Key::Shake);
    else {
      Motion::shake();
      frames(1);
    }
    float jolt = Motion::acceleration().y;
    EXPECT_NEAR(jolt - before, Motion::kShakeJolt, 1e-4) << (how ? "Motion::shake" : "Shake key");
    EXPECT_GT(jolt - before, 0.8f) << "above every shake threshold";
    frames(1);
    EXPECT_NEAR(Motion::acceleration().y, before, 1e-4) << "gone on the next frame";
  }
  Input::setKey(Key::Shake, true);
  // The jolt belongs to the first of these frames; a key that repeated while held would still show
  // it in the third.
  frames(3);
  EXPECT_NEAR(Motion::acceleration().y, -1, 1e-4) << "holding the key jolts only once";
}

TEST_F(MotionTest, ScriptsAndSolversShakeLikeTheKeyWithoutTakingTheSensorOver) {
  // A shake is the sensor's own one-frame jolt: the phone stays where the keys have tilted
  // it, and the keys still steer it afterwards.
  struct Way {
    const char* what;
    std::function<void()> shake;
  };
  autoplay::Actor actor;
  // The assertion inside the script lambda leaves only the lambda, so the checks below still run
  // for that row.
  for (const Way& way : {Way{"script", [] { ASSERT_TRUE(vm::ScriptRunner().run("shake").ok); }},
                         Way{"solver", [&actor] { actor.shake(); }}}) {
    Input::setKey(Key::Right, true);
    // Lets the tilt settle first. Were it still moving, the comparisons to 1e-4 would pick up the
    // tilt as well as the shake.
    frames(120);
    Vec3 tilted = Motion::acceleration();
    way.shake();
    // Read without another frame: the jolt must be in force when the call returns, and the one
    // frame that follows must remove it.
    EXPECT_NEAR(Motion::acceleration().y, tilted.y + Motion::kShakeJolt, 1e-4) << way.what;
    frames(1);
    expectNear(Motion::acceleration(), tilted, 1e-4f, way.what);
    EXPECT_EQ(Motion::source(), Motion::Source::Keyboard) << way.what;
    Input::setKey(Key::Right, false);
    frames(120);
    expectNear(Motion::acceleration(), {0, -1, 0}, 0.01f, way.what);
  }
}

TEST_F(MotionTest, ScriptedReadingWinsOverKeys) {
  Motion::setScriptedAcceleration({0.3f, 0.9f, 0});
  EXPECT_EQ(Input::acceleration(), (Vec3{0.3f, 0.9f, 0})) << "visible before the next frame";
  // Left stays held to the end of the test. It has no effect while the script is in charge and
  // shows again once control goes back.
  Input::setKey(Key::Left, true);
  tap(Key::Flip);
  frames(30);
  EXPECT_EQ(Motion::acceleration(), (Vec3{0.3f, 0.9f, 0}));
  EXPECT_EQ(Motion::source(), Motion::Source::Script);

  Motion::shake();  // scripts shake too
  frames(1);
  // The jolt is added to the scripted 0.9 without a cap at 1.
  EXPECT_NEAR(Motion::acceleration().y, 0.9f + Motion::kShakeJolt, 1e-4);
  frames(1);
  EXPECT_NEAR(Motion::acceleration().y, 0.9f, 1e-4);

  // A direct write into Input counts as a script as well.
  Motion::setScripted(false);
  // Gives control back to the keys for a frame, so the write into Input has to take it over anew.
  frames(1);
  Input::setAcceleration({0, 0, -1});
  frames(5);
  EXPECT_EQ(Motion::acceleration(), (Vec3{0, 0, -1}));
  EXPECT_TRUE(Motion::scripted());

  Motion::setScripted(false);
  frames(120);
  EXPECT_EQ(Motion::source(), Motion::Source::Keyboard);
  // Only x is checked, which a flip between upright and upside down leaves alone.
  EXPECT_LT(Motion::acceleration().x, -0.6f) << "the held Left key applies again";
}

TEST_F(MotionTest, IndicatorIsHiddenHeadlessAndStaysOnTopWhenShown) {
  vm::Node* canvas = vm::Engine::instance().canvas();
  frames(1);
  EXPECT_EQ(canvas->find("MotionOverlay"), nullptr) << "headless runs show nothing by default";

  Motion::setIndicatorVisible(true);
  frames(1);
  vm::Node* overlay = canvas->find("MotionOverlay");
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->find("MotionIndicator/Phone/Screen/Arrow"), nullptr);
  // Added after the overlay and so drawn above it, until the next frame moves the overlay back to
  // the end.
  auto later = vm::Node::create("Screen", true);
  later->setParent(canvas);
  frames(1);
  EXPECT_EQ(overlay->siblingIndex(), canvas->childCount() - 1) << "moved above the new child";

  vm::Node* arrow = overlay->find("MotionIndicator/Phone/Screen/Arrow");
  // Adding 360 before the remainder brings -180 and 180 to the same value, so either way of
  // turning passes.
  EXPECT_NEAR(std::fmod(arrow->localRotation() + 360, 360), 180, 0.5f)
      << "pointing down when upright";

  Motion::setIndicatorVisible(false);
  frames(1);
  // Hiding switches the node off and keeps it, so the pointer found earlier can still be read.
  EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace vmtest
