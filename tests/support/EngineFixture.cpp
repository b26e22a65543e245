/*
 * Drives the process-wide engine singleton for tests: initialises it headless at a chosen size,
 * steps it at a fixed rate, and stops it at teardown.
 */
#include "support/EngineFixture.h"

namespace vmtest {

void EngineFixture::startEngine(int width, int height) {
  vm::EngineConfig config;
  config.screenWidth = width;
  config.screenHeight = height;
  config.headless = true;
  vm::Engine::instance().init(config);
}

void EngineFixture::TearDown() { vm::Engine::instance().shutdown(); }

void EngineFixture::frames(int count) {
  for (int i = 0; i < count; ++i) vm::Engine::instance().step(1.0f / 60.0f);
}

}  // namespace vmtest
