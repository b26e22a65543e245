#include "web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>

#include "velmora/Input.h"

namespace vm {
namespace {

// Set from the page's events between frames, read by the frame.
bool gBackRequested = false;
long long gFramesPresented = 0;
bool gLiftAll = false;

}  // namespace

WebBackend::WebBackend() = default;
WebBackend::~WebBackend() = default;

void WebBackend::requestBack() { gBackRequested = true; }
void WebBackend::setPageHidden(bool hidden) {
  // Right away: a hidden page gets no more frames to pass it on in.
  if (Engine::instance().initialized()) Engine::instance().setPaused(hidden);
  if (hidden) gLiftAll = true;
}
long long WebBackend::framesPresented() { return gFramesPresented; }

bool WebBackend::open(const EngineConfig& config) {
  // The glue styles the canvas to fill the viewport; SDL then follows its size and draws at
  // the device pixel ratio. Keys come from the whole window (SDL's default).
  return window_.open(config);
}

void WebBackend::pollEvents() {
  // The back key is a press lasting one frame, like a phone's button.
  if (backHeld_) {
    Input::setKey(Key::Escape, false);
    backHeld_ = false;
  }
  if (gBackRequested) {
    gBackRequested = false;
    Input::setKey(Key::Escape, true);
    backHeld_ = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_FINGERDOWN:
        fingers_.down(static_cast<int64_t>(e.tfinger.fingerId));
        break;
      case SDL_FINGERUP:
        fingers_.up(static_cast<int64_t>(e.tfinger.fingerId));
        break;
      default:
        break;
    }
    // The first finger also arrives as the mouse (SDL's touch-to-mouse events): the pointer.
    window_.handleEvent(e);
  }
  if (gLiftAll) {
    // A hidden page gets no touch end for the fingers that were down.
    fingers_.clear();
    gLiftAll = false;
  }
  Input::setTouchCount(fingers_.touchCountOverride());
}

void WebBackend::present() {
  window_.present();
  ++gFramesPresented;
}

}  // namespace vm

extern "C" {
// Called by the page's glue (engine/backend/web/velmora-pre.js).
EMSCRIPTEN_KEEPALIVE void velmora_back() { vm::WebBackend::requestBack(); }
EMSCRIPTEN_KEEPALIVE void velmora_page_hidden(int hidden) {
  vm::WebBackend::setPageHidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE double velmora_frames_presented() {
  return static_cast<double>(vm::WebBackend::framesPresented());
}
}
