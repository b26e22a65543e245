#include "MotionIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

constexpr float kArrowLength = 34;  // layout units for 1 g

// Widgets are made through the registry by their type names and set through their public
// fields, so this module depends only on the widget headers.
Graphic* addGraphic(Node* n, const char* type, Color color) {
  auto c = TypeRegistry::create(type);
  if (!c) return nullptr;
  auto* g = static_cast<Graphic*>(n->attachComponent(std::move(c)));
  g->color = color;
  g->raycastTarget = false;  // the panel never takes the pointer from the game
  return g;
}

Node* addRect(Node* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  auto n = Node::create(name, true);
  n->setAnchors(anchor, anchor);
  n->setPivot(pivot);
  n->setAnchoredPosition(pos);
  n->setSizeDelta(size);
  n->setParent(parent);
  return n.get();
}

}  // namespace

void MotionIndicator::build(Node* canvas) {
  auto overlay = Node::create("MotionOverlay", true);
  overlay->setAnchors({0, 0}, {1, 1});
  overlay->setSizeDelta({0, 0});
  overlay->setParent(canvas);
  root_ = overlay.get();

  Node* panel = addRect(overlay.get(), "MotionIndicator", {0, 0}, {0, 0}, {12, 12}, {200, 170});
  addGraphic(panel, "Image", {0.16f, 0.11f, 0.07f, 0.55f});
  Node* phone = addRect(panel, "Phone", {0.5f, 1}, {0.5f, 1}, {0, -10}, {56, 100});
  addGraphic(phone, "Image", {1.0f, 0.97f, 0.93f, 1});
  Node* screen = addRect(phone, "Screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 80});
  addGraphic(screen, "Image", {0.35f, 0.66f, 1.0f, 1});
  Node* arrow = addRect(screen, "Arrow", {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {6, kArrowLength});
  addGraphic(arrow, "Image", {1.0f, 0.62f, 0.26f, 1});
  Node* tip = addRect(arrow, "Tip", {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {14, 14});
  addGraphic(tip, "Image", {1.0f, 0.62f, 0.26f, 1});
  arrow_ = arrow;

  Node* label = addRect(panel, "Values", {0.5f, 0}, {0.5f, 0}, {0, 6}, {196, 44});
  if (auto* text = static_cast<Text*>(addGraphic(label, "Text", Color::white()))) {
    text->fontSize = 20;
    text->wrap = false;
    text->alignment = TextAlign::MiddleCenter;
    text_ = text;
  }
  shown_.clear();
}

void MotionIndicator::update(Vec3 g, bool visible) {
  Node* canvas = Engine::instance().canvas();
  if (!canvas) return;
  if (!visible) {
    if (Node* r = root_.get()) r->setActive(false);
    return;
  }
  if (!root_) build(canvas);
  Node* root = root_.get();
  root->setActive(true);
  // Drawn last: whatever the game added to the canvas since, the panel stays on top.
  if (root->siblingIndex() != canvas->childCount() - 1) root->setAsLastSibling();

  if (Node* arrow = arrow_.get()) {
    float planar = std::sqrt(g.x * g.x + g.y * g.y);
    arrow->setSizeDelta({6, kArrowLength * std::min(planar, 1.5f)});
    if (planar > 1e-3f) arrow->setLocalRotation(std::atan2(g.y, g.x) / kDegToRad - 90);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "x%.2f y%.2f z%.2f", g.x, g.y, g.z);
  if (buf != shown_) {
    shown_ = buf;
    if (auto* text = static_cast<Text*>(text_.get())) text->text = shown_;
  }
}

}  // namespace vm
