/*
 * Builds small scenes of boxes on a canvas, plays a pointer over them and checks which node is hit
 * and which handlers are called. The handlers append "name:event" strings to one log, so a test
 * compares the order of calls as well as the calls themselves. The first tests ask for hits at
 * fixed points, and the later ones run whole presses from press through moveTo to release, or tap
 * for short. Together they fix how events climb to ancestors, when a press turns into a drag, and
 * what becomes of a click when handlers differ, vanish or throw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/ui/UiTestSupport.h"
#include "velmora/Button.h"
#include "velmora/CanvasGroup.h"
#include "velmora/EventSystem.h"
#include "velmora/Log.h"
#include "velmora/RectMask.h"

using namespace vm;

namespace vmtest {
namespace {

// Drops enter and exit so that a test about presses and drags reads clearly.
std::vector<std::string> withoutHover(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (auto& e : log)
    if (!e.ends_with(":enter") && !e.ends_with(":exit")) out.push_back(e);
  return out;
}

// No hit gives an empty string, so the tables can compare plain names without a null check.
std::string nameAt(Vec2 p) {
  Node* n = EventSystem::topmostAt(p);
  return n ? n->name : "";
}

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, RaycastFindsTheTopmostElementThatCatchesThePointer) {
  Node* c = canvas();
  // The groups of boxes are kept apart so that each point tests one rule: Back ends at y 200 and
  // Floor starts at 250.
  box(c, "Back", {0, 0}, {400, 400});
  box(c, "A", {-50, 0}, {200, 200});
  box(c, "B", {50, 0}, {200, 200});  // later sibling, drawn over A

  box(c, "Floor", {0, 300}, {200, 100});
  // Glass is a later sibling with the same rectangle as Floor, so it would win if its
  // raycastTarget were left on.
  box(c, "Glass", {0, 300}, {200, 100})->getComponent<TestGraphic>()->raycastTarget = false;

  box(c, "Under", {0, -300}, {200, 100});
  // The group has no graphic of its own. What is tested is that its setting reaches the child
  // Ghost.
  Node* group = box(c, "Group", {0, -300}, {200, 100}, false);
  group->addComponent<CanvasGroup>()->blocksRaycasts = false;
  box(group, "Ghost", {0, 0}, {200, 100});

  // The mask spans x -50 to 50 and Inner x -150 to 150, so x 120 is on Inner but clipped away.
  Node* mask = box(c, "Mask", {0, 500}, {100, 100}, false);
  mask->addComponent<RectMask>();
  box(mask, "Inner", {0, 0}, {300, 100});

  box(c, "Under2", {-250, -500}, {100, 100});
  box(c, "Disabled", {-250, -500}, {100, 100})->getComponent<TestGraphic>()->setEnabled(false);
  box(c, "Under3", {250, -500}, {100, 100});
  box(c, "Hidden", {250, -500}, {100, 100})->setActive(false);

  struct Case {
    Vec2 offset;
    const char* topmost;
  } cases[] = {
      {{0, 0}, "B"},             // the later sibling covers the earlier one
      {{-120, 0}, "A"},          // only A there
      {{0, 180}, "Back"},        // outside both children
      {{0, 300}, "Floor"},       // raycastTarget false lets the pointer through
      {{0, -300}, "Under"},      // a CanvasGroup that does not block lets it through its subtree
      {{0, 500}, "Inner"},       // inside the mask
      {{120, 500}, ""},          // inside Inner, outside its mask
      {{-250, -500}, "Under2"},  // a disabled graphic catches nothing
      {{250, -500}, "Under3"},   // nor does one on an inactive node
      {{300, 0}, ""},
  };
  for (const Case& k : cases)
    EXPECT_EQ(nameAt(at(k.offset.x, k.offset.y)), k.topmost) << k.offset.x << "," << k.offset.y;

  std::vector<RaycastHit> hits;
  EventSystem::raycastAll(at(0, 0), hits);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.node->name);
  // All three hold the point, and the list runs from front to back, starting with the node
  // topmostAt gives.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "Back"}));
}

TEST_F(EventSystemTest, ChildDrawnAfterParentIsHitFirstAndSiblingOrderCanChange) {
  Node* a = box(canvas(), "A", {0, 0}, {200, 200});
  box(a, "AChild", {0, 0}, {50, 50});
  Node* b = box(canvas(), "B", {60, 0}, {200, 200});
  EXPECT_EQ(nameAt(at(0, 0)), "B");
  // Index 0 puts B behind A and A's child. The child reaches only 25 from the centre, so x 40
  // misses it and falls on A, although B is there too.
  b->setSiblingIndex(0);
  EXPECT_EQ(nameAt(at(0, 0)), "AChild");
  EXPECT_EQ(nameAt(at(40, 0)), "A");
}

TEST_F(EventSystemTest, APressOverSomethingDrawnInFrontOfANodeIsNotThatNodes) {
  // Back (behind), Level (its own picture and a child), then a Bar and a hidden-away Dialog.
  box(canvas(), "Back", {0, 0}, {700, 1200});
  // Level has no graphic, so its picture is a child, and a hit on that child must count as the
  // level's own.
  Node* level = box(canvas(), "Level", {0, 0}, {600, 800}, false);
  box(level, "Picture", {0, 0}, {600, 800});
  Node* bar = box(canvas(), "Bar", {0, 500}, {700, 100}, false);
  box(bar, "Gear", {200, 0}, {80, 80})->addComponent<Button>();
  box(bar, "Label", {-200, 0}, {80, 80});
  Node* dialog = box(canvas(), "Dialog", {0, -100}, {300, 300});
  dialog->setActive(false);

  // Covered means that the topmost hit is drawn in front of the level; the point need not lie on
  // it. The bar's items at y 500 are above the level's top edge at 400 and still cover, while Back
  // at y -550 is behind and doesn't.
  struct Case {
    const char* what;
    Vec2 offset;
    bool covered;
  } cases[] = {
      {"the level's own picture", {0, 0}, false},       {"a button of the bar", {200, 500}, true},
      {"a picture of the bar", {-200, 500}, true},      {"the bar's empty middle", {0, 500}, false},
      {"only the background behind", {0, -550}, false}, {"an inactive dialog", {0, -100}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EventSystem::isCoveredAt(at(c.offset.x, c.offset.y), level), c.covered) << c.what;
  dialog->setActive(true);
  EXPECT_TRUE(EventSystem::isCoveredAt(at(0, -100), level)) << "an open dialog";

  // During a press: covered follows where it began; only the gear is a widget.
  EXPECT_FALSE(EventSystem::isPressCovered(level)) << "no press";
  press(at(200, 500));
  EXPECT_TRUE(EventSystem::isPressCovered(level));
  EXPECT_TRUE(EventSystem::isPressOnWidget());
  // This point is on the level's picture, where a fresh press is not covered, as the next press
  // shows. The answer is fixed by where the press began and lasts until the release.
  moveTo(at(0, 250));
  EXPECT_TRUE(EventSystem::isPressCovered(level)) << "sliding onto the level keeps it the bar's";
  release();
  EXPECT_FALSE(EventSystem::isPressCovered(level));
  EXPECT_FALSE(EventSystem::isPressOnWidget());
  press(at(0, 250));
  EXPECT_FALSE(EventSystem::isPressCovered(level));
  EXPECT_FALSE(EventSystem::isPressOnWidget());
  release();
  press(at(-200, 500));
  EXPECT_TRUE(EventSystem::isPressCovered(level));
  EXPECT_FALSE(EventSystem::isPressOnWidget()) << "a picture is no widget";
  release();
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
  Node* outer = box(canvas(), "Outer", {0, 0}, {400, 400}, false);
  Node* mid = box(outer, "Mid", {0, 0}, {300, 300}, false);
  box(mid, "Leaf", {0, 0}, {100, 100});
  outer->addComponent<Recorder>(&log);
  Recorder* midRec = mid->addComponent<Recorder>(&log);

  tap(at(0, 0));
  // Enter and exit go to both ancestors, but down, up and click stop at the nearest one that
  // handles them. Leaf has no handler and merely catches the pointer.
  EXPECT_EQ(log, (std::vector<std::string>{"Mid:enter", "Outer:enter", "Mid:down", "Mid:up",
                                           "Mid:click", "Mid:exit", "Outer:exit"}));

  // A disabled handler is passed over as if it were not there.
  log.clear();
  midRec->setEnabled(false);
  tap(at(0, 0));
  EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Outer:down", "Outer:up", "Outer:click"}));
}

TEST_F(EventSystemTest, PressWithoutDownHandlerStillClicksTheClickHandler) {
  // No one takes the down here, so the click can't depend on a handler having received it.
  Node* n = box(canvas(), "Card", {0, 0}, {200, 200});
  n->addComponent<ClickOnly>(&log);
  tap(at(0, 0));
  EXPECT_EQ(log, std::vector<std::string>{"Card:click"});
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThreshold) {
  // The bound is inclusive: with a threshold of 10, a move of 9 stays a click and a move of
  // exactly 10 drags.
  struct Case {
    float threshold;
    float distance;
    bool drags;
  } cases[] = {{10, 9, false}, {10, 10, true}, {10, 11, true}, {20, 11, false}, {0, 1, true}};
  Node* pad = box(canvas(), "Pad", {0, 0}, {400, 400});
  Recorder* rec = pad->addComponent<Recorder>(&log);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "threshold " << k.threshold << " distance " << k.distance);
    EventSystem::setDragThreshold(k.threshold);
    log.clear();
    press(at(0, 0));
    moveTo(at(k.distance, 0));
    if (!k.drags) {
      release();
      // Moving less than the threshold still ends in a click, and never in a drag.
      EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Pad:down", "Pad:up", "Pad:click"}));
      continue;
    }
    // The move that crosses the threshold gives both beginDrag and the first drag step.
    EXPECT_EQ(withoutHover(log),
              (std::vector<std::string>{"Pad:down", "Pad:beginDrag", "Pad:drag"}));
    EXPECT_EQ(rec->lastDrag, at(k.distance, 0));
    EXPECT_TRUE(EventSystem::pointer().dragging);
    frames(3);  // held still: no drag steps
    moveTo(at(k.distance, 30));
    // The delta counts from the last position, not from where the press began, so x is 0 here even
    // though the pointer is k.distance away from the start.
    EXPECT_EQ(EventSystem::pointer().delta, Vec2(0, 30));
    release();
    // Released over the same handler: the click comes even after a drag.
    EXPECT_EQ(withoutHover(log),
              (std::vector<std::string>{"Pad:down", "Pad:beginDrag", "Pad:drag", "Pad:drag",
                                        "Pad:up", "Pad:click", "Pad:endDrag"}));
    EXPECT_FALSE(EventSystem::pointer().dragging);
  }
}

TEST_F(EventSystemTest, ReleaseGoesToThePressedHandlerWhereverThePointerIs) {
  box(canvas(), "A", {-150, 0}, {200, 200})->addComponent<Recorder>(&log);
  box(canvas(), "B", {150, 0}, {200, 200})->addComponent<Recorder>(&log);
  press(at(-150, 0));
  moveTo(at(150, 0));
  moveTo(at(150, 500));  // off every element
  release();
  // Drag, up and endDrag stay with A, where the press began, while enter and exit follow the
  // pointer over B. There is no click, because the release is not over A.
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:beginDrag",
                                           "A:drag", "B:exit", "A:drag", "A:up", "A:endDrag"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameClickHandler) {
  // Card has no graphic, so hits land on Left or Right and climb to it. Pressing at x -200 is on
  // Left and releasing at x -100 is on Right: the elements differ but the click handler is the
  // same, so the click counts.
  Node* card = box(canvas(), "Card", {-150, 0}, {200, 200}, false);
  card->addComponent<ClickOnly>(&log);
  box(card, "Left", {-50, 0}, {100, 200});
  box(card, "Right", {50, 0}, {100, 200});
  box(canvas(), "Other", {150, 0}, {200, 200})->addComponent<ClickOnly>(&log);
  box(canvas(), "Plain", {0, 300}, {200, 200});

  struct Case {
    Vec2 releaseAt;
    std::vector<std::string> clicks;
  } cases[] = {
      {at(-100, 0), {"Card:click"}},  // another child of the pressed handler
      {at(150, 0), {}},               // another handler
      {at(0, 300), {}},               // an element without a click handler
      {at(0, 600), {}},               // nothing at all
  };
  for (const Case& k : cases) {
    log.clear();
    press(at(-200, 0));
    moveTo(k.releaseAt);
    release();
    EXPECT_EQ(log, k.clicks) << k.releaseAt.x << "," << k.releaseAt.y;
  }
}

// Takes presses and clicks but no drags, so a drag that starts on it climbs to an ancestor. The
// log is borrowed and must outlive the component.
class Tappable : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  explicit Tappable(std::vector<std::string>* log) : log_(log) {}
  void onPointerDown(PointerEventData&) override { log_->push_back("item:down"); }
  void onPointerUp(PointerEventData&) override { log_->push_back("item:up"); }
  void onPointerClick(PointerEventData&) override { log_->push_back("item:click"); }

 private:
  std::vector<std::string>* log_;
};

TEST_F(EventSystemTest, DragTakenByAnAncestorEndsThePressWithoutAClick) {
  Node* list = box(canvas(), "List", {0, 0}, {600, 600});
  list->addComponent<DragOnly>(&log);
  box(list, "Item", {0, 0}, {200, 200})->addComponent<Tappable>(&log);
  press(at(0, 0));
  moveTo(at(0, 40));
  // Back over the item before the release, so a missing click can only come from the drag.
  moveTo(at(0, 0));
  release();
  // The item's up comes as soon as the list has begun its drag, not at the release. When one
  // handler takes both press and drag, as Pad does above, the click still arrives.
  EXPECT_EQ(log, (std::vector<std::string>{"item:down", "List:beginDrag", "item:up", "List:drag",
                                           "List:drag"}));
}

TEST_F(EventSystemTest, HandlersThatGoAwayDuringAPressGetNothingMore) {
  Node* a = box(canvas(), "A", {0, 0}, {200, 200});
  a->addComponent<Recorder>(&log);
  press(at(0, 0));
  // The press has already been given to A at this point. Neither up nor exit follows, so a
  // component can't count on an up to undo what it did on down.
  a->setActive(false);
  moveTo(at(0, 50));
  release();
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));

  // A destroyed node is no trouble either.
  log.clear();
  Node* b = box(canvas(), "B", {0, 0}, {200, 200});
  b->addComponent<Recorder>(&log);
  press(at(0, 0));
  Node::destroy(b);
  frames(1);
  moveTo(at(0, 50));
  release();
  EXPECT_EQ(log, (std::vector<std::string>{"B:enter", "B:down"}));
}

class Thrower : public Component, public IPointerClickHandler {
 public:
  void onPointerClick(PointerEventData&) override { throw std::runtime_error("click went wrong"); }
};

// Counts frames, to show that the loop keeps running after a handler has thrown.
class UpdateCounter : public Component {
 public:
  void update() override { ++updates; }
  int updates = 0;
};

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> exceptions;
  int sub = Log::subscribe([&](const std::string& text, const std::string& stack, LogKind kind) {
    // Text and stack are joined so that the checks below can search both at once.
    if (kind == LogKind::Exception) exceptions.push_back(text + " | " + stack);
  });
  Node* n = box(canvas(), "Bad", {0, 0}, {200, 200});
  n->addComponent<Thrower>();
  n->addComponent<Recorder>(&log);  // a second handler on the same node still runs
  auto* counter = canvas()->addComponent<UpdateCounter>();

  tap(at(0, 0));
  tap(at(0, 0));
  // The subscriber writes to a local vector, so it has to go before the ASSERT, which may leave
  // the test early.
  Log::unsubscribe(sub);

  // Must stop the test on failure, since the next lines read exceptions[0].
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_NE(exceptions[0].find("click went wrong"), std::string::npos);
  EXPECT_NE(exceptions[0].find("onPointerClick"), std::string::npos) << exceptions[0];
  EXPECT_EQ(std::count(log.begin(), log.end(), "Bad:click"), 2);
  // Two taps run two frames each, and none of the four may be lost to the exception.
  EXPECT_EQ(counter->updates, 4);
}

// Keeps the click count that each click carries, in order of arrival.
class ClickCountProbe : public Component, public IPointerClickHandler {
 public:
  void onPointerClick(PointerEventData& d) override { counts.push_back(d.clickCount); }
  std::vector<int> counts;
};

TEST_F(EventSystemTest, QuickRepeatedPressesCountUp) {
  auto* probe = box(canvas(), "N", {0, 0}, {200, 200})->addComponent<ClickCountProbe>();
  tap(at(0, 0));
  tap(at(0, 0));
  // The gap is what resets the count: the first two taps give 1 and 2, and the one after the pause
  // gives 1 again.
  frames(30);  // half a second later the count starts over
  tap(at(0, 0));
  EXPECT_EQ(probe->counts, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace vmtest
