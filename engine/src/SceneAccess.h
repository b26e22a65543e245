#pragma once
#include <exception>
#include <string>

#include "velmora/Component.h"
#include "velmora/Log.h"
#include "velmora/Node.h"

namespace vm {

/// The one place that drives component lifecycles (awake, onEnable, start, onDisable,
/// onDestroy) and deferred destruction. Every hook runs inside a guard.
class SceneAccess {
 public:
  /// The subtree entered the live scene (attached under the root and active).
  static void becameLive(Node* node);
  /// The subtree left the live scene (detached or deactivated).
  static void becameDead(Node* node);
  static void componentAdded(Component* c);
  static void componentEnabledChanged(Component* c, bool enabled);
  /// Runs start (once) and update or lateUpdate for one component.
  static void tick(Component* c, bool late);
  /// Queues a node subtree for destruction.
  static void queueDestroy(Node* node);
  /// Carries out the queued destructions.
  static void flushDestroyed();
  /// Whether nodes wait for the end of the frame to be destroyed.
  static bool destroyPending();
  /// Destroys a subtree at once (engine shutdown).
  static void destroyNow(Node* node);
  static std::string describe(const Component* c, const char* hook);
  /// guarded() for a component's hook; the context text is built only when `fn` throws,
  /// since hooks and routines run every frame.
  template <class F>
  static bool guard(const Component* c, const char* hook, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      Log::exception(e.what(), describe(c, hook));
    } catch (...) {
      Log::exception("unknown exception", describe(c, hook));
    }
    return false;
  }
  static void setNode(Component* c, Node* n) { c->node_ = n; }
  /// Gives a component made with addComponent its registered type, as the factory does.
  static void stampType(Component* c);
  static bool live(const Node* n) { return n->inScene() && n->activeInHierarchy(); }
  static void setNodeParentRaw(Node* child, Node* parent) { child->parent_ = parent; }
};

/// Cancels every routine owned by `c` (defined with the routines).
void cancelRoutinesOf(Component* c);
/// Ends the tweens of a node that is being destroyed (defined with the tweens).
void killTweensOfDestroyedNode(Node* n);

}  // namespace vm
