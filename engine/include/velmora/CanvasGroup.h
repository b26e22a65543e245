#pragma once
#include "velmora/Component.h"

namespace vm {

class Node;

/// Fades a node and its whole subtree; can also make it ignore the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// The product of the enabled group alphas on `node` and above it.
  static float alphaOf(const Node* node);
  /// False when a group on `node` or above it has blocksRaycasts off.
  static bool raycastsAllowed(const Node* node);
  /// False when a group on `node` or above it has interactable off.
  static bool interactionAllowed(const Node* node);
};

}  // namespace vm
