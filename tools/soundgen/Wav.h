#pragma once
#include <string>
#include <vector>

namespace soundgen {

/// Writes `samples` (-1..1, clipped) as a 16-bit PCM mono WAV file. False when it cannot.
bool writeWav(const std::string& file, const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
