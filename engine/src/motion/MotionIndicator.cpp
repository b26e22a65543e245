#include "MotionIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

constexpr float kArrowLength = 34;  // layout units for 1 g

// The panel is plain Image and Text widgets, made and set through the type registry the way
// a template would make them; the motion module needs nothing else from the widget code.
void setField(Component* c, const char* name, const nlohmann::json& value) {
  if (!c || !c->typeInfo()) return;
  if (const FieldInfo* f = c->typeInfo()->field(name)) f->apply(c, value, ResolveContext{});
}

Component* addWidget(Node* n, const char* type, const char* color) {
  auto made = TypeRegistry::create(type);
  if (!made) return nullptr;
  Component* c = n->attachComponent(std::move(made));
  setField(c, "color", color);
  setField(c, "raycastTarget", false);  // the panel never takes the pointer from the game
  return c;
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

  // Small and at the left edge's middle, so it never hides the game's bottom buttons.
  Node* panel = addRect(overlay.get(), "MotionIndicator", {0, 0.5f}, {0, 0.5f}, {4, 0}, {300, 170});
  panel->setLocalScale({0.8f, 0.8f});
  addWidget(panel, "Image", "#5A3E2B66");
  Node* phone = addRect(panel, "Phone", {0.5f, 1}, {0.5f, 1}, {0, -10}, {56, 100});
  addWidget(phone, "Image", "#FFF8EC");
  Node* screen = addRect(phone, "Screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 80});
  addWidget(screen, "Image", "#5AA9FF");
  Node* arrow = addRect(screen, "Arrow", {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {6, kArrowLength});
  addWidget(arrow, "Image", "#FF9F43");
  Node* tip = addRect(arrow, "Tip", {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {14, 14});
  addWidget(tip, "Image", "#FF9F43");
  arrow_ = arrow;

  Node* label = addRect(panel, "Values", {0.5f, 0}, {0.5f, 0}, {0, 6}, {296, 44});
  if (Component* text = addWidget(label, "Text", "#FFFFFF")) {
    setField(text, "fontSize", 26);
    setField(text, "wrap", false);
    setField(text, "alignment", 4);  // middle centre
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
  // A value that rounds to zero reads "0.00", never "-0.00".
  auto shown = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; };
  char buf[64];
  std::snprintf(buf, sizeof buf, "x%.2f y%.2f z%.2f", shown(g.x), shown(g.y), shown(g.z));
  if (buf != shown_) {
    shown_ = buf;
    setField(text_.get(), "text", shown_);
  }
}

}  // namespace vm
