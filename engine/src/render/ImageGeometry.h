#pragma once
#include <vector>

#include "velmora/Image.h"
#include "velmora/Math.h"

namespace vm {

/// `r` shrunk to the aspect of `native` (inside r), the spare room split as the pivot says.
Rect fitAspect(Rect r, Vec2 native, Vec2 pivot);

/// The part of the unit square a Horizontal or Vertical fill shows (empty when nothing).
Rect linearFill(FillMethod method, float amount, int origin);

/// The Radial360 fill as a fan in unit-square coordinates: the centre first, then the outline
/// from the origin edge round to where the fill ends. Empty when nothing shows.
std::vector<Vec2> radialFill(float amount, int origin, bool clockwise);

}  // namespace vm
