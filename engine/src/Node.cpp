/*
 * Keeps a tree of named nodes in which a parent owns its children by shared pointer and a child
 * points back with a raw one. Positions are stored relative to the parent, for rect nodes as an
 * offset from anchors in the parent's rectangle, and world values are worked out on request by
 * walking up the chain. Changes to the tree, the active flag or the transform raise one epoch
 * shared by all nodes. Where such a change moves a node into or out of the live scene, SceneAccess
 * is called afterwards to run the component hooks.
 */
#include "velmora/Node.h"

#include <algorithm>
#include <cassert>

#include "SceneAccess.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {
// One counter serves every node, so a reader that stored an earlier value can tell that something
// changed, but not which node.
uint64_t gEpoch = 1;
void touch() { ++gEpoch; }
}  // namespace

uint64_t Node::transformEpoch() { return gEpoch; }

std::shared_ptr<Node> Node::create(std::string name, bool isRect) {
  return std::shared_ptr<Node>(new Node(std::move(name), isRect));
}

Node::Node(std::string n, bool rect) : name(std::move(n)), isRect_(rect) {}
Node::~Node() = default;

Node* Node::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

void Node::setParent(Node* newParent, int index) {
  assert(newParent != this && "a node cannot be its own parent");
  if (newParent == this || (newParent && isAncestorOf(newParent))) {
    Log::error("setParent would make a cycle: " + path());
    return;
  }
  // Liveness depends on the parent chain, so it has to be read before parent_ changes and compared
  // again afterwards.
  bool wasLive = SceneAccess::live(this);
  // The old parent may hold the last reference; without this one the erase below could free the
  // node in the middle of the call.
  std::shared_ptr<Node> self = std::static_pointer_cast<Node>(shared_from_this());
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  }
  parent_ = newParent;
  if (newParent) {
    auto& sib = newParent->children_;
    // The index counts positions after the node has left its old place: in A, B, C, moving A under
    // the same parent with index 1 gives B, A, C. A negative or too large index appends.
    if (index < 0 || index > static_cast<int>(sib.size())) index = static_cast<int>(sib.size());
    sib.insert(sib.begin() + index, self);
  }
  touch();
  bool isLive = SceneAccess::live(this);
  // A move from one live parent to another runs no hooks. Hooks come last because they may inspect
  // or change the tree, which is consistent by now.
  if (!wasLive && isLive) SceneAccess::becameLive(this);
  if (wasLive && !isLive) SceneAccess::becameDead(this);
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (cur == index) return;
  auto self = sib[static_cast<size_t>(cur)];
  sib.erase(sib.begin() + cur);
  // The index is the final position: moving A to 2 in A, B, C first leaves B, C, then inserts at
  // the end for B, C, A.
  sib.insert(sib.begin() + index, self);
  touch();
}

// Walks the path one part at a time from this node. An empty path returns the node itself, and a
// leading or doubled slash is skipped, so "/a//b" means the same as "a/b". Going above the top
// with ".." gives null.
Node* Node::find(std::string_view p) const {
  const Node* cur = this;
  while (!p.empty() && cur) {
    size_t slash = p.find('/');
    std::string_view part = p.substr(0, slash);
    p = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      continue;
    }
    // Nodes queued for destruction are passed over, so a replacement with the same name is found
    // in the same frame.
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name == part && !c->destroyQueued_) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<Node*>(cur);
}

Node* Node::findDeep(std::string_view n) {
  if (name == n) return this;
  for (auto& c : children_)
    if (Node* f = c->findDeep(n)) return f;
  return nullptr;
}

std::string Node::path() const {
  if (!parent_) return "/" + name;
  return parent_->path() + "/" + name;
}

