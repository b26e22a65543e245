/*
 * Moves components through their lifecycle and carries out delayed node destruction. Entering the
 * live scene leads to awake and onEnable, ticks add start and the updates, and leaving it leads to
 * onDisable. Flags on each component record which hooks have run, and they are set before the hook
 * is called, so a hook that throws or re-enters is not repeated. Destruction marks a subtree at
 * once, but its hooks and detachment wait for flushDestroyed().
 */
#include "SceneAccess.h"

#include <vector>

#include "velmora/Log.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

// Shared pointers keep queued nodes in memory until the flush, even if their parent lets go of
// them first.
std::vector<std::shared_ptr<Node>> gDestroyQueue;

template <class F>
void forLiveSubtree(Node* n, F&& f) {
  // An inactive node hides its whole branch, so the walk stops here.
  if (!n->activeSelf()) return;
  f(n);
  // Index loop: a hook may add children; those become live through their own setParent.
  for (size_t i = 0; i < n->children().size(); ++i) forLiveSubtree(n->children()[i].get(), f);
}

template <class F>
void forSubtree(Node* n, F&& f) {
  f(n);
  for (size_t i = 0; i < n->children().size(); ++i) forSubtree(n->children()[i].get(), f);
}

void callHook(Component* c, const char* hook, void (Component::*fn)()) {
  SceneAccess::guard(c, hook, [&] { (c->*fn)(); });
}

}  // namespace

void SceneAccess::stampType(Component* c) {
  // typeid on the dereferenced pointer gives the most derived class, which is the key to look up.
  // A type that is already set is kept.
  if (!c->typeInfo_) c->typeInfo_ = TypeRegistry::find(std::type_index(typeid(*c)));
}

std::string SceneAccess::describe(const Component* c, const char* hook) {
  std::string type(c->typeName().empty() ? "Component" : c->typeName());
  return type + "." + hook + " on " + (c->node() ? c->node()->path() : std::string("?"));
}

void SceneAccess::becameLive(Node* node) {
  // Components are gathered before any hook runs, because a hook may add or remove components and
  // nodes.
  std::vector<Component*> comps;
  forLiveSubtree(node, [&](Node* n) {
    for (auto& c : n->components_) comps.push_back(c.get());
  });
  // Every awake in the subtree runs before the first onEnable, so onEnable can rely on the others
  // being set up.
  for (Component* c : comps) {
    if (!c->awoken_ && c->alive()) {
      c->awoken_ = true;
      callHook(c, "awake", &Component::awake);
    }
  }
  for (Component* c : comps) {
    // Tested again for each component, since an earlier hook may have disabled it, destroyed it or
    // taken its node out of the scene.
    if (c->alive() && c->enabled_ && !c->enabledCalled_ && live(c->node_)) {
      c->enabledCalled_ = true;
      callHook(c, "onEnable", &Component::onEnable);
    }
  }
}

void SceneAccess::becameDead(Node* node) {
  std::vector<Component*> comps;
  // Uses the walk that ignores active flags: after setActive(false) the top node is already
  // inactive, and forLiveSubtree would stop there.
  forSubtree(node, [&](Node* n) {
    for (auto& c : n->components_) comps.push_back(c.get());
  });
  for (Component* c : comps) {
    // Cancelled for good; becoming live again does not restart routines.
    cancelRoutinesOf(c);
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      callHook(c, "onDisable", &Component::onDisable);
    }
  }
}

void SceneAccess::componentAdded(Component* c) {
  // Outside the live scene nothing runs yet; becameLive() calls the hooks later.
  if (!live(c->node_)) return;
  c->awoken_ = true;
  callHook(c, "awake", &Component::awake);
  if (c->alive() && c->enabled_ && !c->enabledCalled_ && live(c->node_)) {
    c->enabledCalled_ = true;
    callHook(c, "onEnable", &Component::onEnable);
  }
}

void SceneAccess::componentEnabledChanged(Component* c, bool enabled) {
  // While the node is not live, changing the flag is enough, because becameLive() reads it.
  if (!c->node_ || !live(c->node_)) return;
  if (enabled) {
    if (!c->awoken_) {
      c->awoken_ = true;
      callHook(c, "awake", &Component::awake);
    }
    if (!c->enabledCalled_) {
      c->enabledCalled_ = true;
      callHook(c, "onEnable", &Component::onEnable);
    }
  } else if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    callHook(c, "onDisable", &Component::onDisable);
  }
}

void SceneAccess::tick(Component* c, bool late) {
  if (!c->alive() || !c->enabled_ || !c->enabledCalled_ || c->node_->destroyQueued_) return;
  if (!c->started_) {
    // start waits for the first tick, update or late, whichever comes first. It may disable or
    // destroy the component, hence the second test below.
    c->started_ = true;
    callHook(c, "start", &Component::start);
    if (!c->alive() || !c->enabled_ || !c->enabledCalled_) return;
  }
  if (late)
    callHook(c, "lateUpdate", &Component::lateUpdate);
  else
    callHook(c, "update", &Component::update);
}

void SceneAccess::queueDestroy(Node* node) {
  // Marking the whole subtree now makes tick(), Node::find() and the routines skip it for the rest
  // of the frame.
  forSubtree(node, [](Node* n) { n->destroyQueued_ = true; });
  gDestroyQueue.push_back(std::static_pointer_cast<Node>(node->shared_from_this()));
}

void SceneAccess::destroyNow(Node* node) {
  bool wasLive = live(node);
  std::vector<Component*> comps;
  std::vector<Node*> nodes;
  forSubtree(node, [&](Node* n) {
    nodes.push_back(n);
    for (auto& c : n->components_) comps.push_back(c.get());
  });
  for (Component* c : comps) {
    cancelRoutinesOf(c);
    if (wasLive && c->enabledCalled_) {
      c->enabledCalled_ = false;
      callHook(c, "onDisable", &Component::onDisable);
    }
  }
  // A second pass, so all onDisable calls come before the first onDestroy. A component that was
  // never awake gets no onDestroy.
  for (Component* c : comps) {
    if (c->awoken_) callHook(c, "onDestroy", &Component::onDestroy);
    c->destroyed_ = true;
  }
  for (Node* n : nodes) {
    killTweensOfDestroyedNode(n);
    n->destroyed_ = true;
  }
  // The parent may own the last reference; this one keeps the node valid until parent_ has been
  // cleared.
  auto keep = std::static_pointer_cast<Node>(node->shared_from_this());
  if (node->parent_) {
    auto& sib = node->parent_->children_;
    std::erase(sib, keep);
    node->parent_ = nullptr;
  }
}

bool SceneAccess::destroyPending() { return !gDestroyQueue.empty(); }

void SceneAccess::flushDestroyed() {
  // Destruction hooks may queue more destruction; keep going until the queue stays empty.
  while (!gDestroyQueue.empty()) {
    // Hooks push to the global queue, so the batch is moved out first to keep the loop's iterators
    // valid. The clear() is there because a moved-from vector has no promised content.
    auto batch = std::move(gDestroyQueue);
    gDestroyQueue.clear();
    for (auto& n : batch)
      if (n->alive()) destroyNow(n.get());
  }
}

}  // namespace vm
