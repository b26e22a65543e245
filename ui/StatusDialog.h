#pragma once
#include <cstdint>
#include <functional>

#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {
class Text;
}

/// A small frame-rate overlay; counts only while GameManager::isDebug is on.
class StatusDialog : public vm::Component {
 public:
  vm::Ref<vm::Text> txt_fps;
  /// Frames counted in the current second.
  int32_t fps = 0;
  /// Seconds summed in the current second.
  float fpsTime = 0;
  std::function<void()> action;
  /// The node's anchored position when created.
  vm::Vec2 originalPos;

  void awake() override;
  /// Writes "fps:" and the frame count once a second while debugging.
  void update() override;
  /// Moves the overlay to anchored (x, y) and activates it.
  void show(float x, float y);
  void setOnClickFunc(std::function<void()> fn);
  /// Calls the stored callback (bound to a button of the overlay's template).
  void onClickFunc();

  /// Template of the overlay.
  static constexpr const char* path = "prefab/scene/base/StatusDialog";
};
