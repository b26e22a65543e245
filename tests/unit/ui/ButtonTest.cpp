/*
 * Drives Button through simulated taps, presses and moves on a canvas, and checks who hears a
 * click and how the target graphic is tinted. Templates name components and methods by string, so
 * ClickCounter and TestGraphic are registered before any test builds a tree from JSON. Bindings
 * and code listeners write to one shared log, which makes their order visible. The tint tests
 * follow a press through leaving, returning and release, comparing the graphic's color at each
 * step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "unit/ui/UiTestSupport.h"
#include "velmora/Button.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

using namespace vm;

namespace vmtest {

/// Counts calls from template bindings.
class ClickCounter : public Component {
 public:
  void hit() {
    ++hits;
    // The log is optional: with a null pointer only the count is kept. The vector belongs to the
    // test and must outlive the component's last call.
    if (order) order->push_back("binding");
  }
  int hits = 0;
  std::vector<std::string>* order = nullptr;
};

// The string is what a template's "method" entry refers to, so renaming it breaks the onClick
// binding in the JSON below.
VM_REGISTER(ClickCounter) { t.method("hit", &ClickCounter::hit); }
// Templates here use only the type name of TestGraphic, so no members are registered.
VM_REGISTER(TestGraphic) {}

namespace {

class ButtonTest : public UiFixture {};

TEST_F(ButtonTest, ClickRaisesTemplateBindingsThenCodeListeners) {
  const char* json = R"({"name": "Panel", "rect": {"size": [400, 400]},
    "components": [{"type": "ClickCounter"}],
    "children": [{"name": "Ok", "rect": {"size": [200, 100]},
      "components": [{"type": "TestGraphic"},
                     {"type": "Button", "onClick": [{"target": "", "type": "ClickCounter", "method": "hit"}]}],
      "children": [{"name": "Label", "rect": {"size": [100, 40]}, "components": [{"type": "TestGraphic"}]}]}]})";
  EXPECT_TRUE(Templates::checkText(json, "panel").empty());
  auto panel = Templates::instantiateText(json, "panel");
  ASSERT_TRUE(panel);
  panel->setParent(canvas());
  auto* counter = panel->getComponent<ClickCounter>();
  counter->order = &log;
  auto* button = panel->find("Ok")->getComponent<Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.addListener([&](const Args&) { log.push_back("listener"); });

  // The label reaches 50 units to each side and the button 100, so x = 90 misses the label but
  // hits the button. At y = 150 the point is past the button's 50 but still within the panel's
  // 200.
  tap(at(0, 0));    // on the label, a child of the button
  tap(at(90, 0));   // on the button's own graphic
  tap(at(0, 150));  // on the panel, outside the button
  EXPECT_EQ(counter->hits, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"binding", "listener", "binding", "listener"}));
}

// Each case makes the button unusable in its own way. The holder above it logs clicks, which tells
// a click that was swallowed from one that bubbled on.
TEST_F(ButtonTest, ButtonThatCannotBeUsedSwallowsTheClick) {
  struct Case {
    const char* what;
    // Receives the wrapper node too, because one case spoils the button through a CanvasGroup on
    // an ancestor.
    std::function<void(Button*, Node*)> spoil;
    int parentClicks;  // what reaches the handler above the button
  } cases[] = {
      {"interactable false", [](Button* b, Node*) { b->interactable = false; }, 0},
      {"group not interactable",
       [](Button*, Node* wrap) { wrap->addComponent<CanvasGroup>()->interactable = false; }, 0},
      // A disabled button is no handler at all, so the press bubbles past it.
      {"button disabled", [](Button* b, Node*) { b->setEnabled(false); }, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    log.clear();
    Node* holder = box(canvas(), "Holder", {0, 0}, {400, 400});
    holder->addComponent<ClickOnly>(&log);
    Node* wrap = box(holder, "Wrap", {0, 0}, {300, 300}, false);
    Node* n = box(wrap, "Btn", {0, 0}, {200, 100});
    auto* b = n->addComponent<Button>();
    int clicks = 0;
    b->onClick.addListener([&](const Args&) { ++clicks; });
    k.spoil(b, wrap);
    tap(at(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(static_cast<int>(log.size()), k.parentClicks);
    b->press();  // from code as well
    EXPECT_EQ(clicks, 0);
    // Each case builds the same tree in the same place, so the old one is destroyed and a frame
    // run before the next case taps there.
    Node::destroy(holder);
    frames(1);
  }
}

TEST_F(ButtonTest, PressTintsTheTargetGraphicWhileTheFingerIsOnIt) {
  Node* n = box(canvas(), "Btn", {0, 0}, {200, 100});
  auto* g = n->getComponent<TestGraphic>();
  g->color = {1, 0.5f, 1, 1};
  auto* b = n->addComponent<Button>();
  b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  b->disabledColor = {1, 1, 1, 0.5f};
  // The tint multiplies channel by channel: (1, 0.5, 1, 1) times (0.5, 0.5, 0.5, 1) is (0.5, 0.25,
  // 0.5, 1).
  const Color base{1, 0.5f, 1, 1}, pressed{0.5f, 0.25f, 0.5f, 1};

  press(at(0, 0));
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(g->color, pressed);
  moveTo(at(0, 300));  // off the button: not pressed while away
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(g->color, base);
  // The press is still held, so coming back tints again without a new press.
  moveTo(at(0, 0));
  EXPECT_EQ(g->color, pressed);
  g->setAlpha(0.3f);  // a fade during the press survives the end of the tint
  release();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(g->color, (Color{1, 0.5f, 1, 0.3f}));

  g->color = base;
  b->interactable = false;
  // interactable is a plain field, so assigning it cannot recolor anything by itself; the button
  // picks the change up during the frame. The disabled color then halves alpha from 1 to 0.5.
  frames(1);
  EXPECT_EQ(g->color, (Color{1, 0.5f, 1, 0.5f}));
  b->interactable = true;
  frames(1);
  EXPECT_EQ(g->color, base);

  // Without a transition a press leaves the color alone.
  b->transition = SelectableTransition::None;
  press(at(0, 0));
  EXPECT_EQ(g->color, base);
  release();
}

TEST_F(ButtonTest, TargetGraphicFromTheTemplateIsTheOneTinted) {
  const char* json = R"({"name": "Btn", "rect": {"size": [200, 100]},
    "components": [{"type": "TestGraphic"},
                   {"type": "Button", "targetGraphic": {"node": "Face", "type": "TestGraphic"},
                    "pressedColor": "#808080", "interactable": true, "transition": 1}],
    "children": [{"name": "Face", "rect": {"size": [50, 50]}, "components": [{"type": "TestGraphic"}]}]})";
  EXPECT_TRUE(Templates::checkText(json, "btn").empty());
  auto root = Templates::instantiateText(json, "btn");
  root->setParent(canvas());
  auto* own = root->getComponent<TestGraphic>();
  auto* face = root->find("Face")->getComponent<TestGraphic>();
  // x = 90 lies outside Face, which reaches only 25 to each side, so the press lands on the
  // button's own graphic and yet tints Face. The channel 0x80 is 128 / 255, about 0.5, hence the
  // bound of 0.6.
  press(at(90, 0));
  EXPECT_EQ(own->color, Color::white());
  EXPECT_LT(face->color.r, 0.6f);
  release();
  EXPECT_EQ(face->color, Color::white());
}

}  // namespace
}  // namespace vmtest
