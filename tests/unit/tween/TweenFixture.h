#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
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

/// Collects what the engine log receives while it lives.
struct LogCapture {
  LogCapture() {
    id = vm::Log::subscribe([this](const std::string& text, const std::string& stack, vm::LogKind kind) {
      entries.push_back({text, stack, kind});
    });
  }
  ~LogCapture() { vm::Log::unsubscribe(id); }
  int count(vm::LogKind kind) const {
    int n = 0;
    for (auto& e : entries) n += e.kind == kind ? 1 : 0;
    return n;
  }
  struct Entry {
    std::string text, stack;
    vm::LogKind kind;
  };
  std::vector<Entry> entries;
  int id = 0;
};

}  // namespace vmtest
