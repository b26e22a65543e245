// Plugs the autoplay demo into the velmora executable (`velmora --demo`). Only the executable
// links this file, so test binaries keep the engine's own demo unless they register this one.
#include "autoplay/Demo.h"

namespace {
const bool registered = [] {
  autoplay::registerDemo();
  return true;
}();
}  // namespace
