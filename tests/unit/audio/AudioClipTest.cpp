#include <gtest/gtest.h>

#include "unit/audio/AudioTestSupport.h"
#include "velmora/Audio.h"
#include "velmora/AudioClip.h"
#include "velmora/Log.h"

namespace {

using vm::AudioClip;

struct ToneCase {
  const char* name;
  double seconds;
  int rate;
  int channels;
  int bits;
};

// Rates, channel counts and sample sizes the device must convert, so the length has to come
// from the decoded data, not from assuming the device's own format.
const ToneCase kTones[] = {
    {"mono22k", 0.5, 22050, 1, 16},
    {"stereo44k", 0.25, 44100, 2, 16},
    {"mono8k8bit", 1.2, 8000, 1, 8},
    {"stereo11k", 2.0, 11025, 2, 16},
};

class AudioClipTest : public vmtest::AudioFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { startAudio(GetParam()); }
};

TEST_P(AudioClipTest, LengthOfGeneratedFixturesMatchesTheirDuration) {
  EXPECT_EQ(vm::Audio::deviceOpen(), GetParam());
  for (const ToneCase& c : kTones) {
    std::string path = std::string("audio/") + c.name;
    addTone(path, c.seconds, c.rate, c.channels, c.bits);
    auto clip = AudioClip::load(path);
    ASSERT_NE(clip, nullptr) << c.name;
    // Resampling to the device rate may round by a sample or so.
    EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.name;
  }
}

TEST_P(AudioClipTest, LoadingIsCachedByLoadPath) {
  addTone("audio/a", 0.1);
  auto first = AudioClip::load("audio/a");
  auto second = AudioClip::load("audio/a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->path(), "audio/a");
}

TEST_P(AudioClipTest, MissingClipIsNullWithAnErrorNamingIt) {
  std::string logged;
  int id = vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind kind) {
    if (kind == vm::LogKind::Error) logged += text;
  });
  EXPECT_EQ(AudioClip::load("audio/nothing"), nullptr);
  EXPECT_FALSE(AudioClip::exists("audio/nothing"));
  vm::Log::unsubscribe(id);
  EXPECT_NE(logged.find("audio/nothing"), std::string::npos);
  // Playing a missing clip is a quiet no-op, not a crash.
  EXPECT_FALSE(vm::Audio::playOneShot("audio/nothing").valid());
}

TEST_P(AudioClipTest, CommittedClickAndBackgroundLoopLoadWithTheirLengths) {
  useProjectResources();
  ASSERT_TRUE(AudioClip::exists("audio/click"));
  ASSERT_TRUE(AudioClip::exists("audio/bg"));
  auto click = AudioClip::load("audio/click");
  auto bg = AudioClip::load("audio/bg");
  ASSERT_NE(click, nullptr);
  ASSERT_NE(bg, nullptr);
  EXPECT_GT(click->length(), 0.02f);
  EXPECT_LT(click->length(), 0.1f);
  EXPECT_GE(bg->length(), 20.0f);
  EXPECT_LE(bg->length(), 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Output, AudioClipTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DummyDevice" : "NoDevice"; });

}  // namespace
