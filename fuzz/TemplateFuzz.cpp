// A template's JSON through the compiler and, when it compiles, the builder, with every
// component type the game registers.
#include "FuzzEnv.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  vm::EngineConfig config;
  config.headless = true;
  vm::Engine::instance().init(config);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzzenv::text(data, size);
  vm::Templates::checkText(text, "fuzz/Template");
  if (auto copy = vm::Templates::instantiateText(text, "fuzz/Template")) {
    copy->setParent(vm::Engine::instance().root());
    vm::Engine::instance().step(1.0f / 60.0f);
    vm::Node::destroy(copy.get());
    vm::Engine::instance().step(1.0f / 60.0f);
  }
  return 0;
}
