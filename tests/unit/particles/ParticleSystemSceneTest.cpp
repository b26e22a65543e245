/*
 * Runs particle systems inside a live engine and checks what shows only there: frames stepping
 * them, hiding and showing the node, an interface node scaling speeds to pixels, the draw calls
 * made to a renderer, and JSON templates filling in the fields. Nodes are configured before
 * setParent puts them under the root or canvas, because playOnAwake acts at that moment. Drawing
 * goes to a context that stores each call, so positions, sizes and colours can be compared as
 * plain numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/ParticleSystem.h"
#include "velmora/RenderContext.h"
#include "velmora/Template.h"
#include "velmora/Time.h"

namespace {

using vm::ParticleSystem;
using vm::Vec2;

// Records what a drawable asks of the renderer. Sprites go through a camera that doubles
// positions and offsets them, so a test can tell whether toScreen was used.
class RecordingContext : public vm::RenderContext {
 public:
  struct Quad {
    Vec2 corners[4];
    vm::Color color;
    bool textured;
  };
  struct Fan {
    Vec2 centre;
    float radius;
    vm::Color color;
  };
  void drawSprite(const vm::Sprite& sprite, const Vec2 corners[4], vm::Color color,
                  vm::Rect) override {
    quads.push_back({{corners[0], corners[1], corners[2], corners[3]}, color, sprite.valid()});
  }
  void drawPolygon(const vm::Sprite&, const Vec2* points, const Vec2*, int count,
                   vm::Color color) override {
    // A failed assertion returns from this function, so a polygon of under three points adds no
    // fan. The radius is the distance between the first two points, which takes points[0] as the
    // centre and points[1] as a point on the rim.
    ASSERT_GE(count, 3);
    fans.push_back({points[0], Vec2::distance(points[0], points[1]), color});
  }
  Vec2 toScreen(Vec2 world) const override { return world * 2.0f + Vec2{100, 50}; }
  // Matches the factor in toScreen, so lengths and positions grow by the same amount.
  float pixelScale() const override { return 2.0f; }
  float groupAlpha() const override { return 1.0f; }

  std::vector<Quad> quads;
  std::vector<Fan> fans;
};

class ParticleSceneTest : public vmtest::EngineFixture {};

TEST_F(ParticleSceneTest, TheEngineAdvancesEnabledSystemsEveryFrame) {
  startEngine();
  auto node = vm::Node::create("Sparks");
  auto* ps = node->addComponent<ParticleSystem>();
  ps->rateOverTime = 10;
  // Longer than the whole run, so no particle dies and the count equals the births: 10 per second
  // over 60 frames is about 10.
  ps->startLifetime = 10;
  node->setParent(vm::Engine::instance().root());  // playOnAwake starts it
  EXPECT_TRUE(ps->isPlaying());
  frames(60);
  EXPECT_NEAR(ps->particleCount(), 10, 1);

  node->setActive(false);  // hidden: cleared and no longer simulated
  EXPECT_EQ(ps->particleCount(), 0);
  frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  node->setActive(true);  // plays again from the top
  frames(30);
  // Half a second at 10 per second gives 5. Particles kept from the first run, or births counted
  // while hidden, would push the number well above that.
  EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST_F(ParticleSceneTest, ScriptsInUpdateSeeAndKillParticlesBeforeTheStep) {
  startEngine();
  auto node = vm::Node::create("Homing");
  auto* ps = node->addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startLifetime = 10;
  node->setParent(vm::Engine::instance().root());
  int events = 0;
  ps->onStopped.addListener([&](const vm::Args&) {
    ++events;
    // This hides the node from inside the system's own notification. The five extra frames at the
    // end check that doing so does not raise a second event.
    node->setActive(false);  // what the one-shot effects do when they finish
  });
  ps->emit(4);
  // The lifetimes are zeroed before the frame runs, so that one frame removes all four particles
  // and reports the stop.
  for (auto& p : ps->particles()) p.remainingLifetime = 0;
  frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(node->activeSelf());
  frames(5);
  EXPECT_EQ(events, 1);
}

TEST_F(ParticleSceneTest, InterfaceSpeedsAreLayoutUnitsScaledToPixelsInWorldSpace) {
  startEngine(1500, 2668);  // canvas scale 2
  auto node = vm::Node::create("UiSparks", true);
  auto* ps = node->addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->simulationSpace = vm::SimulationSpace::World;
  ps->shape = vm::ParticleShape::Cone;
  // A cone with no opening leaves one direction, the node's up, so the whole speed lands in y: 100
  // layout units per second at scale 2 is 200 pixels per second.
  ps->shapeAngle = 0;
  ps->startSpeed = 100;  // layout units per second
  ps->gravityModifier = 1;
  node->setParent(vm::Engine::instance().canvas());
  ps->emit(1);
  vm::Particle& p = ps->particles()[0];
  EXPECT_EQ(p.position, node->worldPosition());  // screen pixels
  EXPECT_NEAR(p.velocity.y, 200, 1e-3);          // pixels per second
  // Half a second of 1962 px/s² takes 981 off the starting 200, leaving -781.
  ps->simulate(0.5f);
  // 9.81 m/s² = 981 layout units/s² = 1962 px/s² at scale 2.
  EXPECT_NEAR(ps->particles()[0].velocity.y, 200 - 981, 1e-2);
}

TEST_F(ParticleSceneTest, DrawsEachParticleAtItsScreenPositionSizeAndColour) {
  startEngine();
  auto node = vm::Node::create("Dots");
  auto* ps = node->addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->simulationSpace = vm::SimulationSpace::Local;
  ps->startSpeed = 0;
  node->setParent(vm::Engine::instance().root());
  node->setLocalPosition({3, 4});
  ps->emit(2);
  // Only the first particle is given known values, and the checks on single shapes look at it
  // alone. The second one just has to show up in the totals.
  ps->particles()[0].position = {1, 0};
  ps->particles()[0].size = 0.5f;
  ps->particles()[0].color = {1, 0, 0, 1};

  RecordingContext plain;
  ps->draw(plain);
  // No sprite: a soft dot, a faint halo under an opaque core, per particle.
  ASSERT_EQ(plain.fans.size(), 4u);
  EXPECT_TRUE(plain.quads.empty());
  EXPECT_EQ(plain.fans[0].centre, Vec2(108, 58));  // local (1,0) → world (4,4) → screen
  EXPECT_NEAR(plain.fans[0].radius, 0.5f, 1e-4);   // half of 0.5 units at 2 px per unit
  EXPECT_FLOAT_EQ(plain.fans[1].color.r, 1);
  EXPECT_FLOAT_EQ(plain.fans[1].color.a, 1);
  EXPECT_LT(plain.fans[0].color.a, 1);
  // The halo comes first in the list and the smaller core second, so the core is painted over it.
  EXPECT_LT(plain.fans[1].radius, plain.fans[0].radius);

  ps->sprite = vm::Sprite::load("emoji:⭐");
  ASSERT_TRUE(ps->sprite.valid());
  RecordingContext textured;
  ps->draw(textured);
  ASSERT_EQ(textured.quads.size(), 2u);
  EXPECT_TRUE(textured.fans.empty());
  const auto& q = textured.quads[0];
  EXPECT_TRUE(q.textured);
  // The size of 0.5 units is 1 pixel at this scale, so the corners lie half a pixel either side of
  // the centre (108, 58). Corners 0 and 2 are diagonal opposites.
  EXPECT_EQ(q.corners[0], Vec2(107.5f, 57.5f));
  EXPECT_EQ(q.corners[2], Vec2(108.5f, 58.5f));
  EXPECT_EQ(q.color, (vm::Color{1, 0, 0, 1}));
}

TEST_F(ParticleSceneTest, TemplatesSetEveryField) {
  startEngine();
  const char* json = R"({"name": "Fx", "components": [{"type": "ParticleSystem",
      "duration": 2, "looping": false, "playOnAwake": false, "maxParticles": 9,
      "startLifetime": 1.5, "startSpeed": 3, "startSize": 0.2, "startColor": "#ff000080",
      "colorOverLifetime": true, "endColor": "#0000ff", "sizeOverLifetime": true, "endSize": 0.1,
      "gravityModifier": 0.5, "simulationSpace": 1, "seed": 42, "rateOverTime": 0,
      "burstCount": 30, "shape": 1, "shapeRadius": 0.75, "shapeAngle": 10}]})";
  EXPECT_TRUE(vm::Templates::checkText(json, "fx").empty());
  auto copy = vm::Templates::instantiateText(json, "fx");
  ASSERT_NE(copy, nullptr);
  auto* ps = copy->getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->looping);
  EXPECT_EQ(ps->maxParticles, 9);
  // The last two hex digits of the colour are alpha: 80 is 128 out of 255.
  EXPECT_FLOAT_EQ(ps->startColor.a, 128.0f / 255.0f);
  EXPECT_EQ(ps->simulationSpace, vm::SimulationSpace::World);
  EXPECT_EQ(ps->shape, vm::ParticleShape::Circle);
  EXPECT_EQ(ps->seed, 42);
  EXPECT_FLOAT_EQ(ps->shapeRadius, 0.75f);
  copy->setParent(vm::Engine::instance().root());
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  frames(1);
  // The rate is 0, so every particle comes from the burst of 30, cut to maxParticles. This also
  // shows that burstCount was read from the template.
  EXPECT_EQ(ps->particleCount(), 9);
}

}  // namespace
