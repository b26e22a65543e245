#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <vector>

#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/Math.h"
#include "velmora/RenderContext.h"
#include "velmora/Sprite.h"

namespace vm {

/// One live particle. Position and velocity are in the system's simulation space (see
/// SimulationSpace); callers may change any field in place between steps.
struct Particle {
  /// Where the particle is, in the simulation space.
  Vec2 position;
  /// Units of the simulation space per second.
  Vec2 velocity;
  /// Seconds left; at 0 or below the particle is removed by the next step.
  float remainingLifetime = 0;
  /// Seconds it had at birth; the over-lifetime fades run from birth to 0 s left.
  float startLifetime = 0;
  /// Diameter in the node's own units (layout units on interface nodes, world units elsewhere).
  float size = 1;
  /// Tint of the sprite or dot; a particle with alpha 0 is not drawn.
  Color color;
};

/// Where particles are born and which way they fly, in the node's local space (+y is up).
enum class ParticleShape {
  Point = 0,   ///< at the node, in every direction
  Circle = 1,  ///< anywhere inside `shapeRadius`, flying outwards
  Cone = 2,    ///< along a base `2 × shapeRadius` wide, up within ±`shapeAngle` degrees
};

/// The space particle positions live in.
enum class SimulationSpace {
  /// The node's local space: particles follow the node when it moves. Units are the node's
  /// own (layout units on interface nodes, world units on world nodes).
  Local = 0,
  /// World space: particles stay where they were born. Under the canvas that is screen pixels
  /// (the canvas scale turns layout-unit speeds into pixels); elsewhere world units.
  World = 1,
};

/// A particle emitter drawn as sprites in tree order. Speeds and sizes are given in the node's
/// own units: layout units on interface nodes, world units on world nodes; gravity is
/// 9.81 m/s² × gravityModifier (1 m = 100 layout units = 1 world unit). The engine advances
/// every enabled system once per frame after lateUpdate, on scaled time. A system is
/// deterministic for a given `seed`.
class ParticleSystem : public Component, public Drawable {
 public:
  // --- main ---
  /// Seconds of one emission cycle.
  float duration = 5;
  /// Starts a new cycle (with a new burst) when one ends; otherwise emission stops.
  bool looping = true;
  /// Calls play() whenever the system becomes enabled.
  bool playOnAwake = true;
  /// Live particles never exceed this; emission beyond it is dropped.
  int maxParticles = 1000;
  /// Seconds each new particle lives.
  float startLifetime = 5;
  /// Speed of a new particle along its shape's direction, in the node's units per second.
  float startSpeed = 5;
  /// Diameter of a new particle in the node's units.
  float startSize = 1;
  /// Colour of a new particle.
  Color startColor = Color::white();
  /// Fades the colour from startColor to endColor over each particle's life.
  bool colorOverLifetime = false;
  /// The colour a particle ends its life with (with colorOverLifetime).
  Color endColor = Color::white();
  /// Grows or shrinks the size from startSize to endSize over each particle's life.
  bool sizeOverLifetime = false;
  /// The size a particle ends its life with (with sizeOverLifetime).
  float endSize = 0;
  /// Scales gravity (9.81 m/s², down in world space); 0 leaves particles on their course.
  float gravityModifier = 0;
  /// Space the particles live in; Local makes them follow the node.
  SimulationSpace simulationSpace = SimulationSpace::Local;
  /// Seeds the system's random numbers (on creation and when a dead system plays again).
  int seed = 0;

  // --- emission ---
  /// Particles per second while playing.
  float rateOverTime = 10;
  /// Particles emitted at the start of each cycle.
  int burstCount = 0;

  // --- shape ---
  /// Where particles are born and which way they fly.
  ParticleShape shape = ParticleShape::Cone;
  /// Radius of the circle or half-width of the cone's base, in the node's units.
  float shapeRadius = 0;
  /// Half-angle of the cone in degrees.
  float shapeAngle = 25;

  // --- rendering ---
  /// Drawn per particle at its size and colour; empty draws a soft round dot.
  Sprite sprite;

  /// Raised once when the system has stopped emitting and its last particle has died.
  Event onStopped;
  /// Called right after onStopped.
  std::function<void()> stoppedCallback;

  /// Starts emitting (does nothing while already playing). The cycle's burst comes with the
  /// next step, so the node can still be placed after play() in the same frame.
  void play();
  /// Stops emitting; live particles finish their lives unless `clearParticles`.
  void stop(bool clearParticles = false);
  /// Removes every live particle at once.
  void clear();
  /// Emits `count` particles now (also while stopped), up to maxParticles.
  void emit(int count);
  /// Advances the system by `dt` seconds: ages, moves and removes particles, then emits.
  void simulate(float dt);

  /// True from play() until stop() or the end of a non-looping duration.
  bool isPlaying() const { return playing_; }
  /// Playing or with live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current emission cycle.
  float cycleTime() const { return static_cast<float>(cycleTime_); }

  /// The live particles, to read and write in place (valid until the next step or emit).
  std::span<Particle> particles() { return particles_; }
  /// The live particles, read-only.
  std::span<const Particle> particles() const { return particles_; }
  /// How many particles are alive.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Copies up to out.size() live particles into `out`; returns how many.
  int getParticles(std::span<Particle> out) const;
  /// Replaces the live particles with `in` (at most maxParticles of them).
  void setParticles(std::span<const Particle> in);
  /// World position of a position in the simulation space.
  Vec2 toWorld(Vec2 simulationPosition) const;
  /// Simulation-space position of a world position.
  Vec2 fromWorld(Vec2 worldPosition) const;

  /// Seeds the random numbers and reserves room for maxParticles.
  void awake() override;
  /// Joins the per-frame step and plays when playOnAwake.
  void onEnable() override;
  /// Leaves the step and drops every particle without raising onStopped: enabling the system
  /// again starts afresh.
  void onDisable() override;
  /// Leaves the per-frame step.
  void onDestroy() override;
  /// Draws each particle centred on its position, `size` across: `sprite`, or the dot.
  void draw(RenderContext& ctx) override;

 private:
  friend class ParticleWorld;
  void reseed();
  void reserve();
  float random01();
  void spawn(const Affine2& toSimulation);
  Affine2 simulationTransform() const;
  Vec2 worldGravity() const;
  bool onInterface() const;

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  double cycleTime_ = 0;
  double emissionDebt_ = 0;  // fractional particles owed by rateOverTime
  bool playing_ = false;
  bool burstPending_ = false;
  bool armed_ = false;  // a stop notification is owed once the system dies
  bool registered_ = false;
  bool seeded_ = false;
};

}  // namespace vm
