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
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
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
  ~Node() override;

  std::string name;

  // --- hierarchy ---
  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* child(int index) const;
  /// Moves this node under `parent` (nullptr detaches) at `index` (-1: last). Keeps the local
  /// transform. Runs activation hooks when the node enters or leaves the live scene.
  void setParent(Node* parent, int index = -1);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
  /// Finds a descendant by a '/'-separated path of names ("Panel/Ok"); "" is this node.
  Node* find(std::string_view path) const;
  /// Depth-first search for a descendant (or self) named `name`.
  Node* findDeep(std::string_view name);
  /// The '/'-separated path from the root (for messages).
  std::string path() const;
  bool isAncestorOf(const Node* other) const;
  /// True when the node hangs under the engine's scene root.
  bool inScene() const;

  // --- activation ---
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // --- transform (local values are in the parent's space) ---
  bool isRect() const { return isRect_; }
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 p);
  float localRotation() const { return rotation_; }
  void setLocalRotation(float degrees);
  Vec2 localScale() const { return scale_; }
  void setLocalScale(Vec2 s);
  /// World position: screen pixels for interface nodes, world units for sprites.
  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 p);
  float worldRotation() const;
  Affine2 localToWorld() const;
  Affine2 worldToLocal() const { return localToWorld().inverse(); }

  // --- interface rect ---
  const RectLayout& rect() const { return layout_; }
  void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
  void setPivot(Vec2 pivot);
  Vec2 anchoredPosition() const { return layout_.anchoredPosition; }
  void setAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const { return layout_.sizeDelta; }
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
  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attachComponent(std::move(c));
    return raw;
  }
  /// Adds a component created elsewhere (the template loader).
  Component* attachComponent(std::shared_ptr<Component> component);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// Finds a component by registered type name (or a base type name).
  Component* getComponentByType(std::string_view typeName) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Queues the node (and its subtree) for destruction at the end of the frame.
  static void destroy(Node* node);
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
