/*
 * Emits particles and, after a delay, steers them to a point until none is left. Play stores the
 * target, schedules setActive and emits; update idles until the flag is set, then copies the live
 * particles into arrPar, moves them and writes them back. awake has to run before Play, since it
 * sizes that buffer and records the emission amount Play restores.
 */
#include "ui/effects/ParticleTargetMove.h"

#include <algorithm>
#include <span>

#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

namespace {
constexpr float kLayoutUnitsPerWorldUnit = 100;
}

void ParticleTargetMove::awake() {
  par = node()->getComponent<vm::ParticleSystem>();
  if (!par) {
    vm::Log::error("ParticleTargetMove on " + node()->path() + " has no ParticleSystem");
    return;
  }
  // The one allocation: every frame reads and writes the live particles through this buffer.
  arrPar.resize(static_cast<size_t>(std::max(par->maxParticles, 0)));
  speedAdd = 0;
  originEmissionRate = oncePar ? static_cast<float>(par->burstCount) : par->rateOverTime;
}

ParticleTargetMove* ParticleTargetMove::Play(vm::Vec3 pos, int emit_count) {
  wPos = pos;
  // A delayed call rather than invoke by name: it also works on components made in code.
  delayCall(delayTime + 0.01f, [this] { setActive(); });
  if (!par) par = node()->getComponent<vm::ParticleSystem>();
  if (!par) {
    vm::Log::error("ParticleTargetMove on " + node()->path() + " has no ParticleSystem");
    return this;
  }
  if (oncePar) {
    par->burstCount = static_cast<int>(originEmissionRate);
  } else {
    // update sets this rate to 0 when a particle arrives, so a replay needs the recorded value
    // back.
    par->rateOverTime = originEmissionRate;
  }
  speedAdd = 0;
  isActive = false;
  par->stop();
  par->emit(emit_count);
  return this;
}

void ParticleTargetMove::setActive() { isActive = true; }

void ParticleTargetMove::onCompleteFunc(std::function<void()> fn) { action = std::move(fn); }

float ParticleTargetMove::worldUnitScale() const {
  auto& engine = vm::Engine::instance();
  vm::Node* canvas = engine.initialized() ? engine.canvas() : nullptr;
  bool onInterface = node()->isRect() || (canvas && canvas->isAncestorOf(node()));
  // On the interface a canvasScale of 2 makes one unit of speed 200 pixels per second.
  return onInterface ? kLayoutUnitsPerWorldUnit * engine.canvasScale() : 1.0f;
}

void ParticleTargetMove::update() {
  if (!isActive || !par) return;
  vm::ParticleSystem* system = par.get();
  // A system that grew after creation is read up to the buffer's size, never reallocated.
  arrCount = system->getParticles(arrPar);
  // Unscaled time keeps the homing speed independent of the game's time scale.
  float dt = vm::Time::unscaledDeltaTime();
  if (arrCount == 0) {
    isActive = false;
    system->stop();
    speedAdd = 0;
    node()->setActive(false);
    if (action) {
      auto fn = action;  // the action may replace itself
      fn();
    }
  } else {
    speedAdd += dt * speedAddDelta;
  }
  vm::Vec2 target = wPos.xy();
  // Off the interface, speed 0.1, speedAdd 2 and dt 0.02 give a step of 2.1 * 1 * 0.02 = 0.042.
  float step = (speed + speedAdd) * worldUnitScale() * dt;
  for (int i = 0; i < arrCount; ++i) {
    vm::Particle& p = arrPar[static_cast<size_t>(i)];
    vm::Vec2 at = system->toWorld(p.position);
    vm::Vec2 d = target - at;
    float distance = d.length();
    // Landing on the target when it is within one step prevents overshooting. With a step of zero
    // or more it also keeps a distance of 0 out of the division below.
    if (distance <= step) {
      p.position = system->fromWorld(target);
      p.remainingLifetime = 0;
      system->rateOverTime = 0;
    } else {
      p.position = system->fromWorld(at + d * (step / distance));
    }
  }
  system->setParticles(std::span<const vm::Particle>(arrPar.data(), static_cast<size_t>(arrCount)));
}

VM_REGISTER(ParticleTargetMove) {
  t.field("speed", &ParticleTargetMove::speed);
  t.field("delayTime", &ParticleTargetMove::delayTime);
  t.field("speedAddDelta", &ParticleTargetMove::speedAddDelta);
  t.field("oncePar", &ParticleTargetMove::oncePar);
  t.method("setActive", &ParticleTargetMove::setActive);
}
