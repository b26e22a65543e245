// Writes the game's generated sounds into a folder: click.wav, bg.wav and pass.wav.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Sounds.h"
#include "Wav.h"

namespace {

bool write(const std::filesystem::path& dir, const char* name, const soundgen::Buffer& b) {
  std::filesystem::path file = dir / name;
  if (!soundgen::writeWav(file.string(), b.samples, b.sampleRate)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
    return false;
  }
  double sum = 0;
  float peak = 0;
  // Measures the samples as passed in, before the clipping writeWav applies, so a printed peak
  // above 1 means the file was clipped.
  for (float s : b.samples) {
    sum += static_cast<double>(s) * s;
    peak = std::fmax(peak, std::fabs(s));
  }
  // An empty buffer would otherwise divide zero by zero.
  double rms = b.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(b.samples.size()));
  std::printf("%s: %.3f s, %d Hz mono, peak %.3f, rms %.3f\n", file.string().c_str(), b.seconds(),
              b.sampleRate, peak, rms);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir(argv[1]);
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing; a folder that cannot
  // be used then shows up as failed writes below.
  std::filesystem::create_directories(dir, ec);
  bool ok = write(dir, "click.wav", soundgen::click());
  // The call stands left of && so that an earlier failure does not skip this file.
  ok = write(dir, "bg.wav", soundgen::backgroundLoop()) && ok;
  ok = write(dir, "pass.wav", soundgen::passJingle()) && ok;
  return ok ? 0 : 1;
}
