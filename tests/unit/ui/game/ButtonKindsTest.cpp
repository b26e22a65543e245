/*
 * Tests of the button, timer and sound components, run frame by frame on a headless engine. The
 * fixture turns the audio device off, offers helpers that build an audio manager or a long-tap
 * button, and collects callbacks in the shared log and the repeats counter. Tests move a simulated
 * finger with press, moveTo and release, each of which also runs one frame, and pass time with
 * hold or frames. Timing is therefore counted in frames of 1/60 s, not in real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/AudioMgr.h"
#include "ui/GameButton.h"
#include "ui/LongTapButton.h"
#include "ui/TimerDelay.h"
#include "unit/ui/UiTestSupport.h"
#include "velmora/Audio.h"
#include "velmora/AudioSource.h"
#include "velmora/Button.h"
#include "velmora/Settings.h"
#include "velmora/Time.h"

namespace vmtest {
namespace {

// Sounds are tracked on the engine clock without a device, so plays can be counted.
class ButtonKindsTest : public UiFixture {
 protected:
  // The audio setting goes in before the base class starts the engine, so start-up already sees
  // it.
  void SetUp() override {
    vm::Settings::instance().set("audio", "off");
    UiFixture::SetUp();
  }
  // Reverse order of SetUp: the engine goes down while the setting still holds, and only then are
  // the settings reset for the next test.
  void TearDown() override {
    UiFixture::TearDown();
    vm::Settings::instance().reset();
  }

  // Builds an audio node with separate sources for music and sound. Both players are assigned
  // before the node joins the tree, so the manager is complete once it is under the root.
  AudioMgr* addAudioMgr() {
    auto n = vm::Node::create("Audio");
    auto* music = n->addComponent<vm::AudioSource>();
    auto* sound = n->addComponent<vm::AudioSource>();
    auto* mgr = n->addComponent<AudioMgr>();
    mgr->musicPlayer = music;
    mgr->soundPlayer = sound;
    n->setParent(vm::Engine::instance().root());
    return mgr;
  }

  // A long-tap button centred on the canvas that logs its three callbacks.
  LongTapButton* addLongTap() {
    // The box is 200 x 100, so points up to 50 units above or below the centre hit it and an
    // offset of 300 is well outside.
    vm::Node* n = box(canvas(), "Hold", {0, 0}, {200, 100});
    n->addComponent<vm::Button>();
    auto* b = n->addComponent<LongTapButton>();
    b->setOnTap([this] { log.push_back("tap"); });
    b->setOnLongTap([this] { log.push_back("long"); });
    b->setOnLongAlwaysTap([this] { ++repeats; });
    return b;
  }

  // Rounds to the nearest whole frame, since a plain cast could lose one to float error: 0.3 s
  // gives 18 frames.
  void hold(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
  int count(const std::string& what) const {
    return static_cast<int>(std::count(log.begin(), log.end(), what));
  }

  // Held repeats are counted here and not logged, so the log holds just "tap" and "long".
  int repeats = 0;
};

// Three delays of 0.5 s start together: one is left alone, one is stopped by its id, and one has
// its node deactivated. At 29 frames (about 0.483 s) none may have fired; the 30th frame reaches
// 0.5 s and fires the first alone.
TEST_F(ButtonKindsTest, DelayedCallRunsOnceAfterItsGameTimeAndDiesWithItsOwner) {
  vm::Node* a = box(canvas(), "A", {0, 0}, {10, 10}, false);
  vm::Node* b = box(canvas(), "B", {0, 0}, {10, 10}, false);
  vm::Node* c = box(canvas(), "C", {0, 0}, {10, 10}, false);
  auto* ownerA = a->addComponent<vm::Component>();
  auto* ownerB = b->addComponent<vm::Component>();
  auto* ownerC = c->addComponent<vm::Component>();
  int fired = 0, cancelled = 0, hidden = 0;
  TimerDelay::DelayToInvoke(
      ownerA, [&] { ++fired; }, 0.5f);
  int id = TimerDelay::DelayToInvoke(
      ownerB, [&] { ++cancelled; }, 0.5f);
  ownerC->startRoutine(TimerDelay::DelayToInvoke([&] { ++hidden; }, 0.5f));
  frames(29);
  EXPECT_EQ(fired, 0);
  ownerB->stopRoutine(id);
  c->setActive(false);
  frames(1);
  EXPECT_EQ(fired, 1);
  // Another second shows that the call does not repeat and that the stopped and hidden ones do not
  // turn up late.
  frames(60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(hidden, 0);
  // With no owner there is nothing to run the delay on, and the returned id is 0.
  EXPECT_EQ(TimerDelay::DelayToInvoke(
                nullptr, [] {}, 1),
            0);
}

// At half speed each frame adds 1/120 s of game time, so the 0.5 s delay needs 60 frames instead
// of 30: 59 are too few and the next one fires it.
TEST_F(ButtonKindsTest, DelayedCallFollowsTheTimeScale) {
  vm::Node* a = box(canvas(), "A", {0, 0}, {10, 10}, false);
  int fired = 0;
  vm::Time::setTimeScale(0.5f);
  TimerDelay::DelayToInvoke(
      a->addComponent<vm::Component>(), [&] { ++fired; }, 0.5f);
  frames(59);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
  vm::Time::setTimeScale(1);
}

// The cases stay clear of the exact half second, where float rounding could tip the result. Each
// round also checks that isDown and isLongTap are cleared by the release, because the same button
// is reused.
TEST_F(ButtonKindsTest, ReleaseBeforeHalfASecondIsATapAndAfterItALongTap) {
  struct Case {
    float heldFor;
    int taps, longs;
  } cases[] = {{0.4f, 1, 0}, {0.45f, 1, 0}, {0.6f, 0, 1}, {1.0f, 0, 1}};
  LongTapButton* b = addLongTap();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.heldFor);
    log.clear();
    press(at(0, 0));
    // press has already run one frame, so it is taken off here: for 0.4 s, 1 + 23 frames make 24.
    hold(k.heldFor - 1.0f / 60);
    release();
    EXPECT_EQ(count("tap"), k.taps);
    EXPECT_EQ(count("long"), k.longs);
    EXPECT_FALSE(b->isDown);
    EXPECT_FALSE(b->isLongTap);
  }
}

TEST_F(ButtonKindsTest, HeldLongTapRepeatsAboutTenTimesASecondUntilReleased) {
  addLongTap();
  press(at(0, 0));
  hold(0.5f);
  EXPECT_EQ(count("long"), 1);
  // The first repeat may or may not fall on the frame of the long tap, so the rate is measured
  // from the count reached here.
  EXPECT_LE(repeats, 1);
  int atLong = repeats;
  hold(1.0f);
  EXPECT_NEAR(repeats - atLong, 10, 1);
  release();
  int atRelease = repeats;
  hold(1.0f);
  EXPECT_EQ(repeats, atRelease);
  EXPECT_EQ(count("tap"), 0);
}

// A repeat time of 0.05 s gives 20 calls a second. Zero and negative times do not loop or stall:
// they give one call per frame, hence 60. The tolerance of 1 covers where the first repeat falls.
TEST_F(ButtonKindsTest, RepeatTimeSetsTheRateOfTheHeldRepeatsAtMostOneAFrame) {
  struct Case {
    float repeatTime;
    int perSecond;
  } cases[] = {{0.1f, 10}, {0.05f, 20}, {0.25f, 4}, {0, 60}, {-1, 60}};
  LongTapButton* b = addLongTap();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.repeatTime);
    b->repeatTime = k.repeatTime;
    press(at(0, 0));
    hold(0.5f);
    int atLong = repeats;
    hold(1.0f);
    EXPECT_NEAR(repeats - atLong, k.perSecond, 1);
    release();
  }
}

TEST_F(ButtonKindsTest, LeavingTheButtonCancelsTheHold) {
  addLongTap();
  // Off before the long tap: nothing at all, not even when released later.
  press(at(0, 0));
  hold(0.3f);
  moveTo(at(0, 300));
  // This carries the total past half a second, so a hold that went on counting off the button
  // would log "long" here.
  hold(0.5f);
  release();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(repeats, 0);

  // Off after the long tap: only the repeats stop.
  press(at(0, 0));
  // About 0.3 s beyond the long tap, enough for some repeats, so the later check that they stopped
  // means something.
  hold(0.8f);
  EXPECT_EQ(count("long"), 1);
  moveTo(at(0, 300));
  int atLeave = repeats;
  EXPECT_GT(atLeave, 0);
  hold(0.5f);
  release();
  EXPECT_EQ(repeats, atLeave);
  EXPECT_EQ(count("tap"), 0);
  EXPECT_EQ(count("long"), 1);
}

// The sound belongs to touching down and the click to letting go. The first sound is left to end,
// so a count of 0 after the release proves that the click started none of its own.
TEST_F(ButtonKindsTest, GameButtonClicksOnTouchDownAndItsClickIsSilent) {
  addAudioMgr();
  vm::Node* n = box(canvas(), "Btn", {0, 0}, {200, 100});
  auto* b = n->addComponent<GameButton>();
  int clicks = 0;
  b->onClick.addListener([&](const vm::Args&) { ++clicks; });
  press(at(0, 0));
  EXPECT_EQ(vm::Audio::playingCount(), 1);
  EXPECT_EQ(clicks, 0);
  hold(0.2f);  // the click sound has ended
  EXPECT_EQ(vm::Audio::playingCount(), 0);
  release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(vm::Audio::playingCount(), 0);
}

TEST_F(ButtonKindsTest, SoundsPlayOnlyWhileSoundEffectsAreOn) {
  AudioMgr* mgr = addAudioMgr();
  EXPECT_EQ(AudioMgr::instance.get(), mgr);
  mgr->playSound(AudioMgr::clickSound);
  mgr->playSound(AudioMgr::clickSound);
  EXPECT_EQ(vm::Audio::playingCount(), 2);  // overlapping plays
  // Ten frames let both earlier plays run out; otherwise the final count of 0 could not show that
  // the muted calls added nothing.
  frames(10);
  mgr->isPlaySound = false;
  mgr->playSound(AudioMgr::clickSound);
  AudioMgr::play(AudioMgr::clickSound);
  EXPECT_EQ(vm::Audio::playingCount(), 0);
}

TEST_F(ButtonKindsTest, MusicPlaysOnceAndCallsBackAfterItsLength) {
  AudioMgr* mgr = addAudioMgr();
  int ended = 0, replaced = 0;
  mgr->playMusic("audio/bg", [&] { ++replaced; });
  // A new track cancels the previous end-of-track call.
  mgr->playMusic("audio/bg", [&] { ++ended; });
  ASSERT_TRUE(mgr->musicPlayer->isPlaying());
  EXPECT_FALSE(mgr->musicPlayer->loop);
  float length = mgr->musicPlayer->clipLength();
  ASSERT_GT(length, 1.0f);
  // Stopping the music leaves the end-of-track call to fire.
  frames(60);
  mgr->stopMusic();
  EXPECT_FALSE(mgr->musicPlayer->isPlaying());
  // With the 60 frames above, this stops about two frames short of the track's end, and the next
  // four cross it. The margin absorbs the cast to whole frames.
  frames(static_cast<int>((length - 1) * 60) - 2);
  EXPECT_EQ(ended, 0);
  frames(4);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(replaced, 0);
  // The stored routine id is back to 0 once the end-of-track call has run.
  EXPECT_EQ(mgr->iEnumerator, 0);
}

}  // namespace
}  // namespace vmtest
