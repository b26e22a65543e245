// Components that draw themselves (particles use this) and sprites placed in the interface.
#include <gtest/gtest.h>

#include "unit/render/RenderFixture.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/SpriteRenderer.h"

namespace vmtest {
namespace {

// Draws a square of `side` layout (or world) units centred on its node, and records what the
// context told it.
class SquareDrawable : public vm::Component, public vm::Drawable {
 public:
  float side = 1;
  vm::Color color{1, 1, 1, 1};
  float seenScale = 0, seenAlpha = 0;
  void draw(vm::RenderContext& ctx) override {
    seenScale = ctx.pixelScale();
    seenAlpha = ctx.groupAlpha();
    vm::Vec2 c = ctx.toScreen(node()->worldPosition());
    float h = side * seenScale / 2;
    vm::Vec2 corners[4] = {
        {c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
    ctx.drawSprite(vm::Sprite(), corners, color);
  }
};

class Drawables : public RenderFixture {};

TEST_F(Drawables, InterfaceDrawablesDrawInTreeOrderWithGroupAlpha) {
  startEngine(1500, 2668);  // canvas scale 2
  auto* group = rectNode("group", 0, 0, 750, 600);
  group->addComponent<vm::CanvasGroup>()->alpha = 0.5f;
  image("under", 100, 100, 100, 100, {1, 0, 0, 1}, group);
  auto* holder = rectNode("holder", 100, 100, 100, 100, group);
  holder->setPivot({0.5f, 0.5f});
  holder->setAnchoredPosition({150, 150});
  auto* square = holder->addComponent<SquareDrawable>();
  square->side = 50;
  square->color = {0, 1, 0, 1};
  image("over", 160, 160, 100, 100, {0, 0, 1, 1}, group);

  auto f = render();
  EXPECT_FLOAT_EQ(square->seenScale, 2);
  EXPECT_FLOAT_EQ(square->seenAlpha, 0.5f);
  // Screen pixels: red 200..400, the square 250..350, blue 320..520; each at half alpha over
  // what is below (the group fades every element, as it draws).
  EXPECT_TRUE(near(f.at(210, 210), 128, 0, 0, 3));
  EXPECT_TRUE(near(f.at(260, 260), 64, 128, 0, 3)) << "square over red";
  EXPECT_TRUE(near(f.at(340, 340), 32, 64, 128, 3)) << "blue over the square";
}

TEST_F(Drawables, WorldDrawablesGoThroughTheCamera) {
  startEngine(750, 1334);
  auto n = vm::Node::create("fx");
  n->setParent(vm::Engine::instance().root());
  n->setLocalPosition({-1, 0});
  auto* square = n->addComponent<SquareDrawable>();
  square->side = 0.5f;
  auto f = render();
  EXPECT_FLOAT_EQ(square->seenScale, 100);
  EXPECT_EQ(inkIn(f, 250, 642, 300, 692), 50 * 50);
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 50 * 50);
  square->setEnabled(false);
  f = render();
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 0);
}

TEST_F(Drawables, SpriteRendererInsideTheInterfaceUsesHundredLayoutUnitsPerWorldUnit) {
  startEngine(750, 1334);
  auto* n = rectNode("holder", 375, 667, 0, 0);
  auto* sr = n->addComponent<vm::SpriteRenderer>();
  sr->sprite = vm::Sprite::load("render/updown");
  sr->size = {1.5f, 1};
  auto f = render();
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 150 * 100);
  EXPECT_EQ(inkIn(f, 300, 617, 450, 717), 150 * 100);
}

}  // namespace
}  // namespace vmtest
