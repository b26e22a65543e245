#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/src/Backend.h"
#include "engine/src/render/Renderer.h"
#include "support/EngineFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace vmtest {

using Pixel = std::array<uint8_t, 4>;

/// A headless engine whose resources come from tests/fixtures, with helpers to place
/// interface nodes in layout units (origin at the canvas's lower-left) and read pixels back.
class RenderFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A rect node under `parent` (the canvas by default) with its lower-left corner at (x, y)
  /// layout units from the parent's lower-left and size (w, h).
  vm::Node* rectNode(const std::string& name, float x, float y, float w, float h,
                     vm::Node* parent = nullptr);
  /// An Image of a flat colour on a new rect node.
  vm::Image* image(const std::string& name, float x, float y, float w, float h, vm::Color color,
                   vm::Node* parent = nullptr);

  /// Renders one frame and reads it back.
  vm::FramePixels render();
  vm::Renderer& renderer();
  /// Pixels of `f` inside the screen-pixel rect [x0, x1) × [y0, y1) that differ from black.
  static int inkIn(const vm::FramePixels& f, int x0, int y0, int x1, int y1);
  /// True when every channel is within `tolerance` of the colour (0..255).
  static bool near(Pixel p, int r, int g, int b, int tolerance = 3);
};

}  // namespace vmtest
