// The window backend (SDL's dummy video driver in CI, a real X server under xvfb-run): it
// draws the same frame as the headless one and turns window events into engine input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "unit/render/RenderFixture.h"
#include "unit/render/Showcase.h"
#include "velmora/BuildSettings.h"
#include "velmora/Component.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Motion.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/Time.h"

namespace vmtest {
namespace {

// Counts calls, not states, so a test can tell one pause from two and prove that no update ran
// while the engine was paused.
class PauseProbe : public vm::Component {
 public:
  int paused = 0, resumed = 0, updates = 0;
  // The conditional picks the counter itself, so true raises paused and false raises resumed.
  void onApplicationPause(bool p) override { ++(p ? paused : resumed); }
  void update() override { ++updates; }
};

// Opens a real window through the engine singleton and feeds it synthetic SDL events. window_
// belongs to the backend and is only borrowed: after a TearDown in mid-test it is stale until
// startWindow sets it again.
class WindowBackend : public RenderFixture {
 protected:
  // CTest runs these on SDL's dummy video driver; a bare shell without any display skips them.
  void SetUp() override {
    // The base is set up before the skip because gtest leaves out only the test body then and
    // still runs TearDown.
    RenderFixture::SetUp();
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no video driver: set SDL_VIDEODRIVER=dummy or run under a display";
  }
  // Returns false when the engine ended up on a headless backend or the renderer has no window, so
  // callers assert on it before they touch window_. The headless check comes first, as only a
  // window backend has a window to ask for.
  bool startWindow(int w = 750, int h = 1334, const std::string& icon = "") {
    vm::EngineConfig config;
    config.screenWidth = w;
    config.screenHeight = h;
    config.iconFile = icon;
    config.headless = false;
    vm::Engine::instance().init(config);
    if (vm::Engine::instance().backend()->isHeadless()) return false;
    window_ = SDL_RenderGetWindow(vm::Engine::instance().backend()->renderer());
    return window_ != nullptr;
  }
  // SDL copies the event into its queue, so a test may change and push the same variable again at
  // once.
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  SDL_Window* window_ = nullptr;
};

TEST_F(WindowBackend, DrawsTheSameFrameAsHeadless) {
  ASSERT_TRUE(startWindow());
  vm::Motion::setIndicatorVisible(false);  // the window's motion indicator is not part of the scene
  vm::Vec2 size = vm::Engine::instance().screenSize();
  // The display may not have room for the full 750 × 1334, so only the ratio is checked, about
  // 0.562.
  EXPECT_NEAR(size.x / size.y, 750.0 / 1334.0, 0.005) << "letterboxed to the design aspect";
  buildShowcase(vm::Engine::instance().canvas());
  frames(2);
  vm::FramePixels window;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(window));
  const std::filesystem::path shots = std::filesystem::path(VELMORA_BINARY_DIR) / "render-shots";
  EXPECT_TRUE(vm::Engine::instance().backend()->screenshot((shots / "window.png").string()));
  // The engine is a singleton, so the window run has to end before the headless one starts. The
  // pixels and the size were copied out before this and outlive it.
  TearDown();

  // The headless frame takes the size the window really got, not the size asked for, so both
  // buffers can be compared index by index.
  startEngine(static_cast<int>(size.x), static_cast<int>(size.y));
  buildShowcase(vm::Engine::instance().canvas());
  frames(2);
  vm::FramePixels headless;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(headless));
  vm::Engine::instance().backend()->screenshot((shots / "window-headless.png").string());
  ASSERT_EQ(window.width, headless.width);
  ASSERT_EQ(window.height, headless.height);
  // A GPU renderer filters a little differently from the software one; the picture must not.
  int differing = 0;
  // Four bytes a pixel, of which only the three colour bytes are compared. A pixel differs when
  // one channel is more than 24 of 255 off, and the break counts it once however many channels are
  // off.
  for (size_t i = 0; i < window.rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k)
      if (std::abs(window.rgba[i + k] - headless.rgba[i + k]) > 24) {
        ++differing;
        break;
      }
  // Half a percent of the picture: at 750 × 1334 that is 1000500 / 200, so fewer than 5002 pixels
  // may differ.
  EXPECT_LT(differing, window.width * window.height / 200) << differing << " pixels differ";
}

