// Hook order of components, from a template copy entering the scene to its destruction.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineFixture.h"
#include "unit/core_engine/Probe.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Template.h"

using namespace vm;

namespace vmtest {
namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public EngineFixture {
 protected:
  void SetUp() override {
    startEngine();
    Probe::journal().clear();
  }

  // Root "a", child "b" (two probes "b" and "c"), grandchild "d"; an inactive child "e".
  std::shared_ptr<Node> copy() {
    // The tags are part of the template and are set before any hook runs, so even awake is
    // journalled under its tag. Probe::add sets the tag too late for that.
    return Templates::instantiateText(R"({
      "name": "Root", "components": [{"type": "CoreProbe", "tag": "a"}],
      "children": [
        {"name": "B", "components": [{"type": "CoreProbe", "tag": "b"}, {"type": "CoreProbe", "tag": "c"}],
         "children": [{"name": "D", "components": [{"type": "CoreProbe", "tag": "d"}]}]},
        {"name": "E", "active": false, "components": [{"type": "CoreProbe", "tag": "e"}]}
      ]})",
                                      "test/lifecycle");
  }

  // Position of the first matching entry, or the journal's size if there is none. An entry that is
  // missing therefore compares as later than all that exist.
  static size_t indexOf(const std::string& entry) {
    auto& j = Probe::journal();
    return static_cast<size_t>(std::find(j.begin(), j.end(), entry) - j.begin());
  }
};

TEST_F(Lifecycle, DetachedCopyRunsNoHooks) {
  auto root = copy();
  ASSERT_TRUE(root);
  EXPECT_TRUE(Probe::journal().empty());
}

TEST_F(Lifecycle, EveryAwakeOfACopyComesBeforeAnyOnEnable) {
  auto root = copy();
  // Entering the scene runs these hooks at once, without a frame. The whole tree is walked for
  // awake, parents before children and components in their listed order, and only then for
  // onEnable. A component may thus rely in onEnable on every active sibling having woken. The
  // inactive "e" is left out of both.
  root->setParent(Engine::instance().canvas());
  EXPECT_EQ(Probe::journal(), (Journal{"a:awake", "b:awake", "c:awake", "d:awake", "a:onEnable",
                                       "b:onEnable", "c:onEnable", "d:onEnable"}));
}

TEST_F(Lifecycle, FullOrderThroughFramesDeactivationAndDestruction) {
  auto root = copy();
  root->setParent(Engine::instance().canvas());
  frames(2);
  Node* b = root->find("B");
  // Switching off and on between frames runs onDisable and onEnable inside the calls, and does not
  // bring a second start.
  b->setActive(false);
  b->setActive(true);
  Node::destroy(root.get());
  frames(1);
  // Entering the scene gives awake and onEnable, the first frame start, update and lateUpdate, the
  // second update and lateUpdate, and the toggle onDisable and onEnable. In the last frame the
  // node is already queued, so no update comes before the final onDisable and onDestroy.
  EXPECT_EQ(Probe::of("b"),
            (Journal{"awake", "onEnable", "start", "update", "lateUpdate", "update", "lateUpdate",
                     "onDisable", "onEnable", "onDisable", "onDestroy"}));
  // The inactive child never woke, so it is not told about its destruction either.
  EXPECT_TRUE(Probe::of("e").empty());
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAndLateUpdateAfterAllUpdates) {
  auto root = copy();
  root->setParent(Engine::instance().canvas());
  Probe::journal().clear();
  frames(1);
  for (const char* tag : {"a", "b", "c", "d"}) {
    std::string t(tag);
    EXPECT_LT(indexOf(t + ":start"), indexOf(t + ":update")) << t;
    // Compares each component with each other one, so a single update after some other component's
    // lateUpdate fails the test.
    for (const char* other : {"a", "b", "c", "d"})
      EXPECT_LT(indexOf(std::string(other) + ":update"), indexOf(t + ":lateUpdate"))
          << other << " / " << t;
  }
  // Together with the frame above this makes four, hence four updates but still one start.
  frames(3);
  for (const char* tag : {"a", "b", "c", "d"}) {
    auto hooks = Probe::of(tag);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "start"), 1) << tag;
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "update"), 4) << tag;
  }
}

TEST_F(Lifecycle, InactiveNodeWakesWhenFirstActivated) {
  auto root = copy();
  root->setParent(Engine::instance().canvas());
  // A frame passes while E is inactive, which shows that its first activation, not its entry into
  // the scene, is what wakes it.
  frames(1);
  Node* e = root->find("E");
  e->setActive(true);
  // Activation wakes and enables the component inside the call, but start waits for the next
  // frame.
  EXPECT_EQ(Probe::of("e"), (Journal{"awake", "onEnable"}));
  frames(1);
  EXPECT_EQ(Probe::of("e"), (Journal{"awake", "onEnable", "start", "update", "lateUpdate"}));
  e->setActive(false);
  e->setActive(true);
  auto hooks = Probe::of("e");
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "awake"), 1);
}

TEST_F(Lifecycle, ComponentAddedToALiveNodeWakesAtOnce) {
  auto n = Node::create("Live", true);
  n->setParent(Engine::instance().canvas());
  auto* p = n->addComponent<Probe>();
  // The hooks ran inside addComponent, before any tag could be set.
  EXPECT_EQ(Probe::of(""), (Journal{"awake", "onEnable"}));
  // Disabling takes effect inside the call, so onDisable is in the journal before a frame has run.
  // start and update wait until the component is enabled again, which is why the count goes from 0
  // to 1.
  p->setEnabled(false);
  EXPECT_EQ(Probe::of("").back(), "onDisable");
  frames(1);
  EXPECT_EQ(p->updates, 0);  // disabled components do not update
  p->setEnabled(true);
  frames(1);
  EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, DetachingFromTheSceneDisablesWithoutDestroying) {
  auto root = copy();
  root->setParent(Engine::instance().canvas());
  Probe::journal().clear();
  // The local shared_ptr keeps the detached tree alive, so it can be attached again. Leaving the
  // scene only disables, and coming back only enables: there is no onDestroy and no second awake.
  root->setParent(nullptr);
  EXPECT_EQ(Probe::of("a"), (Journal{"onDisable"}));
  root->setParent(Engine::instance().canvas());
  EXPECT_EQ(Probe::of("a"), (Journal{"onDisable", "onEnable"}));
}

}  // namespace
}  // namespace vmtest
