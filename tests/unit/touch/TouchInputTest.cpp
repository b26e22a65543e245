// The five touch and trigger components, built from templates so that their events are
// proven bindable, and driven by real pointer frames and physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/input/BodyTrigger.h"
#include "levels/input/DragArea.h"
#include "levels/input/DragCompArea.h"
#include "levels/input/HitArea.h"
#include "levels/input/UIGesture.h"
#include "support/EngineFixture.h"
#include "velmora/BoxCollider2D.h"
#include "velmora/Collider2D.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/Rigidbody2D.h"
#include "velmora/Template.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

namespace {

/// Stands in for a level script: its bound methods write what they received to a log.
class TouchProbe : public vm::Component {
 public:
  // Entries are kept in the order the events arrived, so a test can check order and number with
  // one comparison.
  std::vector<std::string> log;
  void down() { log.push_back("down"); }
  void move(vm::Node* tran) { log.push_back("move " + (tran ? tran->name : std::string("null"))); }
  void up() { log.push_back("up"); }
  // The quotes keep an empty word visible in the log, as gesture ''.
  void gesture(std::string dirt) { log.push_back("gesture '" + dirt + "'"); }
  // An entry reads type, other collider's node, then own node, for example "enter Ball Piece".
  // Null arguments are logged as null, so a lost argument shows up as a failed comparison and not
  // as a crash.
  void pengzhuang(vm::Collider2D* collision, vm::Node* transform, std::string type) {
    log.push_back(type + " " + (collision ? collision->node()->name : "null") + " " +
                  (transform ? transform->name : "null"));
  }
  int count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

// Templates name the type and its methods as text, so the strings given to bound() must match the
// ones registered here.
VM_REGISTER(TouchProbe) {
  t.method("down", &TouchProbe::down);
  t.method("move", &TouchProbe::move);
  t.method("up", &TouchProbe::up);
  t.method("gesture", &TouchProbe::gesture);
  t.method("pengzhuang", &TouchProbe::pengzhuang);
}

// Bindings shaped as level templates write them: press and release without arguments, the
// move with the dragged node as its fixed argument.
std::string bound(const std::string& method, const std::string& arg = "") {
  std::string b = R"({"target": "", "type": "TouchProbe", "method": ")" + method + "\"";
  // The arg key is written only when there is an argument. bound("move", "Piece") yields a list of
  // one binding whose method is move and whose arg is Piece; bound("down") yields one with no arg
  // key at all.
  if (!arg.empty()) b += R"(, "arg": ")" + arg + "\"";
  return "[" + b + "}]";
}

class TouchInputTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override { startEngine(750, 1334); }

  // Builds a template whose root carries the probe and whose child "Piece" (200 x 200 at the
  // canvas centre, screen (375, 667)) carries `piece` as its component list.
  vm::Node* build(const std::string& piece) {
    std::string json = R"({"name": "Level", "rect": {"stretch": true},
      "components": [{"type": "TouchProbe"}],
      "children": [{"name": "Piece", "rect": {"size": [200, 200]}, "components": [)" +
                       piece + "]}]}";
    // Checking the text first reports a mistyped field or method by its message. The front() call
    // is evaluated only when the expectation fails, so there is a first problem to read whenever
    // it runs.
    auto problems = vm::Templates::checkText(json, "touch-test");
    EXPECT_TRUE(problems.empty()) << problems.front();
    auto made = vm::Templates::instantiateText(json, "touch-test");
    // Parenting to the canvas keeps the level alive after the local handle ends; probe and the
    // returned piece point into that tree.
    made->setParent(vm::Engine::instance().canvas());
    level_ = made.get();
    probe = made->getComponent<TouchProbe>();
    return made->find("Piece");
  }

  // Position and button are both set before the single frame, so the press is seen at p and not at
  // the pointer's previous place. That frame counts as the press frame in the event counts below.
  void press(vm::Vec2 p) {
    vm::Input::setPointer(p);
    vm::Input::setButton(true);
    frames(1);
  }
  void moveTo(vm::Vec2 p) {
    // Exactly one frame per call, so each call can raise at most one frame's worth of movement.
    vm::Input::setPointer(p);
    frames(1);
  }
  // The jump to p and the button going up reach the components in the same frame, with no frame in
  // between where the pointer is at p and still held.
  void release(vm::Vec2 p) {
    vm::Input::setPointer(p);
    vm::Input::setButton(false);
    frames(1);
  }

  // The piece covers x 275 to 475 and y 567 to 767 on screen, so this point is in its middle and
  // kFarAway is well clear of it.
  static constexpr vm::Vec2 kCentre{375, 667};
  static constexpr vm::Vec2 kFarAway{20, 20};
  TouchProbe* probe = nullptr;
  vm::Node* level_ = nullptr;
};

TEST_F(TouchInputTest, DragAreaRaisesItsDragEventEveryFrameOfAStillPress) {
  build(R"({"type": "BoxCollider2D"}, {"type": "DragArea", "downEvent": )" + bound("down") +
        R"(, "dragEvent": )" + bound("move", "Piece") + R"(, "upEvent": )" + bound("up") + "}");
  press(kCentre);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down"}));
  frames(5);  // the finger does not move
  // Five, not six: the press frame raised only the down event, and dragging starts with the frame
  // after it.
  EXPECT_EQ(probe->count("move Piece"), 5);
  release(kFarAway);
  // Only the last entry is compared, which leaves open whether the release frame also raises a
  // drag event before it.
  EXPECT_EQ(probe->log.back(), "up") << "released far away, still the pressed node's release";
  size_t entries = probe->log.size();
  frames(3);
  EXPECT_EQ(probe->log.size(), entries) << "nothing once the press is over";
}

TEST_F(TouchInputTest, DragAreaIgnoresPressesBesideItsCollider) {
  build(R"({"type": "BoxCollider2D"}, {"type": "DragArea", "downEvent": )" + bound("down") +
        R"(, "dragEvent": )" + bound("move", "Piece") + "}");
  // x is 495, 20 past the right edge at 475.
  press({375 + 120, 667});  // just outside the 200-wide collider
  frames(2);
  // Ending over the collider must not turn a press that began beside it into a drag.
  release(kCentre);
  EXPECT_TRUE(probe->log.empty());
}

TEST_F(TouchInputTest, DragCompAreaMovesOnlyWhenThePointerMoves) {
  // The piece carries an Image here and no collider, unlike the pieces of the DragArea tests.
  build(R"({"type": "Image"}, {"type": "DragCompArea", "mouseDownEvent": )" + bound("down") +
        R"(, "mouseMoveEvent": )" + bound("move", "Piece") + R"(, "mouseUpEvent": )" + bound("up") +
        "}");
  press(kCentre);
  frames(10);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down"})) << "a still finger is no drag";
  // Two frames with a changed pointer position give two move events, and the ten still frames on
  // either side give none.
  moveTo(kCentre + vm::Vec2{40, 0});
  moveTo(kCentre + vm::Vec2{80, 0});
  EXPECT_EQ(probe->count("move Piece"), 2);
  frames(10);
  EXPECT_EQ(probe->count("move Piece"), 2) << "held still again: no more moves";
  release(kFarAway);
  EXPECT_EQ(probe->log.back(), "up");
}

TEST_F(TouchInputTest, DragCompAreaReleaseFarAwayWithoutDragStillComesBack) {
  // With only the release bound, the log can hold nothing but "up" entries, so the comparison
  // below also proves that the release is raised exactly once.
  build(R"({"type": "Image"}, {"type": "DragCompArea", "mouseUpEvent": )" + bound("up") + "}");
  press(kCentre);
  release(kFarAway);  // the move and the release arrive in the same frame
  EXPECT_EQ(probe->log, (std::vector<std::string>{"up"}));
}

TEST_F(TouchInputTest, HitAreaMovesOnlyThroughOnMouseMove) {
  vm::Node* piece = build(R"({"type": "BoxCollider2D"}, {"type": "HitArea", "mouseDownEvent": )" +
                          bound("down") + R"(, "mouseMoveEvent": )" + bound("move", "Piece") +
                          R"(, "mouseUpEvent": )" + bound("up") + "}");
  press(kCentre);
  moveTo(kCentre + vm::Vec2{50, 30});
  frames(5);
  release(kFarAway);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up"}))
      << "pointer movement alone moves nothing";

  // A template binding that calls the public handler is what raises it.
  const vm::MethodInfo* handler = vm::TypeRegistry::find("HitArea")->method("OnMouseMove");
  // An assertion that stops the test, because the handler is dereferenced on the next line.
  ASSERT_NE(handler, nullptr);
  // The call passes no arguments. The "Piece" in the log comes from the fixed argument stored in
  // the mouseMoveEvent binding.
  handler->call(piece->getComponent<HitArea>(), {});
  EXPECT_EQ(probe->log.back(), "move Piece");
}

// Flicks fed straight to the handlers with a controlled clock, so the 0.2 s bound is exact.
TEST_F(TouchInputTest, UIGestureThresholdsAreStrict) {
  struct Case {
    const char* name;
    float dx;
    float seconds;
    bool horizontal;
    const char* dirt;
  };
  const Case cases[] = {
      {"201 px left in 0.19 s", -201, 0.19f, true, "left"},
      {"201 px right in 0.19 s", 201, 0.19f, true, "right"},
      {"exactly 200 px", -200, 0.1f, true, ""},
      {"exactly 0.2 s", -300, 0.2f, true, ""},
      {"slower than 0.2 s", 300, 0.25f, true, ""},
      {"isHorizontal off", -400, 0.05f, false, ""},
      {"a vertical flick", 0, 0.05f, true, ""},
  };
  vm::Node* piece = build(R"({"type": "Image"}, {"type": "UIGesture", "gestureEvent": )" +
                          bound("gesture") + "}");
  UIGesture* g = piece->getComponent<UIGesture>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->isHorizontal = c.horizontal;
    // A leftover word makes sure that the empty results below come from the release clearing dirt,
    // not from it never having been set.
    g->dirt = "stale";
    // Every case starts from a reset clock, so the time between press and release is the row's
    // seconds and nothing left from the row before.
    vm::Time::reset();
    vm::Input::setPointer({400, 600});
    g->OnPointerDown();
    EXPECT_FLOAT_EQ(g->movetime, 0);
    EXPECT_EQ(g->startP, (vm::Vec3{400, 600, 0}));
    vm::Time::advance(c.seconds);
    // The vertical row has dx 0 and moves y from 600 to 1000 instead; the other rows keep y at
    // 600. Its 400 px would be long enough for a flick if y counted.
    vm::Input::setPointer({400 + c.dx, c.dx == 0 ? 1000.0f : 600.0f});
    probe->log.clear();
    g->OnPointerUp();
    EXPECT_EQ(g->dirt, c.dirt);
    // The event is raised once on every release, with an empty word when the movement was no
    // flick.
    EXPECT_EQ(probe->log, (std::vector<std::string>{std::string("gesture '") + c.dirt + "'"}));
  }
}

