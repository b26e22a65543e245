/*
 * Runs the draw code of a node tree's components against itself and records, instead of drawing,
 * which pictures they need and at what pixel size. collect walks the tree; visit sets current_,
 * alpha_ and world_ before each draw call, and the callbacks that draw makes read them back.
 */
#include "render/PicturePlan.h"

#include <algorithm>
#include <cmath>

#include "render/PictureSize.h"
#include "velmora/Camera.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Graphic.h"
#include "velmora/Node.h"
#include "velmora/SpriteRenderer.h"

namespace vm {
namespace {
constexpr float kInvisible = 1.0f / 512;  // as the renderer: below half a step of 8-bit alpha
}

void PicturePlan::collect(Node* root) {
  requests_.clear();
  if (root) visit(root, 1.0f, true);
  current_ = nullptr;
}

void PicturePlan::visit(Node* node, float alpha, bool isRoot) {
  // The root may be inactive, but one queued for destruction is still skipped.
  if ((!node->activeSelf() && !isRoot) || node->destroyQueued()) return;
  // Groups are applied before any component draws, so their order on the node does not matter.
  // alpha is this call's own copy: a product such as 0.5 × 0.5 reaches the children but not the
  // siblings.
  for (auto& c : node->components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && c->enabled())
      alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  if (alpha < kInvisible) return;
  for (auto& c : node->components()) {
    if (!c->alive() || !c->enabled()) continue;
    current_ = node;
    alpha_ = alpha;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      world_ = false;
      g->draw(*this);
    } else if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
      world_ = true;
      s->draw(*this);
    }
  }
  for (auto& child : node->children()) visit(child.get(), alpha, false);
}

void PicturePlan::ask(const Sprite& sprite, int w, int h, const PicturePart& part) {
  if (const SpriteSource* s = sprite.source()) requests_.push_back({s, w, h, part});
}

void PicturePlan::drawSprite(const Sprite& sprite, const Vec2 corners[4], Color color, Rect uv) {
  if (!sprite || color.a * alpha_ < kInvisible) return;
  int w = 0, h = 0;
  if (!quadPicturePixels(corners, uv, w, h)) return;
  PicturePart part;
  // The result can be ignored: when shownPart returns false it leaves part empty, which means the
  // whole picture.
  shownPart(corners, uv, w, h, Engine::instance().screenSize(), part);
  ask(sprite, w, h, part);
}

void PicturePlan::drawPolygon(const Sprite& sprite, const Vec2* points, const Vec2* uvs, int count,
                              Color color) {
  if (!sprite || count < 3 || color.a * alpha_ < kInvisible) return;
  int w = 0, h = 0;
  if (polygonPicturePixels(points, uvs, std::min(count, 64), w, h)) ask(sprite, w, h);
}

Vec2 PicturePlan::toScreen(Vec2 world) const {
  return world_ ? Camera::worldToScreen(world) : world;
}

float PicturePlan::pixelScale() const {
  if (!current_) return world_ ? Camera::pixelsPerUnit() : Engine::instance().canvasScale();
  Affine2 m = current_->localToWorld();
  float s = std::sqrt(m.c * m.c + m.d * m.d);
  return world_ ? s * Camera::pixelsPerUnit() : s;
}

}  // namespace vm
