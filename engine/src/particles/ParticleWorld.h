#pragma once
#include <vector>

namespace vm {

class ParticleSystem;

/// The enabled particle systems, stepped once per frame in the late-update phase.
class ParticleWorld {
 public:
  static void add(ParticleSystem* system);
  static void remove(ParticleSystem* system);
  /// Advances every enabled system by `dt` seconds, in the order they were enabled.
  static void stepAll(float dt);
  static void reset();
};

}  // namespace vm
