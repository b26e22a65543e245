/*
 * Stands between a unit's owner and the Animator on the same node. Commands go to the animator and
 * are skipped when there is none, while clip ends come back through tell to the owner's single
 * callback.
 */
#include "leftovers/unit/BaseController.h"

#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(BaseController) {
  t.method("onAttackComplete", &BaseController::onAttackComplete);
  t.method("onDeadComplete", &BaseController::onDeadComplete);
  t.method("play", &BaseController::play);
  t.method("stop", &BaseController::stop);
}

void BaseController::awake() { controller = node()->getComponent<vm::Animator>(); }

void BaseController::SetTrigger(const std::string& name) {
  if (vm::Animator* a = controller.get()) a->setTrigger(name);
  // Remembered even without an animator, so getTrigger reports the last request, not what was
  // played.
  trigger = name;
}

void BaseController::ResetTrigger(const std::string& name) {
  if (vm::Animator* a = controller.get()) a->resetTrigger(name);
}

std::string BaseController::getTrigger() const { return trigger; }

void BaseController::onController(std::function<void(const std::string&)> callback) {
  action = std::move(callback);
}

// A notification that comes before the owner has set a callback is dropped, not kept for later.
void BaseController::tell(const char* what) const {
  if (action) action(what);
}

void BaseController::onAttackComplete() { tell(Attack_Complete); }

void BaseController::onDeadComplete() { tell(Dead_Complete); }

void BaseController::play() {
  if (vm::Animator* a = controller.get()) a->speed = 1;
}

void BaseController::stop() {
  if (vm::Animator* a = controller.get()) a->speed = 0;
}

bool BaseController::isPlay() const {
  vm::Animator* a = controller.get();
  // Any other speed reads as not playing, 0.5 as well as 0.
  return a && a->speed == 1;
}
