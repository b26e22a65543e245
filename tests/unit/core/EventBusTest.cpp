/*
 * Pins down how EventBus matches, calls and removes listeners. Listeners are compared by owner
 * plus handler or name, so one built afresh can remove one registered earlier. post runs on the
 * calling thread and works on the live list, so listeners that are added or removed by a handler
 * affect the post in progress. Most tests let handlers append to a log and compare its order.
 * CoreTest resets the bus around each test, so names such as "evt" can be reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/AppEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Component.h"
#include "velmora/Node.h"

namespace {

using coretest::CoreTest;

/// Records which of its handlers ran, in order.
struct Recorder {
  // Not owned: it points at the fixture's log, which outlives the recorders declared inside a
  // test.
  std::vector<std::string>* log;
  std::string name;
  void onEvent(const EventMsg&) { log->push_back(name); }
  void onOther(const EventMsg&) { log->push_back(name + ".other"); }
  // Takes no message, to show that a Listener accepts handlers with and without the parameter.
  void onPlain() { log->push_back(name + ".plain"); }
};

/// A subclass whose listeners use a handler declared in its base.
struct DerivedRecorder : Recorder {
  int extra = 0;
};

// Free functions have no owner to carry a log, so a test must set this before a post reaches them.
std::vector<std::string>* gFreeLog = nullptr;
void freeHandler(const EventMsg&) { gFreeLog->push_back("free"); }
void otherFreeHandler(const EventMsg&) { gFreeLog->push_back("otherFree"); }

class EventBusTest : public CoreTest {
 protected:
  // Bound while the fixture is constructed, before SetUp calls EventBus::ResetForTests, so it
  // relies on the reset keeping the same object.
  EventBus& bus = EventBus::Instance();
  std::vector<std::string> log;
  void post(const char* name = "evt") { bus.post(BaseEvent(name)); }
};

TEST_F(EventBusTest, ListenersRunInRegistrationOrderAndDuplicatesRunTwice) {
  Recorder a{&log, "a"}, b{&log, "b"};
  bus.addListener("evt", {&a, &Recorder::onEvent});
  bus.addListener("evt", {&b, &Recorder::onEvent});
  bus.addListener("evt", {&a, &Recorder::onEvent});
  post();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

  // One removal takes the first equal entry and leaves the other copy.
  log.clear();
  bus.removeListener("evt", {&a, &Recorder::onEvent});
  post();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(EventBusTest, NamesAreExactAndCaseSensitive) {
  Recorder a{&log, "a"};
  bus.addListener(GameEvent::Gold_update, {&a, &Recorder::onEvent});
  // A different case, a trailing space and a name without listeners must all pass without a call
  // or an error.
  post("Gold_update");
  post("gold_update ");
  post("never_registered");
  EXPECT_TRUE(log.empty());
  post(GameEvent::Gold_update);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(EventBusTest, ListenerIdentityFollowsOwnerAndHandler) {
  Recorder a{&log, "a"}, b{&log, "b"};
  using L = EventBus::Listener;
  // Built anew for the same owner and handler: equal.
  EXPECT_TRUE(L(&a, &Recorder::onEvent) == L(&a, &Recorder::onEvent));
  EXPECT_FALSE(L(&a, &Recorder::onEvent) == L(&b, &Recorder::onEvent));
  EXPECT_FALSE(L(&a, &Recorder::onEvent) == L(&a, &Recorder::onOther));
  EXPECT_FALSE(L(&a, &Recorder::onPlain) == L(&a, &Recorder::onEvent));
  DerivedRecorder derived{{&log, "d"}};
  Recorder* asBase = &derived;
  // The same object is given once as the derived type and once as its base, and must still count
  // as one owner.
  EXPECT_TRUE(L(&derived, &Recorder::onEvent) == L(asBase, &Recorder::onEvent));
  EXPECT_TRUE(L(&freeHandler) == L(&freeHandler));
  EXPECT_FALSE(L(&freeHandler) == L(&otherFreeHandler));
  // With an owner and a name, the callable takes no part in the comparison: these are two distinct
  // lambdas.
  EXPECT_TRUE(L(&a, "gold", [](const EventMsg&) {}) == L(&a, "gold", [](const EventMsg&) {}));
  EXPECT_FALSE(L(&a, "gold", [](const EventMsg&) {}) == L(&b, "gold", [](const EventMsg&) {}));
  // A nameless callable is equal only to its copies.
  L anon([](const EventMsg&) {});
  L copy = anon;
  EXPECT_TRUE(anon == copy);
  EXPECT_FALSE(anon == L([](const EventMsg&) {}));
}

TEST_F(EventBusTest, FreshlyBuiltListenersRemoveTheRegisteredOnes) {
  Recorder a{&log, "a"}, b{&log, "b"};
  gFreeLog = &log;
  bus.addListener("evt", {&a, &Recorder::onEvent});
  bus.addListener("evt", {&b, &Recorder::onEvent});
  bus.addListener("evt", {&freeHandler});
  bus.addListener("evt", {&a, "named", [this](const EventMsg&) { log.push_back("named"); }});
  EventBus::Listener anon([this](const EventMsg&) { log.push_back("anon"); });
  bus.addListener("evt", anon);

  bus.removeListener("evt", {&a, &Recorder::onEvent});
  bus.removeListener("evt", {&freeHandler});
  // The empty lambda is never called; owner and name alone select the entry to remove.
  bus.removeListener("evt", {&a, "named", [](const EventMsg&) {}});
  bus.removeListener("evt", EventBus::Listener([](const EventMsg&) {}));  // not the registered one
  post();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "anon"}));

  log.clear();
  // A nameless listener can be removed only with the kept object or a copy, which is why anon was
  // stored before it was registered.
  bus.removeListener("evt", anon);
  bus.removeListener("evt", {&b, &Recorder::onEvent});
  post();
  EXPECT_TRUE(log.empty());
  // The emptied list stays in the map and posting it does nothing.
  EXPECT_TRUE(bus.hasList("evt"));
  EXPECT_EQ(bus.listenerCount("evt"), 0u);
}

TEST_F(EventBusTest, RemovingDuringAPostShiftsTheLaterEntriesDown) {
  Recorder b{&log, "b"}, c{&log, "c"}, d{&log, "d"};
  EventBus::Listener self(&log, "self", [&](const EventMsg&) {
    log.push_back("a");
    // Equality looks at owner and name, so a null callable is enough to describe the entry to
    // remove.
    bus.removeListener("evt", {&log, "self", nullptr});
  });
  bus.addListener("evt", self);
  bus.addListener("evt", {&b, &Recorder::onEvent});
  bus.addListener("evt", {&c, &Recorder::onEvent});
  bus.addListener("evt", {&d, &Recorder::onEvent});
  // The list starts as a, b, c, d. While a runs at index 0 it removes itself, leaving b, c, d, and
  // the walk goes on at index 1, which is now c.
  post();
  // a removed itself and b shifted into the slot already walked past: b misses this post.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
  log.clear();
  post();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "d"}));

  // Removing an entry not yet reached means it is not called at all.
  log.clear();
  bus.addListener("evt2", {&log, "remover", [&](const EventMsg&) {
                             log.push_back("r");
                             // The remover stands before c, so d moves into the slot the walk
                             // visits next and is still called.
                             bus.removeListener("evt2", {&c, &Recorder::onEvent});
                           }});
  bus.addListener("evt2", {&c, &Recorder::onEvent});
  bus.addListener("evt2", {&d, &Recorder::onEvent});
  post("evt2");
  EXPECT_EQ(log, (std::vector<std::string>{"r", "d"}));
}

TEST_F(EventBusTest, ListenerAddedDuringAPostRunsInThatPost) {
  Recorder late{&log, "late"};
  bool added = false;
  bus.addListener("evt", {&log, "adder", [&](const EventMsg&) {
                            log.push_back("first");
                            // The flag limits the additions to the first call, so that a further
                            // post would not register late again.
                            if (!added) {
                              added = true;
                              // Enough additions to force the list to reallocate mid-post.
                              for (int i = 0; i < 64; ++i)
                                bus.addListener("other", {&late, &Recorder::onEvent});
                              // Appended behind the running listener, it is reached only if the
                              // walk checks the list's current length instead of one taken at the
                              // start.
                              bus.addListener("evt", {&late, &Recorder::onEvent});
                            }
                          }});
  post();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventBusTest, PayloadReachesEveryListenerAndAbsentStaysAbsent) {
  std::vector<EventMsg> seen;
  // The address of seen serves as owner, and the names "1" and "2" tell the two listeners apart.
  bus.addListener(AppEvent::AD_jl, {&seen, "1", [&](const EventMsg& m) { seen.push_back(m); }});
  bus.addListener(AppEvent::AD_jl, {&seen, "2", [&](const EventMsg& m) { seen.push_back(m); }});
  auto vo = std::make_shared<BaseEventVo>(std::string("goldget"));
  vo->valint = 2;
  bus.post(BaseEvent(AppEvent::AD_jl, vo));
  bus.post(BaseEvent(AppEvent::AD_jl));
  // Two posts to two listeners make four entries, the first pair with the payload and the second
  // without. The assertion guards the indexing below.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], vo);
  EXPECT_EQ(seen[1], vo);
  EXPECT_EQ(seen[1]->valstr, "goldget");
  EXPECT_EQ(seen[1]->valint, 2);
  EXPECT_EQ(seen[2], nullptr);
  EXPECT_EQ(seen[3], nullptr);
}

/// A scene object listening through a member handler.
class ListeningComponent : public vm::Component {
 public:
  // Points at a counter outside the component, so that it can still be read once the component is
  // freed.
  int* calls = nullptr;
  void onGold() { ++*calls; }
};

TEST_F(EventBusTest, ListenerOfADestroyedSceneObjectGoesQuiet) {
  int calls = 0;
  auto node = vm::Node::create("listener");
  auto* comp = node->addComponent<ListeningComponent>();
  comp->calls = &calls;
  bus.addListener("evt", {comp, &ListeningComponent::onGold});
  post();
  EXPECT_EQ(calls, 1);
  // No removeListener call is made, so the bus itself has to notice that the owner is gone. comp
  // dangles from here on.
  node.reset();  // frees the component
  post();
  EXPECT_EQ(calls, 1);
}

TEST_F(EventBusTest, PostFromAnotherThreadRunsListenersOnThatThread) {
  std::thread::id ranOn;
  bus.addListener(AppEvent::AD_close,
                  {&ranOn, "t", [&](const EventMsg&) { ranOn = std::this_thread::get_id(); }});
  std::thread::id poster;
  std::thread t([&] {
    poster = std::this_thread::get_id();
    EventBus::Instance().post(
        BaseEvent(AppEvent::AD_close, std::make_shared<BaseEventVo>("close")));
  });
  // Joining first makes it certain that both ids are written before they are compared, with no
  // data race.
  t.join();
  EXPECT_EQ(ranOn, poster);
}

}  // namespace
