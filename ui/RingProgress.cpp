#include "ui/RingProgress.h"

#include <algorithm>

#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

void RingProgress::setProgress(float val) {
  auto* image = node()->getComponent<vm::Image>();
  if (!image) return;
  // A ring template normally sets the radial fill; an unfilled image would not show progress.
  if (image->fillMethod == vm::FillMethod::None) image->fillMethod = vm::FillMethod::Radial360;
  image->fillAmount = std::clamp(val, 0.0f, 1.0f);
}

VM_REGISTER(RingProgress) { t.method("setProgress", &RingProgress::setProgress); }
