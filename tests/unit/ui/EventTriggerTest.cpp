/*
 * Checks that EventTrigger passes pointer events on, both to methods bound in a template and to
 * listeners added from code. PointLog is registered under the method names used in the JSON and
 * records each position it receives. The second test adds a listener for every event kind and puts
 * a Recorder on the parent, to see which events the trigger keeps from it.
 */
#include <gtest/gtest.h>

#include "unit/ui/UiTestSupport.h"
#include "velmora/EventTrigger.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

using namespace vm;

namespace vmtest {

/// Keeps the positions its bound methods receive, labelled by method.
class PointLog : public Component {
 public:
  void down(Vec2 p) { points.push_back({"down", p}); }
  // Labelled "drag" after the event it is bound to in the template, not after the method.
  void move(Vec2 p) { points.push_back({"drag", p}); }
  void up(Vec2 p) { points.push_back({"up", p}); }
  void click(Vec2 p) { points.push_back({"click", p}); }
  std::vector<std::pair<std::string, Vec2>> points;
};

// These strings must match the "method" entries in the template below, or the bindings find
// nothing to call.
VM_REGISTER(PointLog) {
  t.method("down", &PointLog::down);
  t.method("move", &PointLog::move);
  t.method("up", &PointLog::up);
  t.method("click", &PointLog::click);
}

namespace {

class EventTriggerTest : public UiFixture {};

TEST_F(EventTriggerTest, BindingsReceiveThePointerPosition) {
  const char* json = R"({"name": "Pad", "rect": {"size": [400, 400]},
    "components": [{"type": "PointLog"}, {"type": "TestGraphic"},
      {"type": "EventTrigger",
       "pointerDown": [{"target": "", "type": "PointLog", "method": "down"}],
       "drag": [{"target": "", "type": "PointLog", "method": "move"}],
       "pointerUp": [{"target": "", "type": "PointLog", "method": "up"}],
       "pointerClick": [{"target": "", "type": "PointLog", "method": "click"}]}]})";
  EXPECT_TRUE(Templates::checkText(json, "pad").empty());
  auto root = Templates::instantiateText(json, "pad");
  root->setParent(canvas());
  auto* points = root->getComponent<PointLog>();

  // Up and click carry the last pointer position, (50, 60), not the place of the press. The click
  // comes although the pointer was dragged, because it is released over the same pad. The start of
  // the drag has no binding, so it leaves no entry.
  press(at(0, 0));
  moveTo(at(50, 0));
  moveTo(at(50, 60));
  release();
  using P = std::pair<std::string, Vec2>;
  EXPECT_EQ(points->points, (std::vector<P>{{"down", at(0, 0)},
                                            {"drag", at(50, 0)},
                                            {"drag", at(50, 60)},
                                            {"up", at(50, 60)},
                                            {"click", at(50, 60)}}));
}

TEST_F(EventTriggerTest, EntriesAreReachableByKindAndTakeEveryEventFromAbove) {
  Node* outer = box(canvas(), "Outer", {0, 0}, {400, 400});
  outer->addComponent<Recorder>(&log);
  Node* inner = box(outer, "Inner", {0, 0}, {200, 200});
  auto* trigger = inner->addComponent<EventTrigger>();
  std::vector<std::string> kinds;
  // Indexed by the enum's numeric value, so the names must follow the order of EventTriggerType
  // and cover every value below Count.
  const char* names[] = {"down", "up", "click", "beginDrag", "drag", "endDrag", "enter", "exit"};
  for (int k = 0; k < static_cast<int>(EventTriggerType::Count); ++k)
    trigger->entry(static_cast<EventTriggerType>(k)).addListener([&, k](const Args&) {
      kinds.push_back(names[k]);
    });
  // The pointer moves only 20 units and stays on Inner, which reaches 100 from its center, so the
  // release still gives a click after the drag.
  press(at(0, 0));
  moveTo(at(0, 20));
  release();
  EXPECT_EQ(kinds, (std::vector<std::string>{"enter", "down", "beginDrag", "drag", "up", "click",
                                             "endDrag", "exit"}));
  // Only enter and exit reach the outer handler: they go to every node the pointer is over.
  EXPECT_EQ(log, (std::vector<std::string>{"Outer:enter", "Outer:exit"}));
}

}  // namespace
}  // namespace vmtest