TEST_F(WindowBackend, MouseKeysAndQuitBecomeInput) {
  ASSERT_TRUE(startWindow());
  vm::Vec2 size = vm::Engine::instance().screenSize();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // A real display reports the pointer entering the new window; let that pass first.
  frames(3);
  // SDL_FlushEvent drops only what is already queued, so the pump has to fetch the system's events
  // first. A real pointer motion left behind could override the position pushed below.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = ww / 2;
  e.motion.y = wh / 4;  // a quarter down from the top: three quarters up in frame terms
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = ww / 2;
  e.button.y = wh / 4;
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  push(e);
  e.key.keysym.sym = SDLK_s;
  push(e);
  // The event keeps its SDL_KEYDOWN type and only the key changes. Digits from the main row and
  // from the keypad are expected to arrive as the same kind of key.
  for (SDL_Keycode typed : {SDLK_7, SDLK_KP_3, SDLK_KP_0, SDLK_RETURN, SDLK_BACKSPACE}) {
    e.key.keysym.sym = typed;
    push(e);
  }
  // One frame takes the whole batch, so every press pushed above is expected to read as down in
  // this same frame.
  frames(1);
  for (vm::Key k :
       {vm::Key::Digit7, vm::Key::Digit3, vm::Key::Digit0, vm::Key::Enter, vm::Key::Backspace})
    EXPECT_TRUE(vm::Input::getKeyDown(k)) << vm::keyCap(k);
  EXPECT_FALSE(vm::Input::getKeyDown(vm::Key::Digit1));
  EXPECT_NEAR(vm::Input::mousePosition().x, size.x / 2, 2);
  // SDL counts y downwards from the top and the input upwards from the bottom. With a height of
  // 1334 the event's y is 333, which is about 1000 in frame terms. The tolerance of 2 covers the
  // integer division and the scaling.
  EXPECT_NEAR(vm::Input::mousePosition().y, size.y * 0.75f, 2);
  EXPECT_TRUE(vm::Input::getMouseButtonDown());
  EXPECT_TRUE(vm::Input::getKey(vm::Key::Left));
  EXPECT_TRUE(vm::Input::getKeyDown(vm::Key::Shake));
  EXPECT_FALSE(vm::Input::getKey(vm::Key::Right));

  e = {};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_LEFT;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  push(e);
  frames(1);
  EXPECT_FALSE(vm::Input::getKey(vm::Key::Left));
  EXPECT_TRUE(vm::Input::getMouseButtonUp());

  // Checked before the quit event as well, so that none of the keys above can have asked for it.
  EXPECT_FALSE(vm::Engine::instance().quitRequested());
  e = {};
  e.type = SDL_QUIT;
  push(e);
  frames(1);
  EXPECT_TRUE(vm::Engine::instance().quitRequested());
}

TEST_F(WindowBackend, EveryResizeLetterboxesTheFrameAndTheFinger) {
  ASSERT_TRUE(startWindow(400, 712));
  struct Case {
    const char* what;
    int w, h;
  };
  // Landscape, tall and thin, tiny and huge: the frame keeps the design aspect, fills the
  // limiting side and sits in the middle; the window's size in pixels is asked of the window
  // itself, never of the renderer (whose answer is the frame texture's while it is the target).
  for (Case c : {Case{"landscape", 900, 500}, Case{"tall", 300, 900}, Case{"tiny", 120, 200},
                 Case{"huge", 2400, 2600}, Case{"back", 400, 712}}) {
    SCOPED_TRACE(c.what);
    // A single frame after the resize has to be enough for the new frame size to be in force.
    SDL_SetWindowSize(window_, c.w, c.h);
    frames(1);
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window manager may refuse a size, and the checks below would then test the wrong case.
    // Comparing pixels with the requested units also needs a display where the two are equal.
    ASSERT_EQ(pw, c.w) << "the driver took the size";
    vm::Vec2 size = vm::Engine::instance().screenSize();
    double aspect = 400.0 / 712.0;
    // A window wider than the design is limited by its height: 900 × 500 has ratio 1.8 against
    // 0.562, so the frame is 500 high and about 281 wide. 300 × 900 has 0.333, so the frame is 300
    // wide and 534 high. An exact match, 400 × 712, takes the width branch.
    bool heightLimits = pw / static_cast<double>(ph) > aspect;
    if (heightLimits) {
      EXPECT_EQ(size.y, static_cast<float>(ph)) << "the frame fills the height";
      EXPECT_NEAR(size.x, ph * aspect, 1);
    } else {
      EXPECT_EQ(size.x, static_cast<float>(pw)) << "the frame fills the width";
      EXPECT_NEAR(size.y, pw / aspect, 1);
    }
    // The canvas stays 750 units wide whatever the window is, so a frame 281 pixels wide gives a
    // scale of about 0.375.
    EXPECT_NEAR(vm::Engine::instance().canvasScale(), size.x / 750.0f, 1e-5f);

    // The window's centre is the frame's centre, whatever the margins.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // Mouse events use window units, hence ww and wh here and not the pixel sizes pw and ph.
    e.motion.x = ww / 2;
    e.motion.y = wh / 2;
    push(e);
    frames(1);
    EXPECT_NEAR(vm::Input::mousePosition().x, size.x / 2, 2);
    EXPECT_NEAR(vm::Input::mousePosition().y, size.y / 2, 2);
  }
  // The loop ends back at 400 × 712. A box of the full 750 units must then reach the last pixel
  // column, 399.
  image("box", 0, 0, 750, 100, {1, 0, 0, 1});
  auto f = render();
  vm::Vec2 size = vm::Engine::instance().screenSize();
  EXPECT_EQ(f.width, static_cast<int>(size.x));
  EXPECT_TRUE(near(f.at(static_cast<int>(size.x) - 1, 1), 255, 0, 0))
      << "the canvas spans the new width";
}

