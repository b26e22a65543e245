#include "MotionSensor.h"

#include <SDL.h>

#include <string>

#include "motion/DeviceMotion.h"
#include "velmora/Log.h"

namespace vm {

bool MotionSensor::open() {
  close();
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    sensor_ = SDL_SensorOpen(i);
    if (!sensor_) continue;
    const char* name = SDL_SensorGetName(sensor_);
    Log::log(std::string("motion: reading the accelerometer ") + (name ? name : "?"));
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return false;
}

void MotionSensor::close() {
  // SDL_Quit may have closed the sensor already; then the handle is stale and only dropped.
  if (sensor_ && SDL_WasInit(SDL_INIT_SENSOR)) {
    SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
  }
  sensor_ = nullptr;
}

bool MotionSensor::read(Vec3& g) {
  if (!sensor_ || !SDL_WasInit(SDL_INIT_SENSOR)) return false;
  SDL_SensorUpdate();
  float d[3] = {0, 0, 0};
  if (SDL_SensorGetData(sensor_, d, 3) != 0) return false;
  // SDL reports the reaction to gravity in m/s² (upright: +9.8 on y), as browsers do.
  auto reading = motionFromDeviceMotion(d[0], d[1], d[2]);
  if (!reading) return false;  // nothing measured yet
  g = *reading;
  return true;
}

}  // namespace vm
