#pragma once
#include <map>
#include <string>

#include "ui/effects/Effect.h"
#include "velmora/Object.h"

namespace vm {
class Node;
}

/// A process-wide cache of world-sprite effects: one per effect name and index.
class GTool {
 public:
  /// Key (`resId` + "_" + index) → the effect made for it.
  static std::map<std::string, vm::Ref<Effect>> effectMap;

  /// The effect for `resId` and `index`: made on first request from the template
  /// "prefab/effect/skill/" + `resId` under `effectCtn` (keeping the template's local layout),
  /// then handed out again. Null when the template is missing or has no Effect.
  static Effect* createEffect(vm::Node* effectCtn, const std::string& resId, int index);
};
