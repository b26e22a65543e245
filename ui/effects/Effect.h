#pragma once
#include "ui/effects/FrameEffect.h"
#include "velmora/SpriteRenderer.h"

/// A frame-sequence effect on a world sprite: the child node "res" shows the frames.
class Effect : public FrameEffect<vm::SpriteRenderer> {
 protected:
  void fadeOut(float seconds, std::function<void()> done) override;
};
