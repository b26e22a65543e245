#pragma once
#include <functional>

#include "velmora/Component.h"
#include "velmora/Object.h"
#include "velmora/ParticleSystem.h"

/// A particle burst that switches its node off and reports when its system has stopped
/// (stopped emitting and its last particle died).
class ParticlePenquan : public vm::Component {
 public:
  /// The system watched (the node's own).
  vm::Ref<vm::ParticleSystem> par;
  /// Runs after the node has been switched off.
  std::function<void()> action;

  void awake() override;
  /// Sets the action run when the system stops.
  void onCompleteFunc(std::function<void()> fn);
};
