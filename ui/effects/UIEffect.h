#pragma once
#include "ui/effects/FrameEffect.h"
#include "velmora/Image.h"

/// A frame-sequence effect on an interface image: the child node "res" shows the frames.
class UIEffect : public FrameEffect<vm::Image> {
 protected:
  void fadeOut(float seconds, std::function<void()> done) override;
};
