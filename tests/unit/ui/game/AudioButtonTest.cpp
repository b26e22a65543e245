/*
 * Checks that a click on an audio button fires its listeners, plays a sound and runs a short scale
 * pulse, and that these three can be held back separately. Each test clicks directly or by tap,
 * lets game time pass, then reads the click counter, the number of playing sounds and the node's
 * scale. The button's isPlaying flag links the tests: while it is set, a further click starts no
 * new pulse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/AudioButton.h"
#include "ui/AudioMgr.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Audio.h"
#include "velmora/AudioSource.h"
#include "velmora/Tween.h"

namespace vmtest {
namespace {

class AudioButtonTest : public GameUiFixture {
 protected:
  void SetUp() override {
    // The base set-up starts the engine, which the root and canvas used below depend on.
    GameUiFixture::SetUp();
    auto n = vm::Node::create("Audio");
    mgr = n->addComponent<AudioMgr>();
    mgr->soundPlayer = n->addComponent<vm::AudioSource>();
    mgr->musicPlayer = n->addComponent<vm::AudioSource>();
    n->setParent(vm::Engine::instance().root());
    vm::Node* b = box(canvas(), "Btn", {0, 0}, {200, 100});
    button = b->addComponent<AudioButton>();
    button->onClick.addListener([this](const vm::Args&) { ++clicks; });
  }
  float scale() const { return button->node()->localScale().x; }

  AudioMgr* mgr = nullptr;
  AudioButton* button = nullptr;
  int clicks = 0;
};

TEST_F(AudioButtonTest, TwoFastClicksPlayTwoSoundsButOnePulse) {
  button->click();
  wait(0.15f);  // on the way down from 1.05
  EXPECT_TRUE(button->isPlaying);
  // The first click's sound is already over, so the count of 1 below comes from the second click
  // alone.
  EXPECT_EQ(vm::Audio::playingCount(), 0);
  button->click();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(vm::Audio::playingCount(), 1);
  float lowest = scale();
  // The scale is sampled every frame to catch the low point; the limit of 30 ends the loop even if
  // isPlaying never clears.
  for (int f = 0; f < 30 && button->isPlaying; ++f) {
    frames(1);
    lowest = std::min(lowest, scale());
  }
  EXPECT_NEAR(lowest, 0.95f, 1e-4) << "the pulse's low point";
  EXPECT_NEAR(scale(), 1.0f, 1e-4) << "the button rests at its own size again";
  EXPECT_FALSE(button->isPlaying);
  // A second pulse would still be running.
  EXPECT_FALSE(vm::Tweens::isTweening(button->node()));

  // Once the pulse is over the next click pulses again.
  button->click();
  EXPECT_TRUE(button->isPlaying);
  wait(0.1f);
  EXPECT_NEAR(scale(), 1.05f, 1e-4);
}

TEST_F(AudioButtonTest, APulseReturnsToTheRestingScaleWhateverItIs) {
  button->node()->setLocalScale({0.8f, 0.8f});
  // Three rounds show that the pulse does not drift: an error in the return scale would add up
  // from click to click.
  for (int click = 0; click < 3; ++click) {
    button->click();
    wait(0.3f);
    EXPECT_NEAR(scale(), 0.8f, 1e-4) << "after click " << click;
    EXPECT_FALSE(button->isPlaying);
  }
}

TEST_F(AudioButtonTest, TapClicksWithSoundAndSoundOffStillClicks) {
  tap(at(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(vm::Audio::playingCount(), 1);
  // Long enough for both the sound and the pulse to end, so the next checks see only the second
  // tap.
  wait(0.5f);
  mgr->isPlaySound = false;
  tap(at(0, 0));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(vm::Audio::playingCount(), 0);
  EXPECT_TRUE(button->isPlaying);

  // A button that cannot be used neither clicks nor sounds.
  wait(0.5f);
  mgr->isPlaySound = true;
  button->interactable = false;
  tap(at(0, 0));
  button->click();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(vm::Audio::playingCount(), 0);
}

TEST_F(AudioButtonTest, WithoutThePulseTheButtonStaysStillAndStaysMarkedPlaying) {
  button->setIsPlay(false);
  EXPECT_EQ(button->transition, vm::SelectableTransition::None);
  button->click();
  wait(0.5f);
  button->click();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_TRUE(button->isPlaying);
  // Switching the pulse back on does not pulse: isPlaying stayed set.
  button->setIsPlay(true);
  button->click();
  wait(0.1f);
  // A running pulse would be at its peak of 1.05 after 0.1 s, as in the first test.
  EXPECT_EQ(scale(), 1.0f);
}

}  // namespace
}  // namespace vmtest
