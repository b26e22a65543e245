// The browser's accelerometer: `devicemotion` events, which arrive between frames; the frame
// reads the latest one.
#include <emscripten/html5.h>

#include "motion/DeviceMotion.h"
#include "motion/MotionSensor.h"
#include "velmora/Log.h"

namespace vm {
namespace {

std::optional<Vec3> gLatest;
bool gListening = false;

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  // Not e->supportedFields: Emscripten 3.1.6 never fills it in. A missing value reads NaN.
  if (auto g =
          motionFromDeviceMotion(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                                 e->accelerationIncludingGravityZ))
    gLatest = g;
  return EM_FALSE;
}

}  // namespace

bool MotionSensor::open() {
  if (!gListening)
    gListening = emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onMotion) ==
                 EMSCRIPTEN_RESULT_SUCCESS;
  // Whether a sensor exists shows only with its first reading: until then the keyboard tilts.
  listening_ = gListening;
  return gListening;
}

void MotionSensor::close() {}

bool MotionSensor::read(Vec3& g) {
  if (!gLatest) return false;
  g = *gLatest;
  return true;
}

}  // namespace vm
