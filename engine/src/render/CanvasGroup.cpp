/*
 * Combines the groups found on a node and all its ancestors: alphas multiply, while each flag must
 * hold in every group. The three queries share one upward walk that skips dead and disabled
 * groups, so a node under no group gets 1 or true.
 */
#include "velmora/CanvasGroup.h"

#include <algorithm>

#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {

namespace {
template <class F>
void forGroupsAbove(const Node* node, F&& fn) {
  for (const Node* n = node; n; n = n->parent())
    for (auto& c : n->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->alive() && g->enabled())
        fn(*g);
}
}  // namespace

float CanvasGroup::alphaOf(const Node* node) {
  float a = 1;
  // Clamped before multiplying: 0.5 under 0.5 gives 0.25, and an alpha of 3 counts as 1.
  forGroupsAbove(node, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::raycastsAllowed(const Node* node) {
  bool ok = true;
  forGroupsAbove(node, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

bool CanvasGroup::interactionAllowed(const Node* node) {
  bool ok = true;
  forGroupsAbove(node, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

VM_REGISTER(CanvasGroup) {
  t.field("alpha", &CanvasGroup::alpha);
  t.field("interactable", &CanvasGroup::interactable);
  t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace vm
