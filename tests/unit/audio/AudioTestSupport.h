#pragma once
#include <string>

#include "support/EngineFixture.h"

namespace vmtest {

/// Writes a PCM WAV of a sine tone: `seconds` long at `rate` Hz, `channels` channels,
/// `bits` 8 or 16 bits per sample.
void writeToneWav(const std::string& file, double seconds, int rate, int channels, int bits);

/// An engine test with its own resource folder for generated sound fixtures. `device` picks
/// SDL's dummy audio driver (real-time playback) or no device (playback on the engine clock).
class AudioFixture : public EngineFixture {
 protected:
  void startAudio(bool device);
  void TearDown() override;
  /// Writes a tone fixture under the test's resource folder as `<loadPath>.wav`.
  void addTone(const std::string& loadPath, double seconds, int rate = 22050, int channels = 1,
               int bits = 16);
  /// Points the resources at the project's own folder (the committed sounds).
  void useProjectResources();

  std::string dir_;
};

}  // namespace vmtest
