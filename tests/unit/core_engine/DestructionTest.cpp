// Destruction is deferred to the end of the frame; references read null afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineFixture.h"
#include "unit/core_engine/Probe.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"

using namespace vm;

namespace vmtest {
namespace {

// Destroys `victim` from its own update, then checks what is still there in later hooks.
class Destroyer : public Component {
 public:
  Node* victim = nullptr;
  bool destroyAtUpdate = false;
  bool victimPresentInLateUpdate = false;
  Ref<Node> seen;
  void update() override {
    if (!destroyAtUpdate) return;
    // Cleared first, so the destruction is requested in one update only.
    destroyAtUpdate = false;
    seen = victim;
    Node::destroy(victim);
  }
  void lateUpdate() override {
    // The raw pointer may be read here because lateUpdate runs in the same frame as the destroying
    // update, before the node is really removed. It is set to null below so that a later frame
    // does not touch a node that is gone.
    if (!victim) return;
    const auto& kids = Engine::instance().canvas()->children();
    victimPresentInLateUpdate =
        seen && victim->alive() &&
        std::any_of(kids.begin(), kids.end(), [&](auto& k) { return k.get() == victim; });
    victim = nullptr;
  }
};

// Destroys another node from its onDestroy.
class ChainDestroyer : public Component {
 public:
  Node* next = nullptr;
  void onDestroy() override { Node::destroy(next); }
};

class Destruction : public EngineFixture {
 protected:
  void SetUp() override {
    startEngine();
    // The journal is shared by all probes of the process, so entries of an earlier test would
    // otherwise show up in this one.
    Probe::journal().clear();
  }
  Node* add(const std::string& name, Node* parent = nullptr) {
    auto n = Node::create(name, true);
    n->setParent(parent ? parent : Engine::instance().canvas());
    return n.get();
  }
};

TEST_F(Destruction, NodeStaysForTheFrameAndIsGoneAfter) {
  // The host is a sibling of the victim, not a child, so its lateUpdate still runs and its
  // component can be read after the frame. The child under the victim shows that a whole subtree
  // goes with its root.
  Node* host = add("Host");
  Node* victim = add("Victim");
  Node* child = add("Child", victim);
  auto* probe = Probe::add(child, "child");
  auto* d = host->addComponent<Destroyer>();
  d->victim = victim;
  d->destroyAtUpdate = true;
  // After the frame the raw pointers to victim, child and probe may dangle, so only these
  // references are checked.
  Ref<Node> victimRef(victim), childRef(child);
  Ref<Probe> probeRef(probe);
  frames(1);
  EXPECT_TRUE(d->victimPresentInLateUpdate);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(Engine::instance().canvas()->find("Victim"), nullptr);
  EXPECT_EQ(Engine::instance().canvas()->childCount(), 1);
  auto hooks = Probe::of("child");
  // Guards the index size() - 2 below, which would wrap around with fewer than two entries.
  ASSERT_GE(hooks.size(), 2u);
  EXPECT_EQ(hooks[hooks.size() - 2], "onDisable");
  EXPECT_EQ(hooks.back(), "onDestroy");
}

TEST_F(Destruction, DestroyingTwiceIsHarmless) {
  Node* victim = add("Victim");
  Probe::add(victim, "v");
  Node::destroy(victim);
  Node::destroy(victim);
  // A second frame gives a doubly queued node the chance to be destroyed again, which would show
  // as a second onDestroy.
  frames(2);
  auto hooks = Probe::of("v");
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "onDestroy"), 1);
}

TEST_F(Destruction, DestructionQueuedByOnDestroyHappensInTheSameFrame) {
  Node* first = add("First");
  Node* second = add("Second");
  first->addComponent<ChainDestroyer>()->next = second;
  Ref<Node> secondRef(second);
  // Only the first node is queued here. Its onDestroy queues the second while the end-of-frame
  // destruction is already under way, so the single frame below passes only if that work continues
  // until newly queued nodes are handled too.
  Node::destroy(first);
  frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Engine::instance().canvas()->childCount(), 0);
}

TEST_F(Destruction, QueuedNodeNoLongerUpdates) {
  Node* victim = add("Victim");
  auto* probe = victim->addComponent<Probe>();
  std::shared_ptr<Object> keep = victim->shared_from_this();  // to read the probe afterwards
  // Lets the probe update normally once, so the later comparison starts from a node that was
  // really running.
  frames(1);
  int before = probe->updates;
  Node::destroy(victim);
  // Being queued and being dead are separate states: the node counts as alive until the end of the
  // frame, yet it is already left out of updates.
  EXPECT_TRUE(victim->alive());
  EXPECT_TRUE(victim->destroyQueued());
  frames(1);
  EXPECT_EQ(probe->updates, before);
}

}  // namespace
}  // namespace vmtest
