#pragma once
#include "velmora/Math.h"

struct _SDL_Sensor;

namespace vm {

/// The device's accelerometer through SDL, where there is one (phones; desktops have none), or
/// the browser's `devicemotion` events in the web build.
class MotionSensor {
 public:
  /// Opens the first accelerometer SDL reports; false when there is none.
  bool open();
  void close();
  bool isOpen() const { return sensor_ != nullptr || listening_; }
  /// The reading in g on the device axes; false when there is no reading yet.
  bool read(Vec3& g);

 private:
  _SDL_Sensor* sensor_ = nullptr;
  bool listening_ = false;  // the browser's events are subscribed
};

}  // namespace vm
