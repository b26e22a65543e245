/*
 * Generates sine-tone WAV files and runs engine tests against a resource folder private to each
 * test. startAudio creates that folder and puts the audio mode and folder into the settings before
 * the engine starts. addTone builds its paths from dir_, which is empty until then, so it must
 * come after startAudio. The clip cache is cleared whenever the resource folder changes, so that a
 * clip cached under the same load path can't stand in for the new file.
 */
#include "unit/audio/AudioTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "velmora/AudioClip.h"
#include "velmora/BuildSettings.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace vmtest {
namespace {

// Writes the low bytes of v, least significant first, as RIFF requires whatever the host's byte
// order: 0x1234 in two bytes comes out as 34 12.
void put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void writeToneWav(const std::string& file, double seconds, int rate, int channels, int bits) {
  const auto frames = static_cast<uint32_t>(std::llround(seconds * rate));
  const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
  const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * bytesPerSample;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own field and the tag before it, so a file of 44 + dataBytes
  // bytes stores 36 + dataBytes.
  put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, static_cast<uint32_t>(channels), 2);
  put(out, static_cast<uint32_t>(rate), 4);
  put(out, static_cast<uint32_t>(rate * channels) * bytesPerSample, 4);
  put(out, static_cast<uint32_t>(channels) * bytesPerSample, 2);
  put(out, static_cast<uint32_t>(bits), 2);
  out.write("data", 4);
  put(out, dataBytes, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    double s = 0.3 * std::sin(6.283185307179586 * 440.0 * i / rate);
    for (int c = 0; c < channels; ++c) {
      // 8-bit WAV samples are unsigned around 128, so this tone spans about 90 to 166. 16-bit
      // samples are signed; the uint16_t cast keeps the two's complement pattern, so -1 is written
      // as ff ff.
      if (bits == 8)
        put(out, static_cast<uint32_t>(std::lround(128 + s * 127)), 1);
      else
        put(out, static_cast<uint32_t>(static_cast<uint16_t>(std::lround(s * 32767))), 2);
    }
  }
}

void AudioFixture::startAudio(bool device) {
  // The dummy driver plays in real time without sound hardware, here and on CI alike.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  vm::Settings::instance().reset();
  vm::Settings::instance().set("audio", device ? "" : "off");
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(test.begin(), test.end(), '/', '_');  // parameterised names contain '/'
  dir_ = (fs::temp_directory_path() / ("velmora_audio_" + std::to_string(getpid()) + "_" + test))
             .string();
  fs::create_directories(dir_);
  vm::Settings::instance().set("resource-dir", dir_);
  vm::AudioClip::clearCache();
  startEngine();
}

void AudioFixture::TearDown() {
  EngineFixture::TearDown();
  vm::AudioClip::clearCache();
  vm::Settings::instance().reset();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of teardown. dir_ is still
  // empty if startAudio never ran.
  if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void AudioFixture::addTone(const std::string& loadPath, double seconds, int rate, int channels,
                           int bits) {
  fs::path file = fs::path(dir_) / (loadPath + ".wav");
  fs::create_directories(file.parent_path());
  writeToneWav(file.string(), seconds, rate, channels, bits);
}

void AudioFixture::useProjectResources() {
  vm::Settings::instance().set("resource-dir", velmora::build::kResourceDir);
  vm::AudioClip::clearCache();
}

}  // namespace vmtest