TEST_F(WindowBackend, TheMotionIndicatorShowsOnlyWhileThePhoneMovesAndReadsNoMinusZero) {
  ASSERT_TRUE(startWindow());
  frames(2);
  EXPECT_FALSE(vm::Motion::indicatorVisible()) << "an upright, untouched phone shows nothing";
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  push(e);
  frames(20);
  EXPECT_TRUE(vm::Motion::indicatorVisible()) << "shown while a motion key is held";
  // The key is still SDLK_LEFT from the press, so this releases the same one.
  e.type = SDL_KEYUP;
  push(e);
  frames(30);
  EXPECT_TRUE(vm::Motion::indicatorVisible()) << "and while the phone turns back";
  // Five seconds at 60 frames a second, long enough for the turn back and the moment after it.
  frames(60 * 5);
  EXPECT_FALSE(vm::Motion::indicatorVisible()) << "gone a moment after it came to rest";

  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_r;
  push(e);
  frames(1);
  vm::Node* values = vm::Engine::instance().canvas()->findDeep("Values");
  ASSERT_NE(values, nullptr);
  std::vector<vm::Text*> texts;
  values->getComponentsInChildren(texts);
  ASSERT_FALSE(texts.empty());
  // Compared as an exact string because a tiny negative value printed with two decimals would read
  // -0.00.
  EXPECT_EQ(texts.front()->text, "x0.00 y-1.00 z0.00");
}

TEST_F(WindowBackend, AStaticScreenIsDrawnOnceAndAChangeIsDrawnAtOnce) {
  ASSERT_TRUE(startWindow());
  vm::Motion::setIndicatorVisible(false);
  auto* box = image("box", 0, 0, 300, 300, {1, 0, 0, 1});
  frames(2);
  // The counter already holds the frames before this point, so each check below uses the
  // difference.
  int64_t skipped = renderer().stats().framesSkipped;
  frames(30);
  EXPECT_EQ(renderer().stats().framesSkipped - skipped, 30) << "nothing moved: nothing drawn";

  box->color = {0, 0, 1, 1};
  frames(1);
  EXPECT_EQ(renderer().stats().framesSkipped - skipped, 30) << "a change is drawn in its frame";
  vm::FramePixels f;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(f));
  EXPECT_TRUE(near(f.at(5, 5), 0, 0, 255)) << "the frame shows the new colour";

  box->node()->setAnchoredPosition({10, 0});
  frames(1);
  EXPECT_EQ(renderer().stats().framesSkipped - skipped, 30) << "so is a move";
  frames(5);
  // Of the 37 frames since the counter was read, two were drawn, one for the colour and one for
  // the move, and 35 were skipped.
  EXPECT_EQ(renderer().stats().framesSkipped - skipped, 35);
}

// Skipped frames and frames that draw only their changed rectangle leave the window's frame
// exactly as one drawn whole.
TEST_F(WindowBackend, PartlyDrawnFramesAfterStillOnesEqualAWholeFrame) {
  // The veil and the bar over the box are translucent. A partial redraw that blended them onto old
  // pixels, not onto a fresh ground, would change the colour, so the layers expose a wrongly
  // cleared rectangle.
  auto scene = [this](float x, float alpha) {
    image("ground", 0, 0, 750, 1334, {0.9f, 0.8f, 0.6f, 1});
    image("veil", 0, 0, 750, 1334, {0, 0, 0, 0.2f});
    auto* box = image("box", x, 300, 100, 100, {1, 0, 0, alpha});
    image("over", 0, 320, 750, 40, {0, 0.5f, 1, 0.5f});
    return box;
  };
  ASSERT_TRUE(startWindow());
  vm::Motion::setIndicatorVisible(false);
  vm::Image* box = scene(100, 1);
  frames(10);  // drawn, then skipped
  box->color.a = 0.5f;
  frames(3);
  // Each step moves the 100 wide box by 60, so its old and new places overlap by 40 and both have
  // to be redrawn.
  for (float x : {160.0f, 220.0f, 280.0f}) {  // each change drawn, then a frame skipped
    box->node()->setAnchoredPosition({x, 300});
    frames(2);
  }
  // Without a partial frame the comparison below would prove nothing.
  EXPECT_GT(renderer().stats().framesPartial, 0);
  vm::FramePixels partly;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(partly));
  TearDown();
  SetUp();
  ASSERT_TRUE(startWindow());
  vm::Motion::setIndicatorVisible(false);
  // The same end state as above, x 280 and alpha 0.5, but built at once and drawn in one frame.
  scene(280, 0.5f);
  frames(1);
  vm::FramePixels whole;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(whole));
  // Both pictures come from the same kind of backend, so no tolerance is needed and every byte
  // must match.
  EXPECT_TRUE(partly.rgba == whole.rgba);
}

