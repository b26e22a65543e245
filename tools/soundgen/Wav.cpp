/*
 * Writes mono float samples as a WAV file: a 44-byte header, then the samples, with integers split
 * into bytes by hand so the output does not depend on the host's byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {
namespace {

// Low byte first, as WAV requires: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                     static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  out.write(b, 4);
}

}  // namespace

bool writeWav(const std::string& file, const std::vector<float>& samples, int sampleRate) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);  // PCM format chunk size
  put16(out, 1);   // PCM
  put16(out, 1);   // mono
  put32(out, static_cast<uint32_t>(sampleRate));
  put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
  put16(out, 2);                                      // bytes per frame
  put16(out, 16);                                     // bits per sample
  out.write("data", 4);
  put32(out, dataBytes);
  for (float s : samples) {
    // Clamping before scaling keeps the result within ±32767, so the int16_t cast cannot overflow;
    // 0.5 becomes 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return static_cast<bool>(out);
}

}  // namespace soundgen
