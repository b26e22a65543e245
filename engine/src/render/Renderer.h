#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "velmora/RenderContext.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace vm {

class Component;
class Engine;
class SpriteTextures;
class TextTextures;
struct CachedTexture;

/// Counters of the renderer's caches and work.
struct RenderStats {
  size_t spriteTextures = 0;  ///< sprite textures held (SVG rasters, PNGs, emoji)
  size_t textTextures = 0;    ///< rendered texts held
  int64_t rasterised = 0;     ///< sprite pictures made into textures since start
  int64_t textsRendered = 0;  ///< texts rendered into textures since start
  int drawCalls = 0;          ///< pieces of geometry submitted in the last frame
  int64_t framesSkipped = 0;  ///< frames found identical to the one on screen and not drawn
};

/// Draws the scene every frame through the backend's SDL_Renderer: world sprites through the
/// camera (sortingOrder, then tree order), then the interface canvas in tree order with group
/// alpha and rect masks. Owned by its Render-phase hook, so it lives as long as the engine.
class Renderer final : public RenderContext {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The renderer of the running engine, or nullptr.
  static Renderer* current();

  /// Clears the frame and draws the scene.
  void renderFrame();
  RenderStats stats() const;
  /// The pixel sizes an SVG sprite is currently rasterised at.
  std::vector<std::pair<int, int>> rasterSizes(const Sprite& sprite) const;

  void drawSprite(const Sprite& sprite, const Vec2 corners[4], Color color,
                  Rect uv = {0, 0, 1, 1}) override;
  void drawPolygon(const Sprite& sprite, const Vec2* points, const Vec2* uvs, int count,
                   Color color) override;
  Vec2 toScreen(Vec2 world) const override;
  float pixelScale() const override;
  float groupAlpha() const override { return groupAlpha_; }
  void drawText(const Text& text, Color color) override;

 private:
  enum class Space { World, Interface };
  struct Clip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Clip&) const = default;
  };
  struct WorldItem {
    int order;
    Component* component;
  };
  struct Deferred {  // a subtree under a SortingOverride, drawn after the interface
    int order;
    Node* node;
    float alpha;
    Clip clip;
  };

  void bind(SDL_Renderer* r, int generation);
  void drawWorld();
  void collectWorld(Node* node);
  void visitInterface(Node* node, float alpha, Clip clip, bool deferredPass = false);
  void drawComponent(Component* c);
  void applyClip(const Clip& clip);
  void submit(const CachedTexture* texture, const Vec2* screen, const Vec2* uv, int count,
              const int* indices, int indexCount, Color color, bool snap);
  Vec2 toSdl(Vec2 screen) const { return {screen.x, screenHeight_ - screen.y}; }
  const CachedTexture* spriteTexture(const Sprite& sprite, float pixelW, float pixelH);

  Engine& engine_;
  SDL_Renderer* sdl_ = nullptr;
  int generation_ = 0;
  int64_t earlierRasterised_ = 0, earlierTexts_ = 0;
  std::unique_ptr<SpriteTextures> sprites_;
  std::unique_ptr<TextTextures> texts_;
  float screenHeight_ = 0;
  Space space_ = Space::Interface;
  Node* current_ = nullptr;
  float groupAlpha_ = 1;
  Clip applied_;
  std::vector<WorldItem> world_;
  std::vector<Deferred> deferred_;
  int drawCalls_ = 0, lastDrawCalls_ = 0;
  // Where the frame is kept between frames (a window), a first pass only hashes what would
  // be drawn; an unchanged frame is then not drawn again.
  bool hashing_ = false;
  uint64_t hash_ = 0;
  uint64_t shownHash_ = 0;
  bool shownValid_ = false;
  int64_t framesSkipped_ = 0;
  void mix(const void* data, size_t size);
  void traverse();
};

}  // namespace vm
