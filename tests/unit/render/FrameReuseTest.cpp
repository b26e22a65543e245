// Work a frame leaves out: pictures under an opaque full-screen draw are never made, and the
// unchanged lower part of a frame is copied from the kept layer. Either way the pixels must be
// exactly those of a frame drawn from scratch.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "unit/render/RenderFixture.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/RectMask.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

class FrameReuse : public RenderFixture {
 protected:
  vm::Image* sprite(const std::string& path, float x, float y, float w, float h, vm::Color c) {
    auto* img = image(path, x, y, w, h, c);
    img->sprite = vm::Sprite::load(path);
    return img;
  }
  // Overlapping opaque, translucent and tinted pictures and fills, with one that moves (at
  // `mover`) in the middle of the draw order and more drawn over it.
  vm::Node* buildScene(float mover) {
    sprite("render/backdrop", 0, 0, 750, 1334, {1, 1, 1, 1});
    image("veil", 0, 0, 750, 1334, {0, 0, 0, 0.3f});
    sprite("render/badge", 100, 300, 200, 200, {1, 1, 1, 0.8f});
    vm::Node* moving = sprite("render/badge", mover, 600, 150, 150, {1, 1, 1, 1})->node();
    sprite("render/wide", 50, 650, 600, 150, {0.5f, 1, 1, 0.6f});
    image("bar", 0, 1200, 750, 134, {0.9f, 0.4f, 0.1f, 1});
    return moving;
  }
  vm::FramePixels fromScratch(float mover) {
    TearDown();
    SetUp();
    startEngine();
    buildScene(mover);
    return render();
  }
};

TEST_F(FrameReuse, KeptLowerDrawsGiveTheFrameDrawnFromScratch) {
  startEngine();
  vm::Node* moving = buildScene(80);
  render();
  std::vector<std::pair<float, vm::FramePixels>> shown;
  for (float x : {80.0f, 80.0f, 200.0f, 340.0f, 340.0f, 520.0f}) {
    moving->setAnchoredPosition({x, 600});
    shown.emplace_back(x, render());
  }
  EXPECT_GT(renderer().stats().layersReused, 0) << "the still lower draws were not kept";
  for (auto& [x, pixels] : shown) {
    vm::FramePixels fresh = fromScratch(x);
    EXPECT_TRUE(pixels.rgba == fresh.rgba) << "mover at " << x;
  }
}

// A fade whose 8-bit alpha holds for a frame now and then: the draws under it stay in the kept
// layer, so every frame, changed or not, copies them instead of drawing them again.
TEST_F(FrameReuse, ADrawThatKeepsChangingStaysOutOfTheKeptLayer) {
  startEngine();
  vm::Image* fading = buildScene(80)->getComponent<vm::Image>();
  for (int i = 0; i < 6; ++i) render();
  // The first two frames of the fade give the layer up and make it again under the fade.
  const float alphas[] = {0.95f, 0.95f, 0.9f, 0.9f, 0.8f, 0.8f, 0.7f, 0.7f, 0.6f, 0.6f, 0.5f};
  int64_t reused = 0;
  for (size_t i = 0; i < std::size(alphas); ++i) {
    fading->color.a = alphas[i];
    render();
    if (i == 1) reused = renderer().stats().layersReused;
  }
  EXPECT_EQ(renderer().stats().layersReused - reused, 9);
}

// A small picture that blinks and moves below much else: pictures, a scaled PNG reaching
// across it, a turned quad, a text and a masked picture that slides inside its mask.
struct Blinker {
  vm::Image* light;
  vm::Node* sweep;
};

struct BlinkStep {
  float alpha, lightX, sweepX, lightY = 500;
};

