#pragma once
#include <functional>
#include <vector>

#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Object.h"
#include "velmora/ParticleSystem.h"

/// Homing particles: after `Play` the system's particles drift as emitted for `delayTime`,
/// then fly to `wPos`, faster and faster; when the last one has arrived the node switches
/// itself off and `action` runs. Speeds are in world units (100 layout units); on the
/// interface they are turned into the canvas's pixels.
class ParticleTargetMove : public vm::Component {
 public:
  /// The system driven (the node's own).
  vm::Ref<vm::ParticleSystem> par;
  /// Work buffer, sized once to the system's maximum particle count.
  std::vector<vm::Particle> arrPar;
  /// Particles alive this frame.
  int arrCount = 0;
  /// Base flight speed, world units per second.
  float speed = 0.1f;
  /// Seconds after Play before the particles start homing.
  float delayTime = 1;
  /// The emission amount Play restores (burst count or rate over time, see oncePar).
  float originEmissionRate = 0;
  /// Homing is on.
  bool isActive = false;
  /// Extra speed gained so far, world units per second.
  float speedAdd = 0;
  /// Growth of speedAdd, world units per second².
  float speedAddDelta = 2;
  /// The system emits by its first burst (true) or by rate over time (false).
  bool oncePar = false;
  /// The target point in world space.
  vm::Vec3 wPos;
  /// Runs when the last particle has arrived.
  std::function<void()> action;

  void awake() override;
  void update() override;

  /// Emits `emit_count` particles now and sends them to `pos` after `delayTime` + 0.01 s.
  ParticleTargetMove* Play(vm::Vec3 pos, int emit_count);
  /// Starts homing (scheduled by Play).
  void setActive();
  /// Sets the action run when the last particle has arrived.
  void onCompleteFunc(std::function<void()> fn);

 private:
  // Pixels (or world units) of the system's world space per world unit of speed.
  float worldUnitScale() const;
};
