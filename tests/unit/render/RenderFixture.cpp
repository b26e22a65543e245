/*
 * Places interface nodes for the render tests and turns drawn frames into pixels they can compare.
 * SetUp only names the fixture folder, so a test starts the engine itself before it places nodes,
 * because a node without a parent goes to the running engine's canvas. Drawing and reading back
 * happen together in render, whose result the pixel helpers then examine.
 */
#include "unit/render/RenderFixture.h"

#include <cstdlib>

#include "velmora/Engine.h"
#include "velmora/Settings.h"

namespace vmtest {

void RenderFixture::SetUp() { vm::Settings::instance().set("resource-dir", VELMORA_TEST_FIXTURES); }

void RenderFixture::TearDown() {
  // The base teardown comes first, while the resource-dir setting is still in place.
  EngineFixture::TearDown();
  vm::Settings::instance().reset();
}

vm::Node* RenderFixture::rectNode(const std::string& name, float x, float y, float w, float h,
                                  vm::Node* parent) {
  auto n = vm::Node::create(name, true);
  n->setAnchors({0, 0}, {0, 0});
  n->setPivot({0, 0});
  n->setSizeDelta({w, h});
  n->setAnchoredPosition({x, y});
  n->setParent(parent ? parent : vm::Engine::instance().canvas());
  return n.get();
}

vm::Image* RenderFixture::image(const std::string& name, float x, float y, float w, float h,
                                vm::Color color, vm::Node* parent) {
  auto* img = rectNode(name, x, y, w, h, parent)->addComponent<vm::Image>();
  img->color = color;
  return img;
}

vm::FramePixels RenderFixture::render() {
  frames(1);
  vm::FramePixels f;
  EXPECT_TRUE(vm::Engine::instance().backend()->readPixels(f));
  return f;
}

vm::Renderer& RenderFixture::renderer() {
  vm::Renderer* r = vm::Renderer::current();
  if (!r) std::abort();  // every test here runs with the renderer installed
  return *r;
}

int RenderFixture::inkIn(const vm::FramePixels& f, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Pixel p = f.at(x, y);
      // A channel must exceed 8 to count, so (8, 8, 8) passes as black and (9, 0, 0) as ink.
      if (p[0] > 8 || p[1] > 8 || p[2] > 8) ++n;
    }
  return n;
}

bool RenderFixture::near(Pixel p, int r, int g, int b, int tolerance) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}

}  // namespace vmtest