bool Node::isAncestorOf(const Node* other) const {
  // The walk starts at the parent, so a node does not count as its own ancestor.
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

bool Node::inScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return Engine::instance().initialized() && n == Engine::instance().root();
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::setActive(bool active) {
  if (active_ == active) return;
  // The flag affects the whole subtree, but hooks run just when this node's own liveness flips;
  // under an inactive ancestor nothing is called.
  bool wasLive = SceneAccess::live(this);
  active_ = active;
  touch();
  bool isLive = SceneAccess::live(this);
  if (!wasLive && isLive) SceneAccess::becameLive(this);
  if (wasLive && !isLive) SceneAccess::becameDead(this);
}

// ---- transform ----

Vec2 Node::anchorReference() const {
  // Without a rect parent there is no area to anchor in, so the reference is the parent's origin.
  if (!parent_ || !parent_->isRect_) return {0, 0};
  Vec2 ps = parent_->size();
  // A rect's local origin is its pivot, which puts its minimum corner at -pivot * size. For a 200
  // by 100 parent with pivot 0.5 that is (-100, -50), and anchors both at (1, 1) give the
  // reference (100, 50).
  Vec2 pmin = -(parent_->layout_.pivot * ps);
  Vec2 amin = pmin + layout_.anchorMin * ps;
  Vec2 amax = pmin + layout_.anchorMax * ps;
  return amin + (amax - amin) * layout_.pivot;
}

Vec2 Node::localPosition() const {
  if (!isRect_) return position_;
  return anchorReference() + layout_.anchoredPosition;
}

void Node::setLocalPosition(Vec2 p) {
  // Inverts localPosition(), so reading the position back gives p for rect and plain nodes alike.
  if (isRect_)
    layout_.anchoredPosition = p - anchorReference();
  else
    position_ = p;
  touch();
}

void Node::setLocalRotation(float degrees) {
  rotation_ = degrees;
  touch();
}

void Node::setLocalScale(Vec2 s) {
  scale_ = s;
  touch();
}

Affine2 Node::localToWorld() const {
  Affine2 local = Affine2::trs(localPosition(), rotation_, scale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec2 Node::worldPosition() const {
  return parent_ ? parent_->localToWorld().apply(localPosition()) : localPosition();
}

void Node::setWorldPosition(Vec2 p) {
  // The point is taken into the parent's space first, since positions are stored there.
  setLocalPosition(parent_ ? parent_->worldToLocal().apply(p) : p);
}

float Node::worldRotation() const {
  float r = rotation_;
  for (const Node* n = parent_; n; n = n->parent_) r += n->rotation_;
  return r;
}

void Node::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
  layout_.anchorMin = anchorMin;
  layout_.anchorMax = anchorMax;
  touch();
}

void Node::setPivot(Vec2 pivot) {
  layout_.pivot = pivot;
  touch();
}

void Node::setAnchoredPosition(Vec2 p) {
  layout_.anchoredPosition = p;
  touch();
}

void Node::setSizeDelta(Vec2 s) {
  layout_.sizeDelta = s;
  touch();
}

Vec2 Node::size() const {
  if (!parent_ || !parent_->isRect_) return layout_.sizeDelta;
  // The anchors span a share of the parent and sizeDelta is added: width 200 with anchors 0.25 to
  // 0.75 and delta 10 gives 100 + 10 = 110.
  return (layout_.anchorMax - layout_.anchorMin) * parent_->size() + layout_.sizeDelta;
}

void Node::setSize(Vec2 s) {
  // Removes the part that comes from the anchors; in that example asking for width 150 stores a
  // delta of 50.
  Vec2 spanned = size() - layout_.sizeDelta;
  layout_.sizeDelta = s - spanned;
  touch();
}

Rect Node::localRect() const {
  Vec2 s = size();
  Vec2 lo = -(layout_.pivot * s);
  return {lo.x, lo.y, s.x, s.y};
}

void Node::worldCorners(Vec2 out[4]) const {
  Rect r = localRect();
  Affine2 m = localToWorld();
  out[0] = m.apply({r.x, r.y});
  out[1] = m.apply({r.x + r.w, r.y});
  out[2] = m.apply({r.x + r.w, r.y + r.h});
  out[3] = m.apply({r.x, r.y + r.h});
}

Rect Node::worldBounds() const {
  Vec2 c[4];
  worldCorners(c);
  // Under rotation any corner can be the extreme one, so all four are compared to get the
  // axis-aligned box.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Node::containsWorldPoint(Vec2 p) const {
  // Testing in local space keeps the check exact for rotated rectangles, where worldBounds() would
  // be too large.
  Vec2 local = worldToLocal().apply(p);
  return localRect().contains(local);
}

// ---- components ----

Component* Node::attachComponent(std::shared_ptr<Component> component) {
  assert(component && "attachComponent needs a component");
  // Still needed where NDEBUG removes the assert.
  if (!component) return nullptr;
  Component* raw = component.get();
  // Node and type are set before componentAdded(), which may run awake and onEnable at once, and
  // those hooks may use both.
  SceneAccess::setNode(raw, this);
  SceneAccess::stampType(raw);
  components_.push_back(std::move(component));
  SceneAccess::componentAdded(raw);
  return raw;
}

Component* Node::getComponentByType(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->alive() && c->typeInfo() && c->typeInfo()->isA(typeName)) return c.get();
  return nullptr;
}

void Node::destroy(Node* node) {
  // The flag covers a queued node's whole subtree, so a second destroy, or one on a descendant,
  // does nothing.
  if (!node || node->destroyQueued_) return;
  SceneAccess::queueDestroy(node);
}

}  // namespace vm
