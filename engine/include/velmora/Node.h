#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {

class Component;

/// The layout of an interface node inside its parent's rect (all in layout units).
struct RectLayout {
  /// Lower-left anchor, as a fraction (0..1) of the parent's rect.
  Vec2 anchorMin{0.5f, 0.5f};
  /// Upper-right anchor; apart from anchorMin the node stretches with its parent.
  Vec2 anchorMax{0.5f, 0.5f};
  /// The node's own reference point, as a fraction (0..1) of its rect; rotation and scale
  /// turn about it.
  Vec2 pivot{0.5f, 0.5f};
  /// Size beyond what the anchors span (equals the size when both anchors coincide).
  Vec2 sizeDelta{100, 100};
  /// Position of the pivot relative to the anchor reference point.
  Vec2 anchoredPosition{0, 0};
};

/// A node of the scene tree. Child order is draw order. Interface nodes (isRect) keep a
/// RectLayout; their local position follows from it and the parent's rect.
class Node final : public Object {
 public:
  /// Creates a detached node. Attach it with setParent; the scene root is Engine::root().
  static std::shared_ptr<Node> create(std::string name, bool isRect = false);
  /// Frees the subtree that is left (destruction itself goes through destroy()).
  ~Node() override;

  /// What find(), paths and the script runner's `@name` match; need not be unique.
  std::string name;

