/*
 * Keeps the frame clock in one file-local struct, which advance() moves on and the getters read.
 */
#include "velmora/Time.h"

namespace vm {
namespace {
struct Clock {
  float dt = 0, unscaledDt = 0, time = 0, unscaledTime = 0, levelStart = 0, scale = 1;
  int frames = 0;
} clock;
}  // namespace

float Time::deltaTime() { return clock.dt; }
float Time::unscaledDeltaTime() { return clock.unscaledDt; }
float Time::time() { return clock.time; }
float Time::unscaledTime() { return clock.unscaledTime; }
float Time::timeSinceLevelLoad() { return clock.time - clock.levelStart; }
int Time::frameCount() { return clock.frames; }
float Time::timeScale() { return clock.scale; }
// A negative scale becomes 0, which halts time() while unscaledTime() runs on.
void Time::setTimeScale(float scale) { clock.scale = scale < 0 ? 0 : scale; }

void Time::advance(float unscaledSeconds) {
  clock.unscaledDt = unscaledSeconds;
  // At scale 0.5 a step of 0.02 adds 0.01 to time.
  clock.dt = unscaledSeconds * clock.scale;
  clock.time += clock.dt;
  clock.unscaledTime += unscaledSeconds;
  ++clock.frames;
}

void Time::markLevelLoaded() { clock.levelStart = clock.time; }
void Time::reset() { clock = Clock{}; }

}  // namespace vm
