/*
 * Emits, ages and draws simple particles for one node. While enabled, the system is registered
 * with ParticleWorld, whose stepAll() calls simulate(); that moves the living particles first,
 * then emits new ones, then reports the end once. Starting, emitting or setting particles arms
 * that report, and sending it or disabling the system disarms it. Positions are kept either in the
 * node's space or in world space, as simulationSpace says, and draw() converts them to the screen.
 */
#include "velmora/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "particles/ParticleWorld.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

constexpr float kGravity = 9.81f;  // metres per second²
constexpr float kLayoutUnitsPerMetre = 100.0f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr int kDotSegments = 16;

// Unit circle for the default dot: the renderer draws fans, so one shared ring serves all.
const std::array<Vec2, kDotSegments + 1>& unitRing() {
  static const auto ring = [] {
    std::array<Vec2, kDotSegments + 1> r{};
    // The last point repeats the first angle, so the fan closes without a special case.
    for (int i = 0; i <= kDotSegments; ++i) {
      float a = kTwoPi * static_cast<float>(i) / kDotSegments;
      r[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return r;
  }();
  return ring;
}

void drawDisc(RenderContext& ctx, Vec2 centre, float radius, Color color) {
  const auto& ring = unitRing();
  // The centre plus the 17 ring points make 18 entries.
  std::array<Vec2, kDotSegments + 2> points{};
  std::array<Vec2, kDotSegments + 2> uvs{};
  points[0] = centre;
  uvs[0] = {0.5f, 0.5f};
  for (size_t i = 0; i < ring.size(); ++i) {
    points[i + 1] = centre + ring[i] * radius;
    uvs[i + 1] = Vec2{0.5f, 0.5f} + ring[i] * 0.5f;
  }
  ctx.drawPolygon(Sprite(), points.data(), uvs.data(), static_cast<int>(points.size()), color);
}

// A soft dot without a texture: a faint halo under a smaller opaque core.
void drawSoftDot(RenderContext& ctx, Vec2 centre, float radius, Color color) {
  drawDisc(ctx, centre, radius, {color.r, color.g, color.b, color.a * 0.35f});
  drawDisc(ctx, centre, radius * 0.6f, color);
}

Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::awake() {
  reseed();
  reserve();
}

void ParticleSystem::onEnable() {
  ParticleWorld::add(this);
  // Comes after registration, so a system that starts here is already in the list to be stepped.
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  ParticleWorld::remove(this);
  // A hidden system shows nothing and owes no notification; enabling it again starts afresh.
  playing_ = false;
  // Disarming matters as much as clearing: an armed system without particles would send its stop
  // notification at the next step after being enabled again.
  burstPending_ = false;
  armed_ = false;
  particles_.clear();
}

void ParticleSystem::onDestroy() { ParticleWorld::remove(this); }

void ParticleSystem::reseed() {
  rng_.seed(static_cast<std::mt19937::result_type>(static_cast<uint32_t>(seed)));
  seeded_ = true;
}

void ParticleSystem::reserve() {
  size_t want = static_cast<size_t>(std::max(maxParticles, 0));
  // Grows only; lowering maxParticles keeps the larger buffer.
  if (particles_.capacity() < want) particles_.reserve(want);
}

float ParticleSystem::random01() {
  // 24 random bits: the same sequence on every standard library, unlike the distributions.
  return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::play() {
  if (playing_) return;
  // Reseeding once the last run has fully ended makes each replay use the same random sequence. If
  // old particles are still alive, the sequence goes on instead.
  if (!isAlive() || !seeded_) reseed();
  reserve();
  playing_ = true;
  burstPending_ = true;
  armed_ = true;
  cycleTime_ = 0;
  emissionDebt_ = 0;
}

// Without clearParticles the living particles age out normally. The system stays armed in both
// cases, so the stop notification comes from a later simulate(), not from this call.
void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  burstPending_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::onInterface() const {
  Node* canvas = Engine::instance().initialized() ? Engine::instance().canvas() : nullptr;
  const Node* n = node();
  if (!n) return false;
  return n->isRect() || (canvas && (n == canvas || canvas->isAncestorOf(n)));
}

// Maps a new particle from node space to the space it is stored in: the node's transform for world
// space, identity for local space.
Affine2 ParticleSystem::simulationTransform() const {
  if (simulationSpace == SimulationSpace::World && node()) return node()->localToWorld();
  return Affine2{};
}

Vec2 ParticleSystem::worldGravity() const {
  float perMetre = 1.0f;  // world units are metres
  // Interface nodes measure in layout units: with a modifier of 1 and a canvas scale of 2, gravity
  // is -9.81 * 100 * 2 = -1962 per second².
  if (onInterface()) perMetre = kLayoutUnitsPerMetre * Engine::instance().canvasScale();
  return {0.0f, -kGravity * gravityModifier * perMetre};
}

Vec2 ParticleSystem::toWorld(Vec2 p) const {
  if (simulationSpace == SimulationSpace::World || !node()) return p;
  return node()->localToWorld().apply(p);
}

Vec2 ParticleSystem::fromWorld(Vec2 p) const {
  if (simulationSpace == SimulationSpace::World || !node()) return p;
  return node()->worldToLocal().apply(p);
}

void ParticleSystem::spawn(const Affine2& toSimulation) {
  Vec2 pos{0, 0};
  Vec2 dir{0, 1};
  switch (shape) {
    case ParticleShape::Point: {
      float a = kTwoPi * random01();
      dir = {std::cos(a), std::sin(a)};
      break;
    }
    case ParticleShape::Circle: {
      float a = kTwoPi * random01();
      // Without the root, particles would crowd the centre: half of them would fall within half
      // the radius, which holds only a quarter of the area.
      float r = shapeRadius * std::sqrt(random01());  // uniform over the disc's area
      dir = {std::cos(a), std::sin(a)};
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      pos = {(random01() * 2.0f - 1.0f) * shapeRadius, 0.0f};
      // shapeAngle is the spread to each side of straight up, so 30 gives directions from -30 to
      // +30 degrees.
      float a = (random01() * 2.0f - 1.0f) * shapeAngle * kDegToRad;
      dir = {-std::sin(a), std::cos(a)};
      break;
    }
  }
  Particle p;
  p.position = toSimulation.apply(pos);
  p.velocity = toSimulation.applyVector(dir * startSpeed);
  p.startLifetime = startLifetime;
  p.remainingLifetime = startLifetime;
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

// Adds up to `count` particles, playing or not, and drops what exceeds maxParticles: with 95 alive
// and a limit of 100, emit(10) adds 5.
void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  if (!seeded_) reseed();
  reserve();
  Affine2 toSimulation = simulationTransform();
  size_t limit = static_cast<size_t>(std::max(maxParticles, 0));
  for (int i = 0; i < count && particles_.size() < limit; ++i) spawn(toSimulation);
  if (!particles_.empty()) armed_ = true;
}

void ParticleSystem::simulate(float dt) {
  dt = std::max(dt, 0.0f);
  Vec2 gravity = worldGravity();
  // Gravity is computed in world axes; local particles need it in the node's axes, or they would
  // fall sideways under a rotated node.
  if (simulationSpace == SimulationSpace::Local && node())
    gravity = node()->worldToLocal().applyVector(gravity);

  // Age, move and compact in one pass; order (and so draw order) is kept.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.remainingLifetime -= dt;
    // Skipping without advancing `kept` removes the particle; later ones slide down over its
    // place.
    if (p.remainingLifetime <= 0) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // The share of life used: 0.5 s left of 2 s gives 0.75. A zero start lifetime counts as fully
    // used, which also avoids dividing by zero.
    float t = p.startLifetime > 0 ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Computed from the system's fields, so it replaces any colour given to a particle through
    // setParticles(). Size below works the same way.
    if (colorOverLifetime) p.color = lerp(startColor, endColor, t);
    if (sizeOverLifetime) p.size = startSize + (endSize - startSize) * t;
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  // Emission follows the ageing pass, so new particles are first moved and aged in the next step.
  if (playing_) {
    if (burstPending_) {
      burstPending_ = false;
      emit(burstCount);
    }
    cycleTime_ += dt;
    // Fractions carry over between steps: at 10 per second and a step of 0.25 s, 2.5 are owed, 2
    // are emitted and 0.5 waits.
    emissionDebt_ += static_cast<double>(std::max(rateOverTime, 0.0f)) * dt;
    // A little slack so that 60 steps of 1/60 s at 10/s owe exactly 10, not 9.9999.
    int due = static_cast<int>(std::floor(emissionDebt_ + 1e-6));
    if (due > 0) {
      // The slack can round up to one more than is owed, so the remainder is held at zero. The
      // debt is paid even when emit() hits the particle limit, so dropped particles are not made
      // up later.
      emissionDebt_ = std::max(0.0, emissionDebt_ - due);
      emit(due);
    }
    if (cycleTime_ >= duration) {
      if (!looping) {
        playing_ = false;
      } else if (duration > 0) {
        // Keeps the overshoot, so cycles don't drift: with a duration of 2, a time of 2.1 becomes
        // 0.1. A step spanning several cycles still gives one burst. A looping system with zero
        // duration skips this, since fmod by zero is not a number.
        cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration));
        emit(burstCount);
      }
    }
  }

  if (armed_ && !isAlive()) {
    // Cleared before the listeners run, so a play() or emit() made by one of them arms the system
    // again for its own end.
    armed_ = false;
    onStopped.invoke();
    if (stoppedCallback) {
      auto fn = stoppedCallback;  // the callback may replace itself
      guarded("ParticleSystem stop callback", fn);
    }
  }
}

int ParticleSystem::getParticles(std::span<Particle> out) const {
  size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

// Replaces all particles and drops those beyond maxParticles. An empty span leaves the armed state
// alone, so a stop notification that is still owed is sent later.
void ParticleSystem::setParticles(std::span<const Particle> in) {
  reserve();
  size_t n = std::min(in.size(), static_cast<size_t>(std::max(maxParticles, 0)));
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
  if (!particles_.empty()) armed_ = true;
}

void ParticleSystem::draw(RenderContext& ctx) {
  if (particles_.empty() || !node()) return;
  bool local = simulationSpace == SimulationSpace::Local;
  Affine2 l2w = local ? node()->localToWorld() : Affine2{};
  float pixels = ctx.pixelScale();
  for (const Particle& p : particles_) {
    Vec2 c = ctx.toScreen(local ? l2w.apply(p.position) : p.position);
    // `size` is the full width, so half of it serves as the dot's radius or the sprite's half
    // side.
    float h = 0.5f * p.size * pixels;
    if (h <= 0 || p.color.a <= 0) continue;
    if (!sprite.valid()) {
      drawSoftDot(ctx, c, h, p.color);
      continue;
    }
    Vec2 corners[4] = {c + Vec2{-h, -h}, c + Vec2{h, -h}, c + Vec2{h, h}, c + Vec2{-h, h}};
    ctx.drawSprite(sprite, corners, p.color);
  }
}

// Lookups by name match these strings, so renaming one breaks whatever refers to it.
VM_REGISTER(ParticleSystem) {
  t.field("duration", &ParticleSystem::duration);
  t.field("looping", &ParticleSystem::looping);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.field("endColor", &ParticleSystem::endColor);
  t.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.field("endSize", &ParticleSystem::endSize);
  t.field("gravityModifier", &ParticleSystem::gravityModifier);
  t.field("simulationSpace", &ParticleSystem::simulationSpace);
  t.field("seed", &ParticleSystem::seed);
  t.field("rateOverTime", &ParticleSystem::rateOverTime);
  t.field("burstCount", &ParticleSystem::burstCount);
  t.field("shape", &ParticleSystem::shape);
  t.field("shapeRadius", &ParticleSystem::shapeRadius);
  t.field("shapeAngle", &ParticleSystem::shapeAngle);
  t.field("sprite", &ParticleSystem::sprite).optional();
  t.field("onStopped", &ParticleSystem::onStopped).optional();
  t.method("play", &ParticleSystem::play);
  t.method("stop", &ParticleSystem::stop);
  t.method("clear", &ParticleSystem::clear);
  t.method("emit", &ParticleSystem::emit);
}

}  // namespace vm
