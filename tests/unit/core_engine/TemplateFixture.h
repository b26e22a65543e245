#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Sprite.h"
#include "velmora/Template.h"

namespace vmtest {

/// Receives bound calls and writes them down.
class Receiver : public vm::Component {
 public:
  std::vector<std::string> calls;
  void hit(vm::Node* n) { calls.push_back("hit " + (n ? n->name : std::string("null"))); }
  void take(int number, std::string text) {
    calls.push_back("take " + std::to_string(number) + " " + text);
  }
};

enum class Mode { Off = 0, On = 1, Auto = 2 };

/// One field of every kind a template may set.
class Fields : public vm::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  vm::Vec2 offset;
  vm::Color tint;
  Mode mode = Mode::Off;
  vm::Sprite icon;
  vm::Ref<vm::Node> target;
  vm::Ref<Receiver> receiver;
  std::vector<vm::Ref<vm::Node>> nodes;
  std::vector<int> numbers;
  std::vector<std::string> words;
  std::vector<vm::Ref<Receiver>> receivers;
  vm::Event onFire;
};

/// A reference and an event, for nested templates and error cases.
class Link : public vm::Component {
 public:
  vm::Ref<vm::Node> target;
  vm::Event onFire;
};

/// A resource directory of its own (nested templates and sprites are loaded by path).
class TemplateFixture : public EngineFixture {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("velmora_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    vm::Settings::instance().set("resource-dir", dir.string());
    vm::Templates::clearCache();
    startEngine();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    vm::Templates::clearCache();
    vm::Settings::instance().reset();
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& loadPath, const std::string& text) {
    std::filesystem::path file = dir / loadPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::filesystem::path dir;
};

}  // namespace vmtest
