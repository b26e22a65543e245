#pragma once
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "PictureSize.h"
#include "TextTextures.h"
#include "velmora/RenderContext.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace vm {

class Component;
class Engine;
class SpriteSource;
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
  int64_t drawsCovered = 0;   ///< draws left out because an opaque full-screen draw hid them
  int64_t layersReused = 0;   ///< frames that copied their unchanged lower draws from a kept layer
  int64_t framesPartial = 0;  ///< frames that drew only the rectangle of their changed draws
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
  /// The sprite pictures this renderer has made (null before its first frame).
  SpriteTextures* sprites() { return sprites_.get(); }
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
  /// A draw of `texture` (a text), of `picture` at picW × picH pixels (a sprite, made only if
  /// it shows), or of a flat colour when both are null.
  void submit(const CachedTexture* texture, const SpriteSource* picture, int picW, int picH,
              const Vec2* screen, const Vec2* uv, int count, const int* indices, int indexCount,
              Color color, bool snap, const PicturePart& part = {});
  /// The part of a sprite picture drawn at these corners that the screen shows, when only
  /// that part is to be made (see shownPart); whole for a picture that moved across the screen
  /// edge before, which would need a new part every frame.
  PicturePart partToMake(const SpriteSource& picture, const Vec2 corners[4], Rect uv, int w, int h);
  std::unordered_map<std::string, PicturePart> shownParts_;  // by picture key; w < 0: moves
  Vec2 toSdl(Vec2 screen) const { return {screen.x, screenHeight_ - screen.y}; }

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
  // The frame is gathered as a list of draws first, then drawn: from the last draw that covers
  // the whole screen opaquely on (what lies under it cannot show), and, where the frame is
  // kept between frames (a window), not at all when the list equals the one on screen.
  struct DrawCommand {
    const CachedTexture* texture;  // null: a flat colour (once `picture` is resolved)
    SDL_Color color;
    Clip clip;
    bool rectFill;  // an upright flat quad, drawn as a rect fill
    SDL_FRect rect;
    int vertexStart, vertexCount, indexStart, indexCount;
    // A sprite's picture is made only when the frame shows it: the draws are resolved from
    // the last one back, and nothing under an opaque full-screen draw is made at all.
    const SpriteSource* picture = nullptr;
    int pictureW = 0, pictureH = 0;
    PicturePart part = {};  // only this part of the picture is shown (and made)
    int text = -1;          // a text still to render: its index in pendingTexts_
    bool dropped = false;   // its picture could not be made: drawn as nothing
  };
  // What placing a rendered text needs, kept from the walk until the frame shows it.
  struct PendingText {
    TextRequest request;
    Affine2 m;
    Rect lr;
    float s = 1;
    int h = 1, v = 1;
  };
  std::vector<PendingText> pendingTexts_;
  bool resolveText(DrawCommand& cmd);
  void fill(DrawCommand& cmd, const Vec2* screen, const Vec2* uv, int count, const int* indices,
            int indexCount, bool snap);
  std::vector<DrawCommand> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  uint64_t shownHash_ = 0;
  bool shownValid_ = false;
  int64_t framesSkipped_ = 0;
  int64_t drawsCovered_ = 0;
  void traverse();
  /// Makes the pictures of the draws from the last one back to the first that covers the
  /// screen opaquely, and returns that one's index (0 when none covers).
  size_t resolvePictures(Vec2 screen, bool& covered);
  uint64_t commandHash(const DrawCommand& c) const;
  // The longest run of draws from the bottom of the frame that stayed the same since the last
  // frame is kept drawn in `layer_` and copied, so a frame where little moves draws little:
  // hashes of every prefix of this frame's draws and of the last frame's, and the prefix the
  // layer holds.
  std::vector<size_t> live_;  // indices of this frame's draws from the first visible one
  std::vector<uint64_t> prefix_, lastPrefix_;
  size_t drawKeptLayer(bool covered, Vec2 screen);
  /// How many of this frame's lowest draws the kept layer holds as they are (0: none, or
  /// the layer is of another screen size).
  size_t layerHeld(int w, int h) const;
  // How many of the lowest draws stayed the same from one frame to the next, last few frames.
  std::array<size_t, 4> recentSame_{};
  size_t recentAt_ = 0;
  SDL_Texture* layer_ = nullptr;
  SDL_Renderer* layerOwner_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  size_t layerLength_ = 0;
  uint64_t layerHash_ = 0;
  bool layerValid_ = false;
  int64_t layersReused_ = 0;
  // This frame's and the last drawn frame's per-draw hashes and pixel bounds (visible draws).
  std::vector<uint64_t> hashes_, lastHashes_;
  std::vector<SDL_Rect> bounds_, lastBounds_;
  bool lastFrameDrawn_ = false;  // the frame target holds the last frame this renderer drew
  int64_t framesPartial_ = 0;
  bool drawChangedRect(bool covered, Vec2 screen);
  SDL_Rect pixelBounds(const DrawCommand& c) const;
  SDL_FRect boundsOf4(const DrawCommand& c) const;
  bool clipsExactly(const DrawCommand& c) const;
  bool coversScreen(const DrawCommand& c, Vec2 screen) const;
  void execute(const DrawCommand& c, Clip& clip);
};

}  // namespace vm
