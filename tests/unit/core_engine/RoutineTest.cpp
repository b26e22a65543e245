// Delayed calls, named invokes and per-frame routines end with their owner.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineFixture.h"
#include "unit/core_engine/Probe.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Time.h"

using namespace vm;

namespace vmtest {
namespace {

class Routines : public EngineFixture {
 protected:
  void SetUp() override {
    startEngine();
    Probe::journal().clear();
    owner = Node::create("Owner", true);
    owner->setParent(Engine::instance().canvas());
    probe = Probe::add(owner.get(), "p");
  }
  // Counts journal entries, so it also works once the owner has been destroyed.
  int pings() const {
    auto hooks = Probe::of("p");
    return static_cast<int>(std::count(hooks.begin(), hooks.end(), "ping"));
  }
  std::shared_ptr<Node> owner;  // kept so the probe can be read after destruction
  Probe* probe = nullptr;
};

TEST_F(Routines, DelayCallAndInvokeRunOnTimeWhenLeftAlone) {
  int called = 0, calledAtFrame = 0;
  int start = Time::frameCount();
  // Frame 30 for a delay of 0.5 s means that the fixture advances 1/60 s per frame; the 60 frames
  // below make one second.
  probe->delayCall(0.5f, [&] {
    ++called;
    calledAtFrame = Time::frameCount() - start;
  });
  probe->invoke("ping", 0.25f);
  frames(60);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(calledAtFrame, 30);
  EXPECT_EQ(pings(), 1);
}

TEST_F(Routines, InvokeRepeatingRunsUntilCancelled) {
  probe->invokeRepeating("ping", 0.1f, 0.2f);
  EXPECT_TRUE(probe->isInvoking("ping"));
  // The next call would come at 0.7 s, which is frame 42, so stopping at 33 leaves a clear margin
  // on both sides.
  frames(33);  // 0.55 s: at 0.1, 0.3 and 0.5
  EXPECT_EQ(pings(), 3);
  probe->cancelInvoke("ping");
  EXPECT_FALSE(probe->isInvoking("ping"));
  // Another second would hold several more calls if the cancelled repetition were still running.
  frames(60);
  EXPECT_EQ(pings(), 3);
}

struct CancelCase {
  const char* name;
  // A plain function pointer, so the lambdas in the case list cannot capture anything and get the
  // owner as an argument.
  void (*end)(Node* owner);
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class RoutineCancellation : public Routines, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(RoutineCancellation, NothingRunsOnceTheOwnerIsGone) {
  int delayed = 0, steps = 0;
  // Both forms of delayCall are set up, with and without the extra true, because neither may
  // outlive the owner.
  probe->delayCall(0.5f, [&] { ++delayed; });
  probe->delayCall(
      0.5f, [&] { ++delayed; }, true);
  probe->invoke("ping", 0.5f);
  probe->invokeRepeating("ping", 0.5f, 0.1f);
  probe->startRoutine([&](float) {
    ++steps;
    return false;
  });
  // 15 frames are 0.25 s: the routine has run, but none of the calls due at 0.5 s has. Whatever is
  // counted for those later must have come after the owner ended.
  frames(15);
  int stepsBefore = steps;
  EXPECT_GT(stepsBefore, 0);
  GetParam().end(owner.get());
  // One second carries the clock well past 0.5 s, when the pending calls would have been due.
  frames(60);
  // The fixture still holds the owner, so its state can be read even after destruction. A
  // destroyed owner is left alone.
  if (owner->alive()) owner->setActive(true);  // coming back does not revive them
  frames(60);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(pings(), 0);
  // The routine ran in the first 15 frames and must not have taken one more step since.
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_FALSE(probe->isInvoking("ping"));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, RoutineCancellation,
    ::testing::Values(CancelCase{"Destroyed", [](Node* n) { Node::destroy(n); }},
                      CancelCase{"Deactivated", [](Node* n) { n->setActive(false); }},
                      CancelCase{"ParentDeactivated",
                                 [](Node* n) { n->parent()->setActive(false); }},
                      CancelCase{"Detached", [](Node* n) { n->setParent(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The routine queues its own node for destruction while it is running. It must be able to finish
// that step, and must then not be called in the remaining four frames.
TEST_F(Routines, RoutineMayDestroyItsOwnNode) {
  int runs = 0;
  probe->startRoutine([&](float) {
    ++runs;
    Node::destroy(owner.get());
    return false;
  });
  frames(5);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(owner->alive());
}

}  // namespace
}  // namespace vmtest
