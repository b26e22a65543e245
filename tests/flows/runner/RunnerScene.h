#pragma once
// A small interface scene for the script runner tests, with components that record what the
// frames saw of the input.
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vmtest {

/// Records the input every frame (pointer, button edges, touches, accelerometer).
class InputProbe : public vm::Component {
 public:
  struct Frame {
    vm::Vec2 pointer;
    bool held = false, down = false, up = false;
    int touches = 0;
    vm::Vec3 accel;
  };
  static std::vector<Frame>& frames();
  void update() override;
};

/// A finger-driven switch: a press and release inside its rect toggle `light` (and may quit).
class TapToggle : public vm::Component {
 public:
  vm::Ref<vm::Node> light;
  bool quitOnClick = false;
  int clicks = 0;
  void update() override;

 private:
  bool pressedInside_ = false;
};

/// Reference fields for `field:` targets.
class RefHolder : public vm::Component {
 public:
  vm::Ref<vm::Node> one;
  std::vector<vm::Ref<vm::Node>> many;
  vm::Ref<TapToggle> button;
  int count = 0;
};

/// Starts the engine (750 × 1334, canvas scale 1) and builds the runner test scene under the
/// canvas: /Canvas/Root with Ok, Light (inactive), Caption, Twin ×2, Dialog (parked at
/// 10000, 10000) holding another Ok, Sleeping (inactive) holding a third Ok, and Quitter.
class RunnerSceneTest : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  vm::Node* node(const std::string& path) const;
  TapToggle* toggle(const std::string& path) const;
};

}  // namespace vmtest