TEST_F(FrameReuse, OnlyTheChangedRectangleIsDrawnAndTheFrameIsTheSame) {
  auto build = [this](BlinkStep at) {
    sprite("render/backdrop", 0, 0, 750, 1334, {1, 1, 1, 1});
    image("veil", 0, 0, 750, 1334, {0, 0, 0, 0.25f});
    vm::Image* light =
        sprite("render/badge", at.lightX, at.lightY, 120, 120, {1, 0.4f, 0.4f, at.alpha});
    sprite("render/updown", 250, 540, 333, 77, {1, 1, 1, 0.9f});  // a PNG drawn scaled
    vm::Image* turned = image("turned", 330, 450, 60, 300, {0.2f, 0.8f, 0.3f, 0.7f});
    turned->node()->setLocalRotation(20);
    auto* label = rectNode("label", 200, 600, 350, 80)->addComponent<vm::Text>();
    label->text = "警报响个不停";
    label->fontSize = 40;
    vm::Node* masked = rectNode("masked", 320, 520, 90, 90);
    masked->addComponent<vm::RectMask>();
    vm::Node* sweep = sprite("render/wide", at.sweepX, 15, 200, 60, {1, 1, 1, 1})->node();
    sweep->setParent(masked);
    image("bar", 0, 1200, 750, 134, {0.9f, 0.4f, 0.1f, 1});
    return Blinker{light, sweep};
  };
  startEngine();
  Blinker b = build({1, 300, -60});
  render();
  std::vector<std::pair<BlinkStep, vm::FramePixels>> shown;
  for (BlinkStep at : {BlinkStep{0.6f, 300, -60},
                       {0.2f, 300, -60},
                       {0.2f, 300, -20},
                       {0.9f, 330, -20},
                       {0.9f, 330, -20},
                       {0.5f, 310, 10},
                       {0.5f, 310, 10, 800},
                       {0.7f, 340, 10, 800}}) {
    b.light->color.a = at.alpha;
    b.light->node()->setAnchoredPosition({at.lightX, at.lightY});
    b.sweep->setAnchoredPosition({at.sweepX, 15});
    shown.emplace_back(at, render());
  }
  EXPECT_GE(renderer().stats().framesPartial, 6) << "frames were drawn whole";
  for (auto& [at, pixels] : shown) {
    TearDown();
    SetUp();
    startEngine();
    build(at);
    EXPECT_TRUE(pixels.rgba == render().rgba)
        << "alpha " << at.alpha << ", light at " << at.lightX << ", sweep at " << at.sweepX;
  }
}

// A picture drawn scaled across the screen's left edge, over a draw that keeps changing: the
// changed rectangle takes in its whole part on screen, and the frames are those from scratch.
TEST_F(FrameReuse, AScaledPictureAcrossTheScreenEdgeOverAChangeIsRedrawnWhole) {
  auto build = [this](float alpha) {
    sprite("render/backdrop", 0, 0, 750, 1334, {1, 1, 1, 1});
    image("veil", 0, 0, 750, 1334, {0, 0, 0, 0.25f});
    vm::Image* light = sprite("render/badge", 40, 500, 120, 120, {1, 0.4f, 0.4f, alpha});
    sprite("render/updown", -100, 540, 333, 77, {1, 1, 1, 0.9f});
    return light;
  };
  startEngine();
  vm::Image* light = build(1);
  for (int i = 0; i < 6; ++i) render();
  std::vector<std::pair<float, vm::FramePixels>> shown;
  for (float alpha : {0.9f, 0.9f, 0.8f, 0.8f, 0.6f}) {
    light->color.a = alpha;
    shown.emplace_back(alpha, render());
  }
  EXPECT_GE(renderer().stats().framesPartial, 2);
  for (auto& [alpha, pixels] : shown) {
    TearDown();
    SetUp();
    startEngine();
    build(alpha);
    EXPECT_TRUE(pixels.rgba == render().rgba) << "alpha " << alpha;
  }
}

TEST_F(FrameReuse, NothingIsRasterisedUnderAnOpaqueFullScreenCover) {
  startEngine();
  sprite("render/badge", 100, 300, 200, 200, {1, 1, 1, 1});
  sprite("render/wide", 50, 650, 600, 150, {1, 1, 1, 1});
  vm::Image* cover = image("cover", 0, 0, 750, 1334, {0.2f, 0.3f, 0.4f, 1});
  auto covered = render();
  EXPECT_EQ(renderer().stats().rasterised, 0);
  EXPECT_TRUE(near(covered.at(200, 400), 51, 77, 102, 1));

  // A translucent cover hides nothing: what is under it is made and shows through.
  cover->color.a = 0.5f;
  auto through = render();
  EXPECT_EQ(renderer().stats().rasterised, 2);
  EXPECT_FALSE(near(through.at(200, 400), 51, 77, 102, 8));
  cover->node()->setActive(false);
  EXPECT_TRUE(near(render().at(200, 400), 0xFF, 0x7A, 0x7A, 4)) << "the badge's red centre";
}

}  // namespace
}  // namespace vmtest
