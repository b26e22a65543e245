#pragma once
#include "velmora/Component.h"

namespace vm {

/// Fades a node and its whole subtree; can also make it ignore the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace vm
