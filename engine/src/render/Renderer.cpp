#include "render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Backend.h"
#include "SceneAccess.h"
#include "Subsystems.h"
#include "render/PictureSize.h"
#include "render/SpriteSource.h"
#include "render/SpriteTextures.h"
#include "render/TextTextures.h"
#include "render/TextureCache.h"
#include "velmora/Camera.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Graphic.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/RectMask.h"
#include "velmora/SortingOverride.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Text.h"

namespace vm {
namespace {

Renderer* gCurrent = nullptr;
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
constexpr float kInvisible = 1.0f / 512;  // below half a step of 8-bit alpha

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The upright box around a quad's four corners.
SDL_FRect boundsOf(const SDL_Vertex* v) {
  float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
  float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
  float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
  float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

bool spansScreen(const SDL_FRect& r, Vec2 screen) {
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= screen.x && r.y + r.h >= screen.y;
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) { gCurrent = this; }

Renderer::~Renderer() {
  if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::current() { return gCurrent; }

void Renderer::bind(SDL_Renderer* r, int generation) {
  sdl_ = r;
  generation_ = generation;
  // Counters run on across a remake of the caches.
  if (sprites_) earlierRasterised_ += sprites_->rasterised();
  if (texts_) earlierTexts_ += texts_->rendered();
  sprites_ = std::make_unique<SpriteTextures>(r);
  texts_ = std::make_unique<TextTextures>(r);
  shownValid_ = false;
  // The kept layer belongs to the SDL renderer that made it; with a new one (or lost pixels)
  // it is made again. A renderer already gone took its textures with it.
  if (layer_ && r == layerOwner_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerOwner_ = r;
  layerValid_ = false;
  lastPrefix_.clear();
  lastHashes_.clear();
  lastBounds_.clear();
  lastFrameDrawn_ = false;
}

void Renderer::traverse() {
  drawCalls_ = 0;
  applied_ = {};
  drawWorld();
  deferred_.clear();
  if (Node* canvas = engine_.canvas()) visitInterface(canvas, 1.0f, {});
  std::stable_sort(deferred_.begin(), deferred_.end(),
                   [](const Deferred& a, const Deferred& b) { return a.order < b.order; });
  for (size_t i = 0; i < deferred_.size(); ++i)
    visitInterface(deferred_[i].node, deferred_[i].alpha, deferred_[i].clip, true);
  applyClip({});
  current_ = nullptr;
}

void Renderer::renderFrame() {
  Backend* backend = engine_.backend();
  SDL_Renderer* r = backend ? backend->renderer() : nullptr;
  if (!r) return;
  // Textures belong to the SDL_Renderer that made them, which lives as long as the backend.
  if (!sdl_) bind(r, backend->textureGeneration());
  if (r != sdl_) return;
  if (backend->textureGeneration() != generation_) bind(r, backend->textureGeneration());
  Vec2 screen = engine_.screenSize();
  screenHeight_ = screen.y;
  TextureCache::beginFrame();
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  pendingTexts_.clear();
  traverse();
  bool covered = false;
  size_t first = resolvePictures(screen, covered);
  drawsCovered_ += static_cast<int64_t>(first);
  lastDrawCalls_ = drawCalls_;

  // Hashes of every prefix of the visible draws, seeded with what lies under them.
  live_.clear();
  prefix_.clear();
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull ^ (h >> 29); };
  mix(static_cast<uint64_t>(screen.x) << 32 | static_cast<uint64_t>(screen.y));
  mix(covered ? 1 : 2);
  hashes_.clear();
  for (size_t i = first; i < commands_.size(); ++i) {
    if (commands_[i].dropped) continue;
    uint64_t one = commandHash(commands_[i]);
    hashes_.push_back(one);
    mix(one);
    live_.push_back(i);
    prefix_.push_back(h);
  }
  {
    size_t same = 0;
    while (same < prefix_.size() && same < lastPrefix_.size() && prefix_[same] == lastPrefix_[same])
      ++same;
    recentSame_[recentAt_++ % recentSame_.size()] = same;
  }
  if (backend->keepsUnchangedFrames()) {
    // A static screen is drawn once, not sixty times a second.
    uint64_t hash = prefix_.empty() ? h : prefix_.back();
    if (shownValid_ && hash == shownHash_) {
      ++framesSkipped_;
      backend->frameUnchanged();
      // The last frame's draws are these: what is kept of them stays as it is.
      std::swap(prefix_, lastPrefix_);
      return;
    }
    shownHash_ = hash;
    shownValid_ = true;
  }
  bounds_.clear();
  for (size_t k : live_) bounds_.push_back(pixelBounds(commands_[k]));
  bool redrawn = drawChangedRect(covered, screen);
  std::swap(hashes_, lastHashes_);
  bounds_.swap(lastBounds_);
  if (redrawn) {
    // The kept layer still holds its draws; it is used again once more than a corner moves.
    std::swap(prefix_, lastPrefix_);
    lastFrameDrawn_ = true;
    return;
  }
  size_t next = drawKeptLayer(covered, screen);
  Clip clip;
  SDL_RenderSetClipRect(sdl_, nullptr);
  if (next == 0 && !covered) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
  for (size_t k = next; k < live_.size(); ++k) execute(commands_[live_[k]], clip);
  if (clip.on) SDL_RenderSetClipRect(sdl_, nullptr);
  std::swap(prefix_, lastPrefix_);
  lastFrameDrawn_ = true;
}

// The whole pixels a draw can touch (a pixel of border for filtering), clipped to its own clip.
SDL_Rect Renderer::pixelBounds(const DrawCommand& c) const {
  SDL_FRect b = c.rectFill ? c.rect : boundsOf4(c);
  int x0 = static_cast<int>(std::floor(b.x)) - 1, y0 = static_cast<int>(std::floor(b.y)) - 1;
  int x1 = static_cast<int>(std::ceil(b.x + b.w)) + 1,
      y1 = static_cast<int>(std::ceil(b.y + b.h)) + 1;
  if (c.clip.on) {
    x0 = std::max(x0, c.clip.x);
    y0 = std::max(y0, c.clip.y);
    x1 = std::min(x1, c.clip.x + c.clip.w);
    y1 = std::min(y1, c.clip.y + c.clip.h);
  }
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_FRect Renderer::boundsOf4(const DrawCommand& c) const {
  const SDL_Vertex* v = &vertices_[static_cast<size_t>(c.vertexStart)];
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < c.vertexCount; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A picture drawn on an upright quad at another size than its own is a scaled blit in SDL's
// software renderer, which samples a clipped part differently from the whole: such a draw is
// redrawn whole or not at all.
bool Renderer::clipsExactly(const DrawCommand& c) const {
  if (c.rectFill || !c.texture || c.vertexCount != 4) return true;
  const SDL_Vertex* v = &vertices_[static_cast<size_t>(c.vertexStart)];
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& a = v[i].position;
    const SDL_FPoint& b = v[(i + 1) % 4].position;
    if (a.x != b.x && a.y != b.y) return true;  // turned: drawn as triangles, clipped per pixel
  }
  SDL_FRect box = boundsOf4(c);
  float du = 0, dv = 0;
  for (int i = 0; i < 4; ++i) {
    du = std::max(du, std::abs(v[i].tex_coord.x - v[0].tex_coord.x));
    dv = std::max(dv, std::abs(v[i].tex_coord.y - v[0].tex_coord.y));
  }
  return std::abs(box.w - du * static_cast<float>(c.texture->w)) < 0.01f &&
         std::abs(box.h - dv * static_cast<float>(c.texture->h)) < 0.01f;
}

namespace {

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
         a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const SDL_Rect& a, const SDL_Rect& outer) {
  return a.x >= outer.x && a.y >= outer.y && a.x + a.w <= outer.x + outer.w &&
         a.y + a.h <= outer.y + outer.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// When the frame kept from last time differs from this one in a few draws of the same list
// (something blinks, fades or moves a little), only the rectangle they cover is drawn again:
// every draw that reaches into it, clipped to it, from the bottom up. Returns false where the
// whole frame is to be drawn.
bool Renderer::drawChangedRect(bool covered, Vec2 screen) {
  size_t n = hashes_.size();
  if (!lastFrameDrawn_ || n == 0 || lastHashes_.size() != n || lastBounds_.size() != n)
    return false;
  SDL_Rect damage{0, 0, 0, 0};
  size_t changed = 0;
  for (size_t k = 0; k < n; ++k) {
    if (hashes_[k] == lastHashes_[k]) continue;
    ++changed;
    damage = unite(damage, unite(bounds_[k], lastBounds_[k]));
  }
  if (changed == 0) return false;  // the same frame: the kept layer copies it in one go
  SDL_Rect all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
  // The kept layer, where it holds this frame's lowest draws, gives the rectangle's pixels
  // under the rest: those draws need not be drawn again, so the rectangle may be any size.
  size_t held = layerHeld(all.w, all.h);
  // Draws the rectangle cuts through that cannot be clipped exactly widen it to hold them.
  for (bool grew = true; grew;) {
    grew = false;
    if (!SDL_IntersectRect(&damage, &all, &damage)) return false;
    if (held == 0 && int64_t{damage.w} * damage.h * 3 > int64_t{all.w} * all.h) return false;
    for (size_t k = held; k < n; ++k) {
      // Only its part on screen: the screen's edge cuts every draw alike.
      SDL_Rect shown;
      if (!SDL_IntersectRect(&bounds_[k], &all, &shown)) continue;
      if (!overlaps(shown, damage) || inside(shown, damage) || clipsExactly(commands_[live_[k]]))
        continue;
      damage = unite(damage, shown);
      grew = true;
    }
  }
  Clip region{true, damage.x, damage.y, damage.w, damage.h};
  SDL_RenderSetClipRect(sdl_, &damage);
  if (held > 0) {
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, layer_, &damage, &damage);
    ++layersReused_;
  } else if (!covered) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderFillRect(sdl_, &damage);
  }
  Clip clip = region;
  for (size_t k = held; k < n; ++k) {
    if (!overlaps(bounds_[k], damage)) continue;
    DrawCommand c = commands_[live_[k]];
    if (c.clip.on) {
      SDL_Rect own{c.clip.x, c.clip.y, c.clip.w, c.clip.h}, both;
      if (!SDL_IntersectRect(&own, &damage, &both)) continue;
      c.clip = {true, both.x, both.y, both.w, both.h};
    } else {
      c.clip = region;
    }
    execute(c, clip);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  ++framesPartial_;
  return true;
}

size_t Renderer::resolvePictures(Vec2 screen, bool& covered) {
  covered = false;
  for (size_t i = commands_.size(); i-- > 0;) {
    DrawCommand& c = commands_[i];
    bool made = true;
    if (c.picture)
      made = (c.texture =
                  sprites_ ? sprites_->get(*c.picture, c.pictureW, c.pictureH, c.part) : nullptr);
    else if (c.text >= 0)
      made = texts_ && resolveText(c);
    if (!made) {
      c.dropped = true;
      --drawCalls_;
      continue;
    }
    if (coversScreen(c, screen)) {
      covered = true;
      return i;
    }
  }
  return 0;
}

// Most of a software frame is blending pixels that were the same last frame: the background,
// the level's still pictures, a dialog's dimmer. The longest run of draws from the bottom that
// did not change is kept drawn in a texture and copied, so such a frame draws only what moved
// (drawn in the same order onto the same pixels, the result is the same). Returns how many of
// the visible draws the copy stands for.
size_t Renderer::layerHeld(int w, int h) const {
  size_t n = prefix_.size();
  bool fits = layer_ && layerValid_ && layerW_ == w && layerH_ == h;
  return fits && layerLength_ > 0 && layerLength_ <= n && prefix_[layerLength_ - 1] == layerHash_
             ? layerLength_
             : 0;
}

size_t Renderer::drawKeptLayer(bool covered, Vec2 screen) {
  size_t n = prefix_.size();
  size_t held = layerValid_ && layerLength_ > 0 && layerLength_ <= n &&
                        prefix_[layerLength_ - 1] == layerHash_
                    ? layerLength_
                    : 0;
  // Grown only over draws that stayed the same for a few frames (this one's count among them,
  // recorded by renderFrame): a draw that changes every other frame (a fade whose 8-bit alpha
  // sometimes holds) would otherwise be taken in and the layer lost again at its next change.
  size_t same = *std::min_element(recentSame_.begin(), recentSame_.end());
  // One draw kept saves nothing: the copy costs what drawing it would.
  constexpr size_t kWorthKeeping = 2;
  bool remake = same >= kWorthKeeping && same > held;
  if (!remake && held == 0) return 0;
  int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  if (layer_ && (layerW_ != w || layerH_ != h)) {
    SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerValid_ = false;
    if (!remake) return 0;
  }
  if (!layer_) {
    layer_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    layerW_ = w;
    layerH_ = h;
    layerValid_ = false;
    if (!layer_) return 0;
  }
  if (remake) {
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, layer_) != 0) return 0;
    Clip clip;
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (!covered) {
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
      SDL_RenderClear(sdl_);
    }
    for (size_t k = 0; k < same; ++k) execute(commands_[live_[k]], clip);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderTarget(sdl_, target);
    layerLength_ = same;
    layerHash_ = prefix_[same - 1];
    layerValid_ = true;
    held = same;
  } else {
    ++layersReused_;
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  SDL_Rect all{0, 0, w, h};
  SDL_RenderCopy(sdl_, layer_, nullptr, &all);
  return held;
}

// What a draw puts on screen: its picture (by serial), colour, clip and geometry.
uint64_t Renderer::commandHash(const DrawCommand& c) const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      h = (h ^ word) * 1099511628211ull;
      h ^= h >> 32;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  uint64_t serial = c.texture ? c.texture->serial : 0;
  mix(&serial, sizeof serial);
  mix(&c.color, sizeof c.color);
  int clip[5] = {c.clip.on ? 1 : 0, c.clip.x, c.clip.y, c.clip.w, c.clip.h};
  mix(clip, sizeof clip);
  char fill = c.rectFill ? 1 : 0;
  mix(&fill, 1);
  if (c.rectFill) {
    mix(&c.rect, sizeof c.rect);
    return h;
  }
  mix(&vertices_[static_cast<size_t>(c.vertexStart)],
      static_cast<size_t>(c.vertexCount) * sizeof(SDL_Vertex));
  mix(&indices_[static_cast<size_t>(c.indexStart)],
      static_cast<size_t>(c.indexCount) * sizeof(int));
  return h;
}

bool Renderer::coversScreen(const DrawCommand& c, Vec2 screen) const {
  if (c.color.a != 255 || c.clip.on) return false;
  if (c.rectFill) return spansScreen(c.rect, screen);
  // An opaque picture on an upright quad (a sprite drawn at whole pixels).
  if (!c.texture || !c.texture->opaque || c.vertexCount != 4 || c.indexCount != 6) return false;
  const SDL_Vertex* v = &vertices_[static_cast<size_t>(c.vertexStart)];
  SDL_FRect box = boundsOf(v);
  for (int i = 0; i < 4; ++i) {
    bool onX = v[i].position.x == box.x || v[i].position.x == box.x + box.w;
    bool onY = v[i].position.y == box.y || v[i].position.y == box.y + box.h;
    if (!onX || !onY) return false;  // turned: its corners leave gaps
  }
  return spansScreen(box, screen);
}

void Renderer::execute(const DrawCommand& c, Clip& clip) {
  if (!(c.clip == clip)) {
    if (c.clip.on) {
      SDL_Rect r{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
      SDL_RenderSetClipRect(sdl_, &r);
    } else {
      SDL_RenderSetClipRect(sdl_, nullptr);
    }
    clip = c.clip;
  }
  if (c.rectFill) {
    SDL_SetRenderDrawBlendMode(sdl_, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(sdl_, &c.rect);
    return;
  }
  SDL_Texture* t = c.texture ? c.texture->texture : nullptr;
  if (t) {
    // An opaque picture drawn at full alpha is a plain copy, far cheaper than blending in software.
    SDL_SetTextureBlendMode(
        t, c.texture->opaque && c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(sdl_, t, &vertices_[static_cast<size_t>(c.vertexStart)], c.vertexCount,
                     &indices_[static_cast<size_t>(c.indexStart)], c.indexCount);
}

// ---- scene traversal ----

void Renderer::collectWorld(Node* node) {
  if (node == engine_.canvas() || !node->activeSelf() || node->destroyQueued()) return;
  for (auto& c : node->components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()))
      world_.push_back({s->sortingOrder, s});
    else if (dynamic_cast<Drawable*>(c.get()))
      world_.push_back({0, c.get()});
  }
  for (auto& child : node->children()) collectWorld(child.get());
}

void Renderer::drawWorld() {
  world_.clear();
  if (Node* root = engine_.root()) collectWorld(root);
  std::stable_sort(world_.begin(), world_.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
  space_ = Space::World;
  groupAlpha_ = 1;
  for (auto& item : world_) {
    current_ = item.component->node();
    drawComponent(item.component);
  }
}

void Renderer::visitInterface(Node* node, float alpha, Clip clip, bool deferredPass) {
  if (!node->activeSelf() || node->destroyQueued()) return;
  const RectMask* mask = nullptr;
  for (auto& c : node->components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (auto* o = dynamic_cast<SortingOverride*>(c.get()); o && !deferredPass) {
      deferred_.push_back({o->order, node, alpha, clip});
      return;
    }
  }
  for (auto& c : node->components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()))
      alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    else if (auto* m = dynamic_cast<RectMask*>(c.get()))
      mask = m;
  }
  if (alpha < kInvisible) return;  // a faded-out group draws nothing below it

  space_ = Space::Interface;
  groupAlpha_ = alpha;
  applyClip(clip);
  for (auto& c : node->components()) {
    if (!c->alive() || !c->enabled()) continue;
    current_ = node;
    drawComponent(c.get());
  }

  if (mask) {
    Rect b = node->worldBounds();
    int x0 = static_cast<int>(std::lround(b.x)), x1 = static_cast<int>(std::lround(b.x + b.w));
    int y0 = static_cast<int>(std::lround(screenHeight_ - (b.y + b.h)));
    int y1 = static_cast<int>(std::lround(screenHeight_ - b.y));
    if (clip.on) {
      x0 = std::max(x0, clip.x);
      y0 = std::max(y0, clip.y);
      x1 = std::min(x1, clip.x + clip.w);
      y1 = std::min(y1, clip.y + clip.h);
    }
    if (x1 <= x0 || y1 <= y0) return;  // masked away entirely
    clip = {true, x0, y0, x1 - x0, y1 - y0};
  }
  const auto& children = node->children();
  // Children of a deferred subtree draw with it; a nested override defers again.
  for (size_t i = 0; i < children.size(); ++i) visitInterface(children[i].get(), alpha, clip);
}

void Renderer::drawComponent(Component* c) {
  try {
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      if (space_ == Space::Interface) g->draw(*this);
    } else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
      s->draw(*this);
    } else if (auto* d = dynamic_cast<Drawable*>(c)) {
      d->draw(*this);
    }
  } catch (const std::exception& e) {
    Log::exception(e.what(), SceneAccess::describe(c, "draw"));
  } catch (...) {
    Log::exception("unknown exception", SceneAccess::describe(c, "draw"));
  }
}

void Renderer::applyClip(const Clip& clip) { applied_ = clip; }

// ---- drawing ----

void Renderer::submit(const CachedTexture* texture, const SpriteSource* picture, int picW, int picH,
                      const Vec2* screen, const Vec2* uv, int count, const int* indices,
                      int indexCount, Color color, bool snap, const PicturePart& part) {
  SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  if (c.a == 0) return;
  DrawCommand cmd{texture, c, applied_, false, {}, 0, 0, 0, 0};
  cmd.picture = picture;
  cmd.pictureW = picW;
  cmd.pictureH = picH;
  cmd.part = part;
  ++drawCalls_;
  fill(cmd, screen, uv, count, indices, indexCount, snap);
  commands_.push_back(cmd);
}

void Renderer::fill(DrawCommand& cmd, const Vec2* screen, const Vec2* uv, int count,
                    const int* indices, int indexCount, bool snap) {
  SDL_Vertex v[64];
  count = std::min(count, 64);
  for (int i = 0; i < count; ++i) {
    Vec2 p = toSdl(screen[i]);
    if (snap) p = {std::round(p.x), std::round(p.y)};
    v[i].position = {p.x, p.y};
    v[i].color = cmd.color;
    // Sprite uv has its origin bottom-left; textures are stored top row first.
    v[i].tex_coord = uv ? SDL_FPoint{uv[i].x, 1.0f - uv[i].y} : SDL_FPoint{0, 0};
  }
  bool flat = !cmd.texture && !cmd.picture && cmd.text < 0;
  if (flat && count == 4 && snap) {
    // An upright flat quad is a rect fill: without blending when opaque (several times faster
    // in software than the same quad as geometry, which always blends).
    cmd.rectFill = true;
    cmd.rect = boundsOf(v);
    return;
  }
  if (count == 4) {
    // SDL's software renderer turns a quad into a (filtered, much faster) blit only when it
    // winds clockwise on screen; y-up corners wind the other way, so turn them round.
    float area = 0;
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint& a = v[i].position;
      const SDL_FPoint& b = v[(i + 1) % 4].position;
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(v, v + 4);
  }
  cmd.vertexStart = static_cast<int>(vertices_.size());
  cmd.vertexCount = count;
  cmd.indexStart = static_cast<int>(indices_.size());
  cmd.indexCount = indexCount;
  vertices_.insert(vertices_.end(), v, v + count);
  indices_.insert(indices_.end(), indices, indices + indexCount);
}

void Renderer::drawSprite(const Sprite& sprite, const Vec2 corners[4], Color color, Rect uv) {
  if (!sdl_) return;
  color.a *= groupAlpha_;
  if (color.a < kInvisible) return;
  float edgeU = Vec2::distance(corners[0], corners[1]),
        edgeV = Vec2::distance(corners[0], corners[3]);
  if (edgeU < 0.5f || edgeV < 0.5f) return;
  const SpriteSource* picture = nullptr;
  int picW = 0, picH = 0;
  if (sprite) {
    picture = sprite.source();
    if (!picture || !sprites_ || !quadPicturePixels(corners, uv, picW, picH)) return;
  }
  Vec2 uvs[4] = {
      {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  // Axis-aligned quads land on whole pixels, so a raster drawn at its own size stays sharp.
  bool aligned = (std::abs(corners[0].y - corners[1].y) < 1e-3f &&
                  std::abs(corners[0].x - corners[3].x) < 1e-3f) ||
                 (std::abs(corners[0].x - corners[1].x) < 1e-3f &&
                  std::abs(corners[0].y - corners[3].y) < 1e-3f);
  PicturePart part = picture ? partToMake(*picture, corners, uv, picW, picH) : PicturePart{};
  if (part.whole()) {
    submit(nullptr, picture, picW, picH, corners, uvs, 4, kQuad, 6, color, aligned);
    return;
  }
  // The shown part on its own quad: the same pixels copied to the same places.
  float left = std::round(corners[0].x) + static_cast<float>(part.x);
  float top = std::round(screenHeight_ - corners[2].y) + static_cast<float>(part.y);
  float right = left + static_cast<float>(part.w), bottom = top + static_cast<float>(part.h);
  const Vec2 shown[4] = {{left, screenHeight_ - bottom},
                         {right, screenHeight_ - bottom},
                         {right, screenHeight_ - top},
                         {left, screenHeight_ - top}};
  const Vec2 wholeUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  submit(nullptr, picture, picW, picH, shown, wholeUv, 4, kQuad, 6, color, true, part);
}

PicturePart Renderer::partToMake(const SpriteSource& picture, const Vec2 corners[4], Rect uv, int w,
                                 int h) {
  PicturePart part;
  if (!shownPart(corners, uv, w, h, engine_.screenSize(), part)) return {};
  std::string key = picture.path + "@" + std::to_string(w) + "x" + std::to_string(h);
  auto it = shownParts_.find(key);
  if (it == shownParts_.end()) {
    if (shownParts_.size() >= 64) shownParts_.clear();  // a handful of tall pictures at most
    shownParts_.emplace(key, part);
    return part;
  }
  if (it->second == part) return part;
  it->second.w = -1;  // it moves: the whole picture serves every frame
  return {};
}

void Renderer::drawPolygon(const Sprite& sprite, const Vec2* points, const Vec2* uvs, int count,
                           Color color) {
  if (!sdl_ || count < 3) return;
  color.a *= groupAlpha_;
  if (color.a < kInvisible) return;
  count = std::min(count, 64);
  const SpriteSource* picture = nullptr;
  int picW = 0, picH = 0;
  if (sprite) {
    picture = sprite.source();
    if (!picture || !sprites_ || !polygonPicturePixels(points, uvs, count, picW, picH)) return;
  }
  int indices[3 * 62];
  int n = 0;
  for (int i = 1; i + 1 < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  submit(nullptr, picture, picW, picH, points, uvs, count, indices, n, color, false);
}

void Renderer::drawText(const Text& text, Color color) {
  Node* node = text.node();
  if (!sdl_ || !node || text.text.empty()) return;
  color.a *= groupAlpha_;
  if (color.a < kInvisible) return;
  PendingText p;
  p.m = node->localToWorld();
  // Pixels per layout unit along the node's vertical axis: the text is rendered at that size.
  p.s = std::sqrt(p.m.c * p.m.c + p.m.d * p.m.d);
  if (p.s < 1e-4f) return;
  int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * p.s));
  if (px < 1) return;
  px = std::min(px, 1024);
  p.lr = node->localRect();
  int wrap = text.wrap ? static_cast<int>(std::lround(p.lr.w * p.s)) : 0;
  int align = std::clamp(static_cast<int>(text.alignment), 0, 8);
  p.h = align % 3;
  p.v = align / 3;
  p.request = {text.text, px, text.bold, std::max(wrap, 0), p.h, text.lineSpacing};
  SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  if (c.a == 0) return;
  // Rendered only if the frame shows it (resolvePictures), like a sprite's picture.
  DrawCommand cmd{nullptr, c, applied_, false, {}, 0, 0, 0, 0};
  cmd.text = static_cast<int>(pendingTexts_.size());
  pendingTexts_.push_back(p);
  ++drawCalls_;
  commands_.push_back(cmd);
}

// The rendered text of `cmd` and its quad: placed by the node's rect and alignment, and at its
// own size exactly one texel per pixel.
bool Renderer::resolveText(DrawCommand& cmd) {
  const PendingText& p = pendingTexts_[static_cast<size_t>(cmd.text)];
  const CachedTexture* t = texts_->get(p.request);
  if (!t) return false;
  cmd.texture = t;
  const Affine2& m = p.m;
  const Rect& lr = p.lr;
  float bw = static_cast<float>(t->w) / p.s, bh = static_cast<float>(t->h) / p.s;
  float x = p.h == 0 ? lr.x : p.h == 1 ? lr.x + (lr.w - bw) / 2 : lr.x + lr.w - bw;
  float y = p.v == 0 ? lr.y + lr.h - bh : p.v == 1 ? lr.y + (lr.h - bh) / 2 : lr.y;
  // Interface space: world positions are screen pixels.
  Vec2 corners[4] = {m.apply({x, y}), m.apply({x + bw, y}), m.apply({x + bw, y + bh}),
                     m.apply({x, y + bh})};
  static const Vec2 kFull[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  bool aligned = std::abs(corners[0].y - corners[1].y) < 1e-3f &&
                 std::abs(corners[0].x - corners[3].x) < 1e-3f;
  float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
  if (aligned && std::abs(corners[1].x - corners[0].x - tw) < 1 &&
      std::abs(corners[3].y - corners[0].y - th) < 1) {
    // Drawn at its own size: one texel per pixel exactly, whatever the rounding of the corners.
    Vec2 o{std::round(corners[0].x), screenHeight_ - std::round(screenHeight_ - corners[0].y)};
    corners[0] = o;
    corners[1] = {o.x + tw, o.y};
    corners[2] = {o.x + tw, o.y + th};
    corners[3] = {o.x, o.y + th};
  }
  fill(cmd, corners, kFull, 4, kQuad, 6, aligned);
  return true;
}

Vec2 Renderer::toScreen(Vec2 world) const {
  return space_ == Space::World ? Camera::worldToScreen(world) : world;
}

float Renderer::pixelScale() const {
  if (!current_) return space_ == Space::World ? Camera::pixelsPerUnit() : engine_.canvasScale();
  Affine2 m = current_->localToWorld();
  float s = std::sqrt(m.c * m.c + m.d * m.d);
  return space_ == Space::World ? s * Camera::pixelsPerUnit() : s;
}

// ---- inspection ----

RenderStats Renderer::stats() const {
  RenderStats s;
  s.rasterised = earlierRasterised_;
  s.textsRendered = earlierTexts_;
  if (sprites_) {
    s.spriteTextures = sprites_->textureCount();
    s.rasterised += sprites_->rasterised();
  }
  if (texts_) {
    s.textTextures = texts_->textureCount();
    s.textsRendered += texts_->rendered();
  }
  s.drawCalls = lastDrawCalls_;
  s.framesSkipped = framesSkipped_;
  s.drawsCovered = drawsCovered_;
  s.layersReused = layersReused_;
  s.framesPartial = framesPartial_;
  return s;
}

std::vector<std::pair<int, int>> Renderer::rasterSizes(const Sprite& sprite) const {
  if (!sprites_ || !sprite.source()) return {};
  return sprites_->rasterSizes(*sprite.source());
}

void installRenderer(Engine& e) {
  // The hook owns the renderer: the engine clears its hooks before it closes the backend, so
  // the textures go before the SDL_Renderer that made them.
  auto renderer = std::make_shared<Renderer>(e);
  e.addPhaseHook(FramePhase::Render, [renderer] { renderer->renderFrame(); });
}

}  // namespace vm
