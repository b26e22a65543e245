#pragma once
#include "velmora/Component.h"

namespace vm {

/// Clips the drawing and the raycasts of its node's descendants to the node's rect.
class RectMask : public Component {};

}  // namespace vm