TEST_F(WindowBackend, LostDeviceTexturesAreMadeAgain) {
  ASSERT_TRUE(startWindow());
  auto* img = image("badge", 0, 0, 300, 300, {1, 1, 1, 1});
  img->sprite = vm::Sprite::load("render/badge");
  frames(1);
  int64_t before = renderer().stats().rasterised;
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  push(e);
  auto f = render();
  // The scene holds one sprite, so the reset must cost exactly one new rasterisation.
  EXPECT_EQ(renderer().stats().rasterised, before + 1);
  EXPECT_GT(inkIn(f, 0, 0, 100, 100), 0) << "the frame is drawn again";
}

TEST_F(WindowBackend, MinimiseAndRestorePauseAndResume) {
  ASSERT_TRUE(startWindow());
  auto n = vm::Node::create("probe");
  n->setParent(vm::Engine::instance().root());
  auto* probe = n->addComponent<PauseProbe>();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  push(e);
  push(e);  // a repeat does not pause twice
  frames(1);
  EXPECT_EQ(probe->paused, 1);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  push(e);
  frames(1);
  EXPECT_EQ(probe->resumed, 1);
  e = {};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  push(e);
  frames(1);
  // The app had resumed, so going to the background is a new pause and raises the count from 1 to
  // 2.
  EXPECT_EQ(probe->paused, 2);
}

TEST_F(WindowBackend, AMinimisedOrHiddenWindowRunsNoFrameUntilItIsBack) {
  ASSERT_TRUE(startWindow());
  auto n = vm::Node::create("probe");
  n->setParent(vm::Engine::instance().root());
  auto* probe = n->addComponent<PauseProbe>();
  vm::Engine& engine = vm::Engine::instance();
  constexpr float kFrame = 1.0f / 60;
  for (Uint8 away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    SCOPED_TRACE(away == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "hidden");
    ASSERT_TRUE(engine.loopPass(kFrame));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = away;
    push(e);
    // loopPass returns true when it ran a frame. The pass that reads the event still does, so the
    // counters are sampled only after it.
    ASSERT_TRUE(engine.loopPass(kFrame));  // the frame that sees it
    ASSERT_TRUE(engine.paused());
    long long drawn = engine.framesDrawn();
    int updates = probe->updates;
    float time = vm::Time::time();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine.loopPass(kFrame));
    EXPECT_EQ(engine.framesDrawn(), drawn) << "nothing is drawn in the background";
    EXPECT_EQ(probe->updates, updates) << "nor updated";
    EXPECT_EQ(vm::Time::time(), time) << "game time stands still";

    e.window.event =
        away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_SHOWN;
    push(e);
    // This pass only takes in the return event and ends the pause. It runs no frame and reports
    // false, and the next one draws exactly one.
    EXPECT_FALSE(engine.loopPass(kFrame));  // the wait that hears it
    EXPECT_FALSE(engine.paused());
    EXPECT_TRUE(engine.loopPass(kFrame));
    EXPECT_EQ(engine.framesDrawn(), drawn + 1) << "back: drawn again at once";
  }
  // One pause and one resume for each of the two rounds, with none added by the passes that
  // waited.
  EXPECT_EQ(probe->paused, 2);
  EXPECT_EQ(probe->resumed, 2);
}

TEST_F(WindowBackend, TheWindowGetsThePackagedIconAndStartsWithoutOne) {
  ASSERT_TRUE(startWindow(750, 1334, velmora::build::kIconFile));
  EXPECT_TRUE(vm::Engine::instance().backend()->hasIcon());
  TearDown();
  ASSERT_TRUE(startWindow(750, 1334, "/nonexistent/icon.png"));
  EXPECT_FALSE(vm::Engine::instance().backend()->hasIcon())
      << "a missing icon is no reason not to open the window";
}

}  // namespace
}  // namespace vmtest
