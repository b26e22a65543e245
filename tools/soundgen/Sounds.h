#pragma once
#include "Synth.h"

namespace soundgen {

constexpr int kSampleRate = 22050;

/// "audio/click": a short, crisp interface click (40 ms).
Buffer click();

/// "audio/bg": a calm pentatonic tune over soft pads and a light bass, 12 bars at 80 beats a
/// minute (36 s). Rendered as a loop: the last bar's tails ring on into the first.
Buffer backgroundLoop();

/// "audio/pass": the little fanfare of a solved level, a rising C major arpeggio of bells
/// that lands on a held chord (about 1.2 s).
Buffer passJingle();

}  // namespace soundgen
