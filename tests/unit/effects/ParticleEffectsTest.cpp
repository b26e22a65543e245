/*
 * Drives the two particle components frame by frame and checks motion, switching off and
 * completion callbacks. The homing component waits after Play, then pulls its system's particles
 * to a target at growing speed and turns its node off once they have arrived. The other component
 * turns its node off when its system has run out. Systems are configured before their nodes join
 * the tree, because attaching wakes the components, and the fixed seed makes two systems
 * comparable particle by particle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/EngineFixture.h"
#include "ui/effects/ParticlePenquan.h"
#include "ui/effects/ParticleTargetMove.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/ParticleSystem.h"

namespace {

using vm::ParticleSystem;
using vm::Vec2;

class ParticleEffectsTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override { startEngine(); }

  // A still, long-lived system that emits only when told to.
  static void configure(ParticleSystem& ps) {
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    ps.startLifetime = 30;
    ps.startSpeed = 0.05f;
    ps.shape = vm::ParticleShape::Circle;
    ps.shapeRadius = 0.5f;
    ps.maxParticles = 64;
    ps.simulationSpace = vm::SimulationSpace::World;
    // Two systems set up here draw the same random values, which the exact comparison with the
    // twin depends on.
    ps.seed = 7;
  }

  ParticleSystem* makeSystem(vm::Node* parent, bool rect, Vec2 at) {
    auto node = vm::Node::create("Particles", rect);
    auto* ps = node->addComponent<ParticleSystem>();
    configure(*ps);
    node->setParent(parent);
    node->setWorldPosition(at);
    return ps;
  }

  // The component is added after the system is configured and attached, so it finds maxParticles
  // at 64 and sizes arrPar to match.
  ParticleTargetMove* makeHoming(vm::Node* parent, bool rect = false, Vec2 at = {0, 0}) {
    ParticleSystem* ps = makeSystem(parent, rect, at);
    return ps->node()->addComponent<ParticleTargetMove>();
  }
};

TEST_F(ParticleEffectsTest, HomingWaitsThenFliesFasterAndSwitchesOffOnceAllArrive) {
  vm::Node* root = vm::Engine::instance().root();
  ParticleTargetMove* fx = makeHoming(root);
  ParticleSystem* twin = makeSystem(root, false, {0, 0});  // the same system without homing
  ASSERT_TRUE(fx->par);
  ASSERT_EQ(fx->arrPar.size(), 64u);
  const vm::Particle* buffer = fx->arrPar.data();
  int actions = 0;
  fx->onCompleteFunc([&] { ++actions; });

  const vm::Vec3 target{3, 2, 0};
  EXPECT_EQ(fx->Play(target, 20), fx);
  twin->emit(20);
  EXPECT_EQ(fx->par->particleCount(), 20);

  // 1.01 s: the particles drift exactly as their system moves them.
  int frame = 0;
  // At 60 frames a second, 60 frames do not complete the wait. The 61st sets isActive, and homing
  // moves nothing until the frame after, so all 61 comparisons must be exact.
  for (; frame < 61; ++frame) {
    frames(1);
    auto a = fx->par->particles(), b = twin->particles();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].position, b[i].position) << "particle " << i << " frame " << frame + 1;
    }
  }
  EXPECT_TRUE(fx->isActive);

  // Homing: every particle closes in, and the approach speeds up.
  auto meanDistance = [&] {
    float sum = 0;
    for (const auto& p : fx->par->particles()) sum += Vec2::distance(p.position, target.xy());
    // The lower bound of 1 avoids dividing by zero when no particle is left.
    return sum / static_cast<float>(std::max(fx->par->particleCount(), 1));
  };
  float before = meanDistance();
  frames(10);
  float after10 = meanDistance();
  frames(10);
  float after20 = meanDistance();
  EXPECT_LT(after10, before);
  EXPECT_GT(after10 - after20, before - after10);  // faster and faster
  EXPECT_GT(fx->speedAdd, 0.3f);

  // The cap of 600 frames, 10 seconds, ends the loop even if the node never switches off, and the
  // checks below then fail.
  for (int i = 0; i < 600 && fx->node()->activeSelf(); ++i) frames(1);
  EXPECT_FALSE(fx->node()->activeSelf());
  EXPECT_FALSE(fx->isActive);
  EXPECT_EQ(fx->speedAdd, 0.0f);
  EXPECT_EQ(fx->par->rateOverTime, 0.0f);  // arrivals shut the emission
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(fx->arrPar.data(), buffer);  // the buffer was never reallocated
  // Half a second more shows that the callback is not repeated.
  frames(30);
  EXPECT_EQ(actions, 1);
}

TEST_F(ParticleEffectsTest, PlayRestoresTheEmissionAndRestartsTheWait) {
  vm::Node* root = vm::Engine::instance().root();
  auto node = vm::Node::create("Burst");
  auto* ps = node->addComponent<ParticleSystem>();
  configure(*ps);
  ps->burstCount = 12;
  auto* fx = node->addComponent<ParticleTargetMove>();
  // With oncePar set, the remembered emission is the burst count, here 12. Without it, as in the
  // second half, it is the rate over time, 8.
  fx->oncePar = true;
  node->setParent(root);
  EXPECT_EQ(fx->originEmissionRate, 12);

  // The emission is cleared and the system left playing, so that Play has something to undo. It
  // restores the burst of 12 but stops the system and emits its own 5 particles, hence a count of
  // 5 and not 17.
  ps->burstCount = 0;
  ps->play();
  fx->Play({1, 1, 0}, 5);
  EXPECT_EQ(ps->burstCount, 12);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(fx->wPos, (vm::Vec3{1, 1, 0}));
  frames(60);
  EXPECT_FALSE(fx->isActive);
  frames(1);
  EXPECT_TRUE(fx->isActive);

  // By rate: Play puts back the rate that arrivals switched off.
  auto other = vm::Node::create("Rate");
  auto* rated = other->addComponent<ParticleSystem>();
  configure(*rated);
  rated->rateOverTime = 8;
  auto* byRate = other->addComponent<ParticleTargetMove>();
  other->setParent(root);
  EXPECT_EQ(byRate->originEmissionRate, 8);
  rated->rateOverTime = 0;
  byRate->Play({0, 0, 0}, 3);
  EXPECT_EQ(rated->rateOverTime, 8);
}

TEST_F(ParticleEffectsTest, InterfaceHomingMovesInCanvasPixelsPerWorldUnit) {
  vm::Engine::instance().shutdown();
  startEngine(1500, 2668);  // canvas scale 2
  vm::Node* canvas = vm::Engine::instance().canvas();
  ParticleTargetMove* fx = makeHoming(canvas, true, {750, 700});
  fx->speed = 1;
  // Without acceleration or start speed, the homing speed is the only motion, so one frame's step
  // can be measured.
  fx->speedAddDelta = 0;
  fx->par->startSpeed = 0;
  fx->delayTime = 0;
  fx->Play({750, 2000, 0}, 1);
  frames(2);  // the invoke fires; homing starts the frame after
  ASSERT_TRUE(fx->isActive);
  float y0 = fx->par->particles()[0].position.y;
  frames(1);
  float y1 = fx->par->particles()[0].position.y;
  // 1 world unit = 100 layout units = 200 pixels here, per second.
  EXPECT_NEAR(y1 - y0, 200.0f / 60.0f, 0.05f);
}

TEST_F(ParticleEffectsTest, PenquanSwitchesOffAndReportsWhenItsSystemStops) {
  auto node = vm::Node::create("Penquan");
  auto* ps = node->addComponent<ParticleSystem>();
  // One burst of 6 lives for 0.3 s. After 10 frames, about 0.17 s, emission is over but particles
  // remain. After 40 frames, about 0.67 s, they are gone and the system has stopped.
  ps->looping = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0;
  ps->burstCount = 6;
  ps->startLifetime = 0.3f;
  auto* fx = node->addComponent<ParticlePenquan>();
  int actions = 0;
  bool activeInAction = true;
  fx->onCompleteFunc([&] {
    ++actions;
    activeInAction = node->activeSelf();
  });
  node->setParent(vm::Engine::instance().root());  // plays on awake
  frames(10);
  EXPECT_EQ(actions, 0);
  EXPECT_GT(ps->particleCount(), 0);
  frames(30);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(activeInAction);  // the node is off before the action runs
  EXPECT_FALSE(node->activeSelf());
}

}  // namespace
