/*
 * Starts the engine, runs one step, shuts it down.
 */
#include <cstdio>

#include "velmora/Engine.h"

int main() {
  vm::Engine::instance().init({});
  vm::Engine::instance().step();
  vm::Engine::instance().shutdown();
  std::puts("velmora: engine skeleton");
  return 0;
}
