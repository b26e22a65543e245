/*
 * Steps particle systems by hand and checks emission, expiry, stop notifications, buffer access,
 * simulation spaces, shapes, changes over lifetime and seeding. make builds a silent system,
 * applies the test's settings and only then attaches the node; run advances it in steps of a
 * sixtieth of a second. No test here runs engine frames itself, so a system ages only when
 * simulate is called and the expected counts can be worked out from rates and lifetimes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/ParticleSystem.h"

namespace {

using vm::Particle;
using vm::ParticleSystem;
using vm::SimulationSpace;
using vm::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override { startEngine(); }

  // A system configured before its node goes live, so playOnAwake sees the settings.
  ParticleSystem* make(const std::function<void(ParticleSystem&)>& configure = {},
                       vm::Node* parent = nullptr) {
    auto node = vm::Node::create("Particles");
    auto* ps = node->addComponent<ParticleSystem>();
    // These two defaults keep a system silent until a test asks for particles. configure runs
    // after them and can override both.
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    if (configure) configure(*ps);
    // The parent keeps the node alive from here on, which is why the raw component pointer can
    // outlive the local handle.
    node->setParent(parent ? parent : vm::Engine::instance().root());
    return ps;
  }

  static void run(ParticleSystem* ps, float seconds) {
    // Adding a half rounds to the nearest step, so a quotient just under 30 for 0.5 s still gives
    // 30 steps. For 0.52 s the quotient is 31.2 and the result 31.
    int steps = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < steps; ++i) ps->simulate(kFrame);
  }
};

TEST_F(ParticleSystemTest, EmissionCounts) {
  struct Case {
    const char* name;
    int burst;
    float rate;
    int maxParticles;
    float seconds;
    int expected;
  };
  const Case cases[] = {
      {"burst gives its count", 7, 0, 100, kFrame, 7}, {"rate 10/s over 1 s", 0, 10, 100, 1.0f, 10},
      {"rate 25/s over 2 s", 0, 25, 100, 2.0f, 50},    {"burst plus rate", 5, 10, 100, 1.0f, 15},
      {"burst capped by max", 50, 0, 20, kFrame, 20},  {"rate capped by max", 0, 100, 30, 2.0f, 30},
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = make([&](ParticleSystem& p) {
      p.burstCount = c.burst;
      p.rateOverTime = c.rate;
      p.maxParticles = c.maxParticles;
      // Outlasts the longest run of 2 s, so nothing expires and the count is the number emitted.
      // The last case asks for 100 * 2 = 200 and is held at 30.
      p.startLifetime = 10;
    });
    ps->play();
    run(ps, c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
  }
}

TEST_F(ParticleSystemTest, BurstComesWithTheFirstStepAndEachLoop) {
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.burstCount = 4;
    p.duration = 0.5f;
    p.startLifetime = 10;
  });
  ps->play();
  EXPECT_EQ(ps->particleCount(), 0);  // the node may still be placed this frame
  ps->simulate(kFrame);
  EXPECT_EQ(ps->particleCount(), 4);
  // Thirty more steps after the first take the system past its 0.5 s duration once, so exactly one
  // more burst of 4 arrives.
  run(ps, 0.5f);
  EXPECT_EQ(ps->particleCount(), 8);
  ps->play();  // already playing: no new cycle, no extra burst
  ps->simulate(kFrame);
  EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedAndRespectsMax) {
  ParticleSystem* ps = make([](ParticleSystem& p) { p.maxParticles = 12; });
  ps->emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  // 5 + 10 would be 15; the request is cut to the room left instead of being refused.
  ps->emit(10);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetime) {
  ParticleSystem* ps = make([](ParticleSystem& p) { p.startLifetime = 0.5f; });
  ps->emit(3);
  ps->simulate(0.25f);
  ps->emit(2);
  // The first three are now 0.49 s old with 0.01 s left, and the later two have 0.26 s left. The
  // next step of 0.02 s therefore ends only the first group, and the 0.25 s step after it ends the
  // second.
  ps->simulate(0.24f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.01f, 1e-4f);
  ps->simulate(0.02f);
  EXPECT_EQ(ps->particleCount(), 2);  // the first three are gone, the later two live on
  ps->simulate(0.25f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, WritingRemainingLifetimeZeroKillsOnTheNextStep) {
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.startLifetime = 5;
    p.startSpeed = 0;
  });
  ps->emit(3);
  // This is a view of the system's own storage, so writes through it change the live particles.
  // After the step the test asks for a new view, because this one still spans three entries.
  auto live = ps->particles();
  for (size_t i = 0; i < live.size(); ++i) live[i].position = {static_cast<float>(i), 0};
  live[1].remainingLifetime = 0;
  EXPECT_EQ(ps->particleCount(), 3);  // nothing happens before the step
  ps->simulate(kFrame);
  ASSERT_EQ(ps->particleCount(), 2);
  // The survivors keep their order and the positions written in place.
  EXPECT_EQ(ps->particles()[0].position, Vec2(0, 0));
  EXPECT_EQ(ps->particles()[1].position, Vec2(2, 0));
}

TEST_F(ParticleSystemTest, CopyOutAndWriteBackLikeAWorkBuffer) {
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.maxParticles = 8;
    p.startSpeed = 0;
  });
  ps->emit(4);
  std::vector<Particle> buffer(8);
  int n = ps->getParticles(buffer);
  ASSERT_EQ(n, 4);
  buffer[0].position = {3, 4};
  buffer[2].remainingLifetime = 0;
  // Only the n filled entries go back; the rest of the buffer was never written by the system.
  // They replace the live particles: four go in, one has no lifetime left, and three remain after
  // the step. Adding them to the old ones would leave seven.
  ps->setParticles(std::span<const Particle>(buffer.data(), static_cast<size_t>(n)));
  EXPECT_EQ(ps->particles()[0].position, Vec2(3, 4));
  ps->simulate(kFrame);
  EXPECT_EQ(ps->particleCount(), 3);
  ps->setParticles(buffer);  // more than maxParticles is not a growth
  EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndNotifiesOnceWhenTheLastDies) {
  int events = 0, callbacks = 0;
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.rateOverTime = 20;
    p.startLifetime = 0.5f;
  });
  ps->onStopped.addListener([&](const vm::Args&) { ++events; });
  // The event and the plain callback are separate channels, and both must fire exactly once.
  ps->stoppedCallback = [&] { ++callbacks; };
  ps->play();
  run(ps, 0.5f);
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  int before = ps->particleCount();
  ASSERT_GT(before, 0);
  // With a lifetime of 0.5 s, the particles spread over ages from 0 to 0.5 s when stop is called.
  // A quarter second later the older ones are gone and the younger remain; after 0.55 s in total
  // none can be left.
  run(ps, 0.25f);
  EXPECT_EQ(events, 0);  // particles still alive
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), before);  // stopped: none added
  run(ps, 0.3f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(callbacks, 1);
  // An empty, stopped system keeps being stepped here, and must not report its end again.
  run(ps, 1.0f);
  EXPECT_EQ(events, 1);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDurationAndNotifies) {
  int events = 0;
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.5f;
    p.rateOverTime = 10;
    p.startLifetime = 0.3f;
  });
  ps->onStopped.addListener([&](const vm::Args&) { ++events; });
  ps->play();
  // 31 steps end just past the 0.5 s duration. Emission is over, but particles born in the last
  // 0.3 s are still flying, so the notification has to wait for them.
  run(ps, 0.52f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_EQ(events, 0);
  run(ps, 0.3f);
  EXPECT_EQ(events, 1);
  ps->play();  // a new run owes a new notification
  // No step runs between play and stop, so this run never emits anything. It still counts as a run
  // that ended, and the next step brings the total to 2.
  ps->stop(true);
  ps->simulate(kFrame);
  EXPECT_EQ(events, 2);
}

TEST_F(ParticleSystemTest, EmittedParticlesOfAStoppedSystemNotifyWhenTheyAllArrive) {
  // The homing effect's pattern: stop, emit, then kill the particles one by one.
  int events = 0;
  ParticleSystem* ps = make([](ParticleSystem& p) { p.startLifetime = 10; });
  ps->onStopped.addListener([&](const vm::Args&) { ++events; });
  // Stopping a system that never played must not use up the notification that the emitted
  // particles will cause later.
  ps->stop();
  ps->emit(3);
  for (int i = 0; i < 3; ++i) {
    // Index 0 works each time because the step removes the dead particle and the next survivor
    // moves to the front.
    ps->particles()[0].remainingLifetime = 0;
    ps->simulate(kFrame);
    EXPECT_EQ(events, i == 2 ? 1 : 0);
  }
}

TEST_F(ParticleSystemTest, WorldParticlesStayPutWhileLocalOnesFollowTheNode) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleSystem* ps = make([&](ParticleSystem& p) {
      p.simulationSpace = space;
      p.startSpeed = 0;
    });
    ps->node()->setLocalPosition({1, 2});
    ps->emit(1);
    ps->node()->setLocalPosition({6, 2});
    ps->simulate(kFrame);
    // The stored position means different things in the two spaces. A world particle keeps (1, 2),
    // where it was emitted, while a local one is carried through the node's present transform to
    // (6, 2).
    Vec2 world = ps->toWorld(ps->particles()[0].position);
    if (space == SimulationSpace::World)
      EXPECT_EQ(world, Vec2(1, 2));
    else
      EXPECT_EQ(world, Vec2(6, 2));
    EXPECT_EQ(ps->fromWorld(world), ps->particles()[0].position);
  }
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheNodesUpInWorldSpace) {
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.simulationSpace = SimulationSpace::World;
    p.shape = vm::ParticleShape::Cone;
    p.shapeAngle = 0;
    p.startSpeed = 3;
  });
  // A quarter turn anticlockwise takes up from (0, 1) to (-1, 0), so a speed of 3 becomes the
  // velocity (-3, 0).
  ps->node()->setLocalRotation(90);  // up now points to -x
  ps->emit(1);
  Vec2 v = ps->particles()[0].velocity;
  EXPECT_NEAR(v.x, -3, 1e-4);
  EXPECT_NEAR(v.y, 0, 1e-4);
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesWhereTheySay) {
  ParticleSystem* circle = make([](ParticleSystem& p) {
    p.shape = vm::ParticleShape::Circle;
    p.shapeRadius = 2;
    p.startSpeed = 1;
    p.maxParticles = 200;
  });
  circle->emit(200);
  float farthest = 0;
  for (const Particle& q : circle->particles()) {
    // The node sits at the origin, so the length of the position is the distance from the circle's
    // centre.
    float r = q.position.length();
    EXPECT_LE(r, 2.0001f);
    farthest = std::max(farthest, r);
    // Too close to the centre, dividing by r gives no dependable direction, so those particles are
    // left out of the check.
    if (r > 0.01f) {  // flying straight outwards at startSpeed
      EXPECT_NEAR(q.velocity.length(), 1, 1e-4);
      EXPECT_NEAR((q.position / r - q.velocity).length(), 0, 1e-3);
    }
  }
  // If points are spread evenly over the area, 1 - 0.9² = 19% of them lie beyond 1.8, so 200
  // particles are ample to reach it.
  EXPECT_GT(farthest, 1.8f);  // the whole disc is used, not just the centre

  ParticleSystem* cone = make([](ParticleSystem& p) {
    p.shape = vm::ParticleShape::Cone;
    p.shapeAngle = 30;
    p.startSpeed = 1;
    p.maxParticles = 200;
  });
  cone->emit(200);
  for (const Particle& q : cone->particles()) {
    // Measures the angle from straight up, positive to the left: a velocity of (-0.5, 0.866) gives
    // 30. shapeAngle thus limits the lean to each side, not the full opening.
    float degrees = std::atan2(-q.velocity.x, q.velocity.y) / vm::kDegToRad;
    EXPECT_LE(std::fabs(degrees), 30.001f);
  }
}

TEST_F(ParticleSystemTest, GravityAndOverLifetimeChanges) {
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.startSpeed = 0;
    p.gravityModifier = 1;
    p.startLifetime = 2;
    p.sizeOverLifetime = true;
    p.startSize = 1;
    p.endSize = 3;
    p.colorOverLifetime = true;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
  });
  ps->emit(1);
  // One second is half of the 2 s lifetime, so each value should be midway: size between 1 and 3,
  // red between 1 and 0, alpha between 1 and 0.
  run(ps, 1.0f);
  const Particle& q = ps->particles()[0];
  EXPECT_NEAR(q.velocity.y, -9.81f, 1e-3);  // world units are metres
  EXPECT_NEAR(q.size, 2.0f, 1e-3);
  EXPECT_NEAR(q.color.r, 0.5f, 1e-3);
  EXPECT_NEAR(q.color.a, 0.5f, 1e-3);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesDifferentSeedDifferent) {
  auto config = [](int seed) {
    // The seed is captured by value because the outer call has returned by the time make runs this
    // function.
    return [seed](ParticleSystem& p) {
      p.seed = seed;
      p.shape = vm::ParticleShape::Circle;
      p.shapeRadius = 1;
      p.rateOverTime = 30;
    };
  };
  ParticleSystem* a = make(config(7));
  ParticleSystem* b = make(config(7));
  ParticleSystem* c = make(config(8));
  for (ParticleSystem* ps : {a, b, c}) {
    ps->play();
    run(ps, 0.5f);
  }
  // Checked first and fatally, since the loop below indexes b with a's count.
  ASSERT_EQ(a->particleCount(), b->particleCount());
  bool allSame = true, anyDifferent = false;
  for (int i = 0; i < a->particleCount(); ++i) {
    allSame = allSame && a->particles()[i].position == b->particles()[i].position;
    anyDifferent = anyDifferent || a->particles()[i].position != c->particles()[i].position;
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleSystemTest, SteadyStateStepsReuseTheirStorage) {
  ParticleSystem* ps = make([](ParticleSystem& p) {
    p.maxParticles = 50;
    p.rateOverTime = 120;
    // 120 births per second living 0.3 s settle at about 36 particles, which is above the 30
    // checked at the end and below the cap of 50.
    p.startLifetime = 0.3f;
  });
  ps->play();
  ps->simulate(kFrame);
  // Taken after the first step, when storage is in use. Any later reallocation would show as a
  // different address.
  const Particle* storage = ps->particles().data();
  for (int i = 0; i < 600; ++i) {  // ten seconds of births and deaths, always near the cap
    ps->simulate(kFrame);
    ASSERT_EQ(ps->particles().data(), storage);
  }
  EXPECT_GT(ps->particleCount(), 30);
}

}  // namespace