  // --- hierarchy ---
  /// The parent, or null for a detached node and the scene root.
  Node* parent() const { return parent_; }
  /// The children in draw order (later ones are drawn on top and hit first).
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  /// How many children the node has (inactive ones and those queued for destruction too).
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`, or null when out of range.
  Node* child(int index) const;
  /// Moves this node under `parent` (nullptr detaches) at `index` (-1: last). Keeps the local
  /// transform. Runs activation hooks when the node enters or leaves the live scene.
  void setParent(Node* parent, int index = -1);
  /// The position among the parent's children (0 without a parent).
  int siblingIndex() const;
  /// Moves the node to `index` among its siblings (clamped), i.e. changes its draw order.
  void setSiblingIndex(int index);
  /// Draws the node on top of its siblings.
  void setAsLastSibling() { setSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
  /// Finds a descendant by a '/'-separated path of names ("Panel/Ok"); "" is this node. Each
  /// step takes the first child of that name not queued for destruction; "." stays, ".."
  /// goes up. Null when a step finds none.
  Node* find(std::string_view path) const;
  /// Depth-first search for a descendant (or self) named `name`, inactive ones included.
  Node* findDeep(std::string_view name);
  /// The '/'-separated path from the topmost ancestor, e.g. "/Scene/Canvas/Panel" (messages).
  std::string path() const;
  /// True when `other` lies below this node (a node is not its own ancestor).
  bool isAncestorOf(const Node* other) const;
  /// True when the node hangs under the engine's scene root.
  bool inScene() const;

  // --- activation ---
  /// The node's own active flag (a template's "active"), whatever its ancestors say.
  bool activeSelf() const { return active_; }
  /// Active itself and every ancestor active: only such nodes update, draw and catch input.
  bool activeInHierarchy() const;
  /// Sets the own flag; entering or leaving the live scene runs the subtree's hooks at once
  /// (awake/onEnable, or onDisable, whose routines are cancelled).
  void setActive(bool active);

  // --- transform (local values are in the parent's space) ---
  /// An interface node (laid out by a RectLayout) rather than a world node.
  bool isRect() const { return isRect_; }
  /// Position in the parent's space: for an interface node its pivot relative to the parent's
  /// pivot, in layout units (the anchors and anchoredPosition give it); else world units.
  Vec2 localPosition() const;
  /// Sets the local position; an interface node keeps its anchors and changes
  /// anchoredPosition.
  void setLocalPosition(Vec2 p);
  /// Degrees, counter-clockwise, about the pivot (interface) or the position (world).
  float localRotation() const { return rotation_; }
  /// Sets the local rotation in degrees, counter-clockwise.
  void setLocalRotation(float degrees);
  /// Scale factors per axis; (1, 1) is natural size.
  Vec2 localScale() const { return scale_; }
  /// Sets the scale factors per axis.
  void setLocalScale(Vec2 s);
  /// World position: screen pixels for interface nodes, world units for sprites.
  Vec2 worldPosition() const;
  /// Moves the node so its world position is `p` (the pointer's pixels, for interface nodes).
  void setWorldPosition(Vec2 p);
  /// Degrees: the sum of the node's and its ancestors' rotations.
  float worldRotation() const;
  /// Maps this node's local space to world space (through every ancestor).
  Affine2 localToWorld() const;
  /// Maps world space (e.g. a pointer position) to this node's local space.
  Affine2 worldToLocal() const { return localToWorld().inverse(); }

  // --- interface rect (layout units; ignored by world nodes) ---
  /// The layout as the template (or the setters below) left it.
  const RectLayout& rect() const { return layout_; }
  /// Sets both anchors (fractions of the parent's rect); position and size follow.
  void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
  /// Sets the pivot (fraction of the node's rect); the anchored position now places this
  /// point, so the rect shifts around it.
  void setPivot(Vec2 pivot);
  /// Where the pivot sits relative to the anchors' reference point (a template's "pos").
  Vec2 anchoredPosition() const { return layout_.anchoredPosition; }
  /// Sets the anchored position in layout units.
  void setAnchoredPosition(Vec2 p);
  /// The size beyond what the anchors span (a template's "size").
  Vec2 sizeDelta() const { return layout_.sizeDelta; }
  /// Sets the size beyond the anchors' span, in layout units.
  void setSizeDelta(Vec2 s);
  /// The rect's actual size in layout units (anchors stretched over the parent plus sizeDelta).
  Vec2 size() const;
  /// Sets the size, keeping the anchors (adjusts sizeDelta).
  void setSize(Vec2 s);
  /// The rect in local space: lower-left corner at -pivot*size.
  Rect localRect() const;
  /// The four world corners of the rect (lower-left, lower-right, upper-right, upper-left).
  void worldCorners(Vec2 out[4]) const;
  /// Axis-aligned bounds of the world corners.
  Rect worldBounds() const;
  /// True when the world point lies inside the (possibly rotated) rect.
  bool containsWorldPoint(Vec2 p) const;

  // --- components ---
  /// Makes a T from `args` and attaches it (see attachComponent); returns it, owned by the
  /// node.
  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attachComponent(std::move(c));
    return raw;
  }
  /// Adds a component created elsewhere (the template loader). On a live node its awake and
  /// onEnable run before this returns.
  Component* attachComponent(std::shared_ptr<Component> component);
  /// The first live component that is a T (subclasses count), or null.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
  }
  /// getComponent on this node, then on each ancestor up to the root (active or not).
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->getComponent<T>()) return t;
    return nullptr;
  }
  /// Appends every live T of this node and its subtree, depth first; inactive subtrees are
  /// skipped unless `includeInactive`.
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// Finds a component by registered type name (or a base type name).
  Component* getComponentByType(std::string_view typeName) const;
  /// Every attached component in the order added (destroyed ones read !alive()).
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Queues the node (and its subtree) for destruction at the end of the frame. Meanwhile it
  /// stays in place but no longer updates and find() skips it; null or queued: nothing.
  static void destroy(Node* node);
  /// Whether destroy() was called on it or an ancestor and the frame has not ended yet.
  bool destroyQueued() const { return destroyQueued_; }

  /// Bumped on every transform or layout change anywhere (cheap cache invalidation).
  static uint64_t transformEpoch();

 private:
  friend class SceneAccess;
  Node(std::string name, bool isRect);
  void onHierarchyActiveChanged(bool wasActive);
  Vec2 anchorReference() const;

  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  bool active_ = true;
  bool isRect_ = false;
  bool destroyQueued_ = false;
  Vec2 position_{0, 0};  // non-rect nodes
  float rotation_ = 0;
  Vec2 scale_{1, 1};
  RectLayout layout_;
};

template <class T>
void Node::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
  for (auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
}
}  // namespace vm
