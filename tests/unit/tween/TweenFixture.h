#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "unit/core_engine/LogCapture.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"

namespace vmtest {

/// A headless engine with one interface node under the canvas, and a clock in seconds.
class TweenFixture : public EngineFixture {
 protected:
  void SetUp() override {
    startEngine();
    node = addRect("Target");
  }

  vm::Node* addRect(const std::string& name, vm::Node* parent = nullptr) {
    auto n = vm::Node::create(name, true);
    n->setParent(parent ? parent : vm::Engine::instance().canvas());
    return n.get();
  }

  /// Runs the frames of `s` seconds at 60 per second.
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

  vm::Node* node = nullptr;
};

}  // namespace vmtest
