/*
 * Builds the small scene that script runner tests tap on, and supplies the components that react
 * to or record input. SetUp starts the engine, empties the recorded frames and instantiates the
 * scene text under the canvas. The registrations at the end connect the type names and fields used
 * in that text to the C++ classes, so a rename has to be made in both places.
 */
#include "flows/runner/RunnerScene.h"

#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace vmtest {
namespace {

// The layout sets up ambiguous and unreachable targets: three nodes are called Ok, one of them far
// off the 750 × 1334 screen and one under an inactive parent. The two Twins are 100 wide and 20
// apart, so they overlap by 80. Light starts inactive, so the first click turns it on.
const char* kScene = R"({
  "name": "Root",
  "rect": {"stretch": true},
  "components": [
    {"type": "RunnerRefHolder", "one": "Caption", "many": ["Ok", "Twin", "Quitter"], "button": "Ok", "count": 3},
    {"type": "RunnerInputProbe"}
  ],
  "children": [
    {"name": "Ok", "rect": {"pos": [-200, 300], "size": [200, 100]},
     "components": [{"type": "RunnerTapToggle", "light": "Light"}]},
    {"name": "Light", "active": false, "rect": {"pos": [200, 300], "size": [50, 50]}},
    {"name": "Caption", "rect": {"pos": [0, 0], "size": [400, 60]},
     "components": [{"type": "Text", "text": "hello"}]},
    {"name": "Twin", "rect": {"pos": [0, -200], "size": [100, 100]}},
    {"name": "Twin", "rect": {"pos": [20, -200], "size": [100, 100]}},
    {"name": "Dialog", "rect": {"pos": [10000, 10000], "size": [400, 400]},
     "children": [{"name": "Ok", "rect": {"size": [200, 100]}, "components": [{"type": "RunnerTapToggle", "light": "Light"}]}]},
    {"name": "Sleeping", "active": false, "rect": {"size": [400, 400]},
     "children": [{"name": "Ok", "rect": {"size": [200, 100]}, "components": [{"type": "RunnerTapToggle", "light": "Light"}]}]},
    {"name": "Quitter", "rect": {"pos": [0, -400], "size": [100, 100]},
     "components": [{"type": "RunnerTapToggle", "light": "Light", "quitOnClick": true}]}
  ]
})";

}  // namespace

// One list serves every probe and survives an engine shutdown, which is why SetUp clears it.
std::vector<InputProbe::Frame>& InputProbe::frames() {
  static std::vector<Frame> f;
  return f;
}

void InputProbe::update() {
  // The values are matched to Frame's members by position, so their order must follow the
  // declaration.
  frames().push_back({vm::Input::mousePosition(), vm::Input::getMouseButton(),
                      vm::Input::getMouseButtonDown(), vm::Input::getMouseButtonUp(),
                      vm::Input::touchCount(), vm::Input::acceleration()});
}

void TapToggle::update() {
  bool inside = node()->containsWorldPoint(vm::Input::mousePosition());
  // The press is handled before the release, so a tap whose two edges fall in the same frame still
  // counts.
  if (vm::Input::getMouseButtonDown()) pressedInside_ = inside;
  if (!vm::Input::getMouseButtonUp()) return;
  // Both ends must be inside: dragging in from outside or releasing outside is no click.
  if (pressedInside_ && inside) {
    ++clicks;
    if (vm::Node* l = light.get()) l->setActive(!l->activeSelf());
    if (quitOnClick) vm::Engine::instance().quit();
  }
  // Each release ends the gesture, whether or not it was a click.
  pressedInside_ = false;
}

void RunnerSceneTest::SetUp() {
  startEngine(750, 1334);
  InputProbe::frames().clear();
  auto root = vm::Templates::instantiateText(kScene, "runner-scene");
  ASSERT_TRUE(root);
  root->setParent(vm::Engine::instance().canvas());
}

void RunnerSceneTest::TearDown() {
  vm::App::clearRegistrations();
  EngineFixture::TearDown();
  vm::Settings::instance().reset();
}

// Paths start below Root, so the dialog's button is "Dialog/Ok". Root must be present, as it is
// after a successful SetUp.
vm::Node* RunnerSceneTest::node(const std::string& path) const {
  return vm::Engine::instance().canvas()->find("Root")->find(path);
}

// Null means either that the node was not found or that it has no toggle.
TapToggle* RunnerSceneTest::toggle(const std::string& path) const {
  vm::Node* n = node(path);
  return n ? n->getComponent<TapToggle>() : nullptr;
}

}  // namespace vmtest

using vmtest::InputProbe;
using vmtest::RefHolder;
using vmtest::TapToggle;

VM_REGISTER_AS(InputProbe, "RunnerInputProbe") {}

// The click counter is not registered, so a template cannot set it.
VM_REGISTER_AS(TapToggle, "RunnerTapToggle") {
  t.field("light", &TapToggle::light);
  t.field("quitOnClick", &TapToggle::quitOnClick);
}

VM_REGISTER_AS(RefHolder, "RunnerRefHolder") {
  t.field("one", &RefHolder::one);
  t.field("many", &RefHolder::many);
  t.field("button", &RefHolder::button);
  t.field("count", &RefHolder::count);
}
