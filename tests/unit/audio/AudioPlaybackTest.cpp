#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/src/audio/Mixer.h"
#include "unit/audio/AudioTestSupport.h"
#include "velmora/Audio.h"
#include "velmora/AudioClip.h"
#include "velmora/AudioSource.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace {

using vm::Audio;
using vm::AudioSource;
using Clock = std::chrono::steady_clock;

// Without a device, playback runs on the engine's clock: frames decide when a sound ends.
class SilentPlaybackTest : public vmtest::AudioFixture {
 protected:
  void SetUp() override {
    startAudio(false);
    ASSERT_FALSE(Audio::deviceOpen());
  }
};

// With SDL's dummy driver, the mixer really plays: real time decides when a sound ends.
class DevicePlaybackTest : public vmtest::AudioFixture {
 protected:
  void SetUp() override {
    startAudio(true);
    ASSERT_TRUE(Audio::deviceOpen());
  }
  // Polls `done` until it holds or `limit` passes; returns the time it took.
  template <class F>
  double waitUntil(F done, double limit = 3.0) {
    auto start = Clock::now();
    while (!done() && std::chrono::duration<double>(Clock::now() - start).count() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

AudioSource* addSource(const std::string& clip, bool loop = false) {
  auto node = vm::Node::create("Source");
  auto* s = node->addComponent<AudioSource>();
  s->clip = clip;
  s->loop = loop;
  node->setParent(vm::Engine::instance().root());
  return s;
}

TEST_F(SilentPlaybackTest, MusicPlaysOnceAndStopsAfterItsLength) {
  addTone("audio/tune", 0.5);
  Audio::playMusic("audio/tune");
  EXPECT_FLOAT_EQ(Audio::musicLength(), 0.5f);
  EXPECT_TRUE(Audio::musicPlaying());
  frames(27);  // 0.45 s
  EXPECT_TRUE(Audio::musicPlaying());
  frames(6);  // 0.55 s
  EXPECT_FALSE(Audio::musicPlaying());
  frames(60);  // no looping: it stays stopped
  EXPECT_FALSE(Audio::musicPlaying());
}

TEST_F(SilentPlaybackTest, StopMusicAndReplacingTheTrack) {
  addTone("audio/one", 1.0);
  addTone("audio/two", 2.0);
  Audio::playMusic("audio/one");
  Audio::stopMusic();
  EXPECT_FALSE(Audio::musicPlaying());
  EXPECT_FLOAT_EQ(Audio::musicLength(), 1.0f);  // the clip is remembered after stopping

  Audio::playMusic("audio/one");
  frames(30);
  Audio::playMusic("audio/two");  // restarts the clock for the new track
  EXPECT_FLOAT_EQ(Audio::musicLength(), 2.0f);
  EXPECT_EQ(Audio::playingCount(), 1);
  frames(90);  // 1.5 s into "two", 2 s after "one" started
  EXPECT_TRUE(Audio::musicPlaying());
  frames(35);
  EXPECT_FALSE(Audio::musicPlaying());
}

TEST_F(SilentPlaybackTest, OneShotsOverlapAndEachEndsAfterItsLength) {
  addTone("audio/blip", 0.1);
  auto a = Audio::playOneShot("audio/blip");
  frames(3);  // 0.05 s
  auto b = Audio::playOneShot("audio/blip");
  auto c = Audio::playOneShot("audio/blip");
  EXPECT_EQ(Audio::playingCount(), 3);
  EXPECT_NE(a.channel, b.channel);
  EXPECT_NE(b.channel, c.channel);
  frames(4);  // a is 0.117 s old, b and c 0.067 s
  EXPECT_FALSE(Audio::isPlaying(a));
  EXPECT_TRUE(Audio::isPlaying(b));
  EXPECT_TRUE(Audio::isPlaying(c));
  frames(3);
  EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(SilentPlaybackTest, EffectsNeverTakeTheMusicChannelAndTheOldestGivesWay) {
  addTone("audio/long", 5.0);
  Audio::playMusic("audio/long");
  std::vector<vm::AudioVoice> shots;
  for (int i = 0; i < 40; ++i) shots.push_back(Audio::playOneShot("audio/long"));
  EXPECT_TRUE(Audio::musicPlaying());
  EXPECT_EQ(Audio::playingCount(), 32);  // every channel busy, none twice
  EXPECT_FALSE(Audio::isPlaying(shots.front()));
  EXPECT_TRUE(Audio::isPlaying(shots.back()));
}

TEST_F(SilentPlaybackTest, SourcePlaysLoopsAndStops) {
  addTone("audio/loop", 0.2);
  AudioSource* once = addSource("audio/loop");
  AudioSource* looped = addSource("audio/loop", true);
  EXPECT_FLOAT_EQ(once->clipLength(), 0.2f);
  once->play();
  looped->play();
  frames(30);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  looped->stop();
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(SilentPlaybackTest, StaleSourceCannotStopTheSoundThatReusedItsChannel) {
  addTone("audio/short", 0.05);
  addTone("audio/long", 2.0);
  AudioSource* a = addSource("audio/short");
  a->play();
  frames(6);  // a's sound is over; its channel is free again
  AudioSource* b = addSource("audio/long");
  b->play();
  a->stop();
  EXPECT_TRUE(b->isPlaying());
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(SilentPlaybackTest, DisablingOrDestroyingTheSourceStopsIt) {
  addTone("audio/long", 3.0);
  AudioSource* a = addSource("audio/long");
  AudioSource* b = addSource("audio/long");
  a->play();
  b->play();
  a->playOneShot("audio/long");
  EXPECT_EQ(Audio::playingCount(), 3);
  a->node()->setActive(false);  // stops the clip and the source's own one-shot
  EXPECT_EQ(Audio::playingCount(), 1);
  vm::Node::destroy(b->node());
  frames(1);
  EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(SilentPlaybackTest, PlayOnAwakeFromATemplatePlaysWhenTheCopyIsLive) {
  addTone("audio/bgm", 1.0);
  auto copy = vm::Templates::instantiateText(
      R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/bgm",
          "volume": 0.5, "loop": true, "playOnAwake": true}]})",
      "music");
  ASSERT_NE(copy, nullptr);
  auto* source = copy->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FALSE(source->isPlaying());  // not in the scene yet
  copy->setParent(vm::Engine::instance().root());
  EXPECT_TRUE(source->isPlaying());
  frames(120);
  EXPECT_TRUE(source->isPlaying());  // loops past its 1 s
}

TEST_F(SilentPlaybackTest, MutedSoundsStillEndOnTime) {
  addTone("audio/tune", 0.5);
  Audio::setMuted(true);
  Audio::playMusic("audio/tune");
  EXPECT_TRUE(Audio::musicPlaying());
  frames(33);
  EXPECT_FALSE(Audio::musicPlaying());
}

// Opening and closing even the dummy device costs tens of milliseconds, so a run that plays
// nothing never opens it; the first sound does, and plays.
class LazyDeviceTest : public vmtest::AudioFixture {
 protected:
  void SetUp() override { startAudio(true); }
};

TEST_F(LazyDeviceTest, TheFirstSoundOpensTheDeviceNotTheStart) {
  vm::Mixer& mixer = vm::Mixer::instance();
  vm::Settings::instance().set("audio", "off");  // closes a device earlier tests left open
  vm::Engine::instance().shutdown();
  startAudio(true);
  EXPECT_FALSE(mixer.isOpen());
  addTone("audio/click", 0.3);
  auto clip = vm::AudioClip::load("audio/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.3f);  // a WAV's length needs no device
  EXPECT_FALSE(mixer.isOpen());
  frames(3);
  EXPECT_FALSE(mixer.isOpen());
  auto voice = Audio::playOneShot(clip);
  EXPECT_TRUE(mixer.isOpen());
  EXPECT_TRUE(Audio::isPlaying(voice));
  EXPECT_NEAR(clip->length(), 0.3f, 0.002);  // now measured from the decoded chunk
}

TEST_F(DevicePlaybackTest, MusicPlaysOnceAndStopsByItselfAfterItsLength) {
  addTone("audio/tune", 0.3);
  Audio::playMusic("audio/tune");
  EXPECT_NEAR(Audio::musicLength(), 0.3f, 0.002f);
  EXPECT_TRUE(Audio::musicPlaying());
  double took = waitUntil([] { return !Audio::musicPlaying(); }, 30.0);
  EXPECT_FALSE(Audio::musicPlaying()) << "it stops by itself: it does not loop";
  // It cannot end before its length, however loaded the machine; the end itself only has to
  // come, so the poll's limit is far beyond what a busy device needs.
  EXPECT_GT(took, 0.25);
}

TEST_F(DevicePlaybackTest, OneShotsOverlapOnSeparateChannels) {
  useProjectResources();
  auto click = vm::AudioClip::load("audio/click");
  ASSERT_NE(click, nullptr);
  auto a = Audio::playOneShot(click);
  auto b = Audio::playOneShot(click);
  auto c = Audio::playOneShot(click);
  EXPECT_EQ(Audio::playingCount(), 3);
  EXPECT_NE(a.channel, b.channel);
  EXPECT_NE(a.channel, c.channel);
  EXPECT_NE(b.channel, c.channel);
  EXPECT_NE(a.channel, 0);  // channel 0 belongs to the music
  waitUntil([] { return Audio::playingCount() == 0; });
  EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(DevicePlaybackTest, VolumeMasterAndMuteReachTheMixerChannel) {
  addTone("audio/long", 2.0);
  AudioSource* s = addSource("audio/long");
  s->volume = 0.5f;
  s->play();
  ASSERT_TRUE(s->isPlaying());
  int channel = -1;
  for (int c = 1; c < 32 && channel < 0; ++c)
    if (Mix_Playing(c)) channel = c;
  ASSERT_GT(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  Audio::setMasterVolume(0.5f);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  s->volume = 1.0f;
  frames(1);  // the source applies volume changes once a frame
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  Audio::setMuted(true);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  EXPECT_TRUE(s->isPlaying());
  Audio::setMuted(false);
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  s->stop();
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(DevicePlaybackTest, ANewEngineRunStartsQuiet) {
  addTone("audio/long", 3.0);
  Audio::playMusic("audio/long");
  Audio::playOneShot("audio/long");
  vm::Engine::instance().shutdown();
  startEngine();
  EXPECT_EQ(Audio::playingCount(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Audio::musicClip(), nullptr);
}

TEST(AudioDeviceFailure, WarnsOnceAndKeepsTrackingSilently) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  std::string previous = saved ? saved : "";
  int warnings = 0;
  int id = vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind kind) {
    if (kind == vm::LogKind::Warning && text.find("audio") != std::string::npos) ++warnings;
  });
  vm::Settings::instance().set("audio", "off");  // closes a device earlier tests opened
  vm::Engine::instance().init({});
  vm::Engine::instance().shutdown();
  vm::Settings::instance().set("audio", "");
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  for (int run = 0; run < 2; ++run) {
    vm::Engine::instance().init({});
    EXPECT_FALSE(Audio::deviceOpen());
    vm::Engine::instance().shutdown();
  }
  vm::Log::unsubscribe(id);
  if (saved)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  vm::Settings::instance().reset();
  EXPECT_EQ(warnings, 1);
}

}  // namespace
