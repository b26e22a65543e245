/*
 * Starts an empty physics world and advances it from a hook in the Physics phase.
 */
#include "PhysicsWorld.h"
#include "Subsystems.h"
#include "velmora/Engine.h"
#include "velmora/Time.h"

namespace vm {

void installPhysics(Engine& e) {
  PhysicsWorld::reset();
  e.addPhaseHook(FramePhase::Physics, [] {
    if (auto* w = PhysicsWorld::get()) w->frame(Time::deltaTime());
  });
}

}  // namespace vm
