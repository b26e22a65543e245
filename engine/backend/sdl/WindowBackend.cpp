#include "sdl/WindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>

#include "FrameFile.h"
#include "sdl/RendererChoice.h"
#include "velmora/Input.h"
#include "velmora/Log.h"

namespace vm {
namespace {

std::optional<Key> keyFor(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_f:
      return Key::Flip;
    case SDLK_l:
      return Key::Flat;
    case SDLK_s:
      return Key::Shake;
    case SDLK_r:
      return Key::Reset;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // Android's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      break;
  }
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_KP_1));
  if (k == SDLK_KP_0) return Key::Digit0;
  return std::nullopt;
}

// The initial window: the configured size, shrunk to fit the display (a 1334-pixel-tall frame
// does not fit most desktops).
void initialWindowSize(const EngineConfig& c, int& w, int& h) {
  w = c.screenWidth;
  h = c.screenHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // One factor for both sides keeps the aspect, and the 1.0 cap means the window is never
  // enlarged. For 750x1334 on a usable area of 1920x1040, the height limits: 0.92 * 1040 / 1334 is
  // about 0.717, giving 537x956.
  float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(w),
                        0.92f * static_cast<float>(usable.h) / static_cast<float>(h)});
  w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
  h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
}

}  // namespace

WindowBackend::~WindowBackend() {
  // Reverse order of creation: the texture belongs to the renderer, and the renderer to the
  // window.
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowBackend::open(const EngineConfig& config) {
  if (config.screenWidth <= 0 || config.screenHeight <= 0) {
    Log::error("window size must be positive");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("SDL video not available: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  if (!isRealDisplay()) {
    Log::error(std::string("no display: SDL picked the \"") + SDL_GetCurrentVideoDriver() +
               "\" video driver, which shows nothing");
    return false;
  }
  aspectW_ = config.screenWidth;
  aspectH_ = config.screenHeight;
  int w = 0, h = 0;
  initialWindowSize(config, w, h);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::error(std::string("window not created: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 120, 200);
  setIcon(config.iconFile);
  if (RendererChoice::preferSoftware()) {
    // Left alone, SDL shows a software frame through an OpenGL texture, which on a machine
    // without a GPU is llvmpipe: a second software renderer, costing most of an animating
    // frame. The window system's own image path (XShm) shows the pixels as they are.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
      Log::warning(std::string("software renderer not created (") + SDL_GetError() +
                   "); trying the others");
  }
  if (!renderer_)
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    Log::warning(std::string("no accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::error(std::string("renderer not created: ") + SDL_GetError());
    return false;
  }
  if (!layout()) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    Log::log("window " + std::to_string(w) + "x" + std::to_string(h) + ", frame " +
             std::to_string(box_.w) + "x" + std::to_string(box_.h) + ", renderer " + info.name);
  return true;
}

// SDL falls back to its offscreen driver when no display answers; a window there is never seen,
// so only a driver someone asked for by name (tests use "dummy") counts then.
bool WindowBackend::isRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted && name == wanted;
}

// The drawable area in pixels. Not SDL_GetRendererOutputSize: while the frame texture is the
// render target, that reports the texture's size and a resize would never be seen.
void WindowBackend::outputSize(int& w, int& h) const {
  // Zeros remain if SDL writes nothing; fitFrame then returns an empty box, which layout refuses.
  w = h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
}

// Fits the frame to the window's drawable area and remakes the frame texture at that size.
bool WindowBackend::layout() {
  int ow = 0, oh = 0;
  outputSize(ow, oh);
  Letterbox box = fitFrame(ow, oh, aspectW_, aspectH_);
  // Leaves the previous box and texture in use when there is no area to draw in.
  if (box.w <= 0 || box.h <= 0) return false;
  // If only the position changes, the texture and its pixels are kept. With a 750:1334 frame,
  // widening a 600x1000 drawable area to 800x1000 keeps the frame at 562x1000 and moves x from 19
  // to 119.
  bool sameSize = frame_ && box.w == box_.w && box.h == box_.h;
  box_ = box;
  if (sameSize) return true;
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_SetRenderTarget(renderer_, nullptr);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w,
                             box.h);
  if (!frame_) {
    // frame_ is null from here on, so present and readPixels return early until a later layout
    // succeeds.
    Log::error(std::string("frame texture not created: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderTarget(renderer_, frame_);
  return true;
}

// Mouse events use window units while box_ is in drawable pixels, so both sizes are read for each
// point. With a 600x1000 window, a 1200x2000 drawable area and a 1124x2000 frame at x 38, the
// point (300, 500) becomes (563, 999).
Vec2 WindowBackend::toFrame(int x, int y) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  outputSize(ow, oh);
  return windowToFrame({static_cast<float>(x), static_cast<float>(y)},
                       {static_cast<float>(ww), static_cast<float>(wh)},
                       {static_cast<float>(ow), static_cast<float>(oh)}, box_);
}

void WindowBackend::setPaused(bool paused) { Engine::instance().setPaused(paused); }

void WindowBackend::setIcon(const std::string& file) {
  if (file.empty()) return;
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    Log::warning("window icon " + file + " not loaded: " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  hasIcon_ = true;
}

void WindowBackend::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

void WindowBackend::waitForEvents(int maxMs) {
  // Sleeps in the window system until something happens: a paused game costs no CPU.
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, maxMs)) handleEvent(e);
  pollEvents();
}

void WindowBackend::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Engine::instance().quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false);
      break;
    case SDL_RENDER_TARGETS_RESET:  // the frame texture lost its pixels: draw everything again
    case SDL_RENDER_DEVICE_RESET:
      // Every texture lost its pixels: the frame is remade here, cached pictures by the renderer.
      ++textureGeneration_;
      if (frame_) SDL_DestroyTexture(frame_);
      frame_ = nullptr;
      layout();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Vec2 before = screenSize();
        if (layout() && screenSize() != before) Engine::instance().resize(box_.w, box_.h);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        exposed_ = true;
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                 e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        setPaused(true);  // the desktop's way of sending the app to the background
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        setPaused(false);
        exposed_ = true;  // the window system may have dropped the shown frame
      }
      break;
    case SDL_MOUSEMOTION:
      Input::setPointer(toFrame(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      Input::setPointer(toFrame(e.button.x, e.button.y));
      Input::setButton(e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_F11) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
        break;
      }
      if (auto k = keyFor(e.key.keysym.sym)) Input::setKey(*k, e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

void WindowBackend::toggleFullscreen() {
  // This flag includes the plain fullscreen bit, so either kind of fullscreen counts and is left.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::warning(std::string("fullscreen not available: ") + SDL_GetError());
}

void WindowBackend::present() {
  if (!renderer_ || !frame_) return;
  // unchanged_ holds for one present only, so frameUnchanged must be called again for each frame
  // that may be skipped. exposed_ stays set until a present really draws, and it starts true so
  // the first one does.
  bool skip = unchanged_ && !exposed_;
  unchanged_ = false;
  if (skip) return;
  exposed_ = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Clearing the whole window to black paints the bars around the frame.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dst{box_.x, box_.y, box_.w, box_.h};
  SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  // The next frame (and any read-back before it) works on the frame texture again.
  SDL_SetRenderTarget(renderer_, frame_);
}

// Reads the current render target, which between presents is the frame texture, so the result has
// the frame's size and no bars.
bool WindowBackend::readPixels(FramePixels& out) {
  if (!renderer_ || !frame_) return false;
  out.width = box_.w;
  out.height = box_.h;
  // Rows are packed without padding, matching the pitch passed below: a 562x1000 frame takes 562 *
  // 1000 * 4 = 2,248,000 bytes.
  out.rgba.assign(static_cast<size_t>(box_.w) * static_cast<size_t>(box_.h) * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                           box_.w * 4) != 0) {
    Log::error(std::string("frame read-back failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool WindowBackend::screenshot(const std::string& path) {
  FramePixels pixels;
  // A failed read-back stops here, so no file is written.
  return readPixels(pixels) && writePng(pixels, path);
}

}  // namespace vm