TEST_F(TouchInputTest, UIGestureRecognisesAFlickPlayedThroughFrames) {
  vm::Node* piece = build(R"({"type": "Image"}, {"type": "UIGesture", "gestureEvent": )" +
                          bound("gesture") + "}");
  press(kCentre);
  for (int i = 1; i <= 10; ++i) moveTo(kCentre - vm::Vec2{26.0f * i, 0});  // 260 px in 1/6 s
  // The release adds an eleventh frame after the press, about 0.183 s in all, which is still under
  // the 0.2 s bound.
  release(kCentre - vm::Vec2{260, 0});
  EXPECT_EQ(probe->log, (std::vector<std::string>{"gesture 'left'"}));

  // The same distance held a moment too long is no flick, and dirt is cleared.
  press(kCentre);
  // Twelve held frames and the release frame make 13/60 s, about 0.217 s, just over the bound.
  frames(12);
  release(kCentre + vm::Vec2{260, 0});
  EXPECT_EQ(probe->log.back(), "gesture ''");
  EXPECT_EQ(piece->getComponent<UIGesture>()->dirt, "");

  // OnGesture raises the event again with the current word.
  piece->getComponent<UIGesture>()->OnGesture();
  EXPECT_EQ(probe->log.back(), "gesture ''");
}

TEST_F(TouchInputTest, BodyTriggerReportsEnterStayExitInOrder) {
  vm::Node* piece = build(R"({"type": "BoxCollider2D", "isTrigger": true},
      {"type": "BodyTrigger", "onTrigger": )" +
                          bound("pengzhuang") + "}");
  auto ball = vm::Node::create("Ball", true);
  ball->setSizeDelta({50, 50});
  ball->setAnchoredPosition({600, 0});  // far from the trigger
  // Kinematic, so the ball stays where the test puts it and does not fall between steps.
  ball->addComponent<vm::Rigidbody2D>()->bodyType = vm::BodyType::Kinematic;
  ball->addComponent<vm::BoxCollider2D>();
  ball->setParent(vm::Engine::instance().canvas());
  // Counts physics steps and not frames, since a frame need not run exactly one step. The guard
  // gives up after 3 * n frames, so a physics clock that stands still fails the test and does not
  // hang it.
  auto steps = [](int n) {
    int target = vm::Physics2D::stepCount() + n;
    for (int guard = 0; vm::Physics2D::stepCount() < target && guard < 3 * n; ++guard)
      vm::Engine::instance().step(1.0f / 60.0f);
  };
  steps(3);
  EXPECT_TRUE(probe->log.empty());

  // The half widths are 100 and 25, so the boxes overlap while the centres are less than 125 apart
  // on x: 20 is well inside, 600 far outside.
  ball->setAnchoredPosition({20, 0});
  // Four steps of overlap give one enter and three stays. The three steps after the ball leaves
  // give a single exit, with no stay before it and no repeat.
  steps(4);
  ball->setAnchoredPosition({600, 0});
  steps(3);
  EXPECT_EQ(probe->log,
            (std::vector<std::string>{"enter Ball Piece", "stay Ball Piece", "stay Ball Piece",
                                      "stay Ball Piece", "exit Ball Piece"}));
  EXPECT_EQ(piece->name, "Piece");
}

}  // namespace
