#include "particles/ParticleWorld.h"

#include <algorithm>

#include "SceneAccess.h"
#include "Subsystems.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/ParticleSystem.h"
#include "velmora/Time.h"

namespace vm {
namespace {

std::vector<ParticleSystem*> gSystems;
std::vector<ParticleSystem*> gStepping;  // kept between frames so stepping allocates nothing

}  // namespace

void ParticleWorld::add(ParticleSystem* system) {
  if (system->registered_) return;
  system->registered_ = true;
  gSystems.push_back(system);
}

void ParticleWorld::remove(ParticleSystem* system) {
  if (!system->registered_) return;
  system->registered_ = false;
  std::erase(gSystems, system);
}

void ParticleWorld::stepAll(float dt) {
  // A stop notification may disable or enable systems; step the ones enabled at frame start.
  gStepping.assign(gSystems.begin(), gSystems.end());
  for (ParticleSystem* s : gStepping) {
    if (!s->registered_) continue;
    guarded(SceneAccess::describe(s, "simulate"), [&] { s->simulate(dt); });
  }
}

void ParticleWorld::reset() {
  // Systems of an earlier run unregistered themselves when that scene was destroyed.
  gSystems.clear();
}

void installParticles(Engine& e) {
  ParticleWorld::reset();
  e.addPhaseHook(FramePhase::LateUpdate, [] { ParticleWorld::stepAll(Time::deltaTime()); });
}

}  // namespace vm
