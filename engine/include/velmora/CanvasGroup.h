#pragma once
#include "velmora/Component.h"

namespace vm {

class Node;

/// Fades a node and its whole subtree; can also make it ignore the pointer.
class CanvasGroup : public Component {
 public:
  /// Opacity (0..1) multiplied into everything drawn in the subtree, nested groups included.
  float alpha = 1;
  /// False makes the subtree's buttons and toggles ignore presses (they still catch the
  /// pointer, so nothing behind them is pressed).
  bool interactable = true;
  /// False lets the pointer pass through the whole subtree to what lies behind it.
  bool blocksRaycasts = true;

  /// The product of the enabled group alphas on `node` and above it.
  static float alphaOf(const Node* node);
  /// False when a group on `node` or above it has blocksRaycasts off.
  static bool raycastsAllowed(const Node* node);
  /// False when a group on `node` or above it has interactable off.
  static bool interactionAllowed(const Node* node);
};

}  // namespace vm
