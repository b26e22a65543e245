/*
 * Hooks the particle system's stop on awake, so that it deactivates the node and then runs the
 * stored action.
 */
#include "ui/effects/ParticlePenquan.h"

#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

void ParticlePenquan::awake() {
  par = node()->getComponent<vm::ParticleSystem>();
  if (!par) {
    vm::Log::error("ParticlePenquan on " + node()->path() + " has no ParticleSystem");
    return;
  }
  vm::Ref<ParticlePenquan> self(this);
  par->stoppedCallback = [self] {
    if (!self) return;
    // Done before the action, so an action that activates the node again is not undone.
    self->node()->setActive(false);
    if (self->action) {
      auto fn = self->action;  // the action may replace itself
      fn();
    }
  };
}

void ParticlePenquan::onCompleteFunc(std::function<void()> fn) { action = std::move(fn); }

VM_REGISTER(ParticlePenquan) {}
