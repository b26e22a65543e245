// A throwing hook or handler is logged as an exception; the frame and everyone else go on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/EngineFixture.h"
#include "unit/core_engine/LogCapture.h"
#include "unit/core_engine/Probe.h"
#include "velmora/Engine.h"
#include "velmora/Event.h"
#include "velmora/Node.h"
#include "velmora/Template.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

using namespace vm;

namespace vmtest {
namespace {

class Guards : public EngineFixture {
 protected:
  void SetUp() override {
    startEngine();
    Probe::journal().clear();
  }
  // The copy is inert until setParent puts it into the live scene, so awake and onEnable, and
  // whatever they throw, happen inside this call. The returned pointer relies on the canvas
  // holding the node.
  Node* live(const std::string& json) {
    auto copy = Templates::instantiateText(json, "test/guards");
    copy->setParent(Engine::instance().canvas());
    return copy.get();
  }
};

TEST_F(Guards, ThrowingHooksAreLoggedAndTheOthersRun) {
  struct Case {
    const char* hook;
    int framesToRun;
  };
  // awake and onEnable already run when the copy enters the scene and need no frame; start needs
  // the first one. Three frames for update and lateUpdate show that a hook that threw is called
  // again in the next frame.
  for (Case c : {Case{"awake", 0}, Case{"onEnable", 0}, Case{"start", 1}, Case{"update", 3},
                 Case{"lateUpdate", 3}}) {
    SCOPED_TRACE(c.hook);
    Probe::journal().clear();
    // Has to exist before the copy goes live, since the awake and onEnable cases throw during that
    // step.
    LogCapture log;
    Node* root = live(std::string(R"({"name": "G", "components": [
        {"type": "CoreProbe", "tag": "bad", "throwIn": ")") +
                      c.hook + R"("},
        {"type": "CoreProbe", "tag": "good"}]})");
    frames(c.framesToRun);
    const LogCapture::Entry* e =
        log.find(LogKind::Exception, std::string("bad fails in ") + c.hook);
    ASSERT_NE(e, nullptr);
    // The stack text names the registered type with the hook, such as CoreProbe.update, and the
    // scene path of the node, so a log entry can be traced to its component.
    EXPECT_NE(e->stack.find(std::string("CoreProbe.") + c.hook), std::string::npos) << e->stack;
    EXPECT_NE(e->stack.find("/Scene/Canvas/G"), std::string::npos) << e->stack;
    auto good = Probe::of("good");
    // The good probe sits on the same node behind the bad one. It must have run the hook once for
    // awake, onEnable and start, and three times for update and lateUpdate.
    EXPECT_EQ(std::count(good.begin(), good.end(), c.hook), c.framesToRun > 1 ? c.framesToRun : 1);
    // The thrower itself still gets its later hooks.
    auto bad = Probe::of("bad");
    EXPECT_EQ(std::count(bad.begin(), bad.end(), "onEnable"), 1);
    // Destruction is deferred, so it takes a frame to remove the node before the next case adds
    // another of the same name.
    Node::destroy(root);
    frames(1);
  }
}

TEST_F(Guards, ThrowingUpdateEveryFrameDoesNotStopTheFrameLoop) {
  LogCapture log;
  live(
      R"({"name": "G", "components": [{"type": "CoreProbe", "tag": "bad", "throwIn": "update"}]})");
  Node* other = live(R"({"name": "H", "components": [{"type": "CoreProbe", "tag": "good"}]})");
  int before = Time::frameCount();
  frames(10);
  EXPECT_EQ(Time::frameCount() - before, 10);
  // One exception for each of the ten frames: the failing component is neither switched off nor
  // reported only once.
  EXPECT_EQ(log.count(LogKind::Exception), 10);
  EXPECT_EQ(other->getComponent<Probe>()->updates, 10);
}

TEST_F(Guards, ThrowingListenerOrBoundMethodEndsOnlyItself) {
  LogCapture log;
  Node* root = live(
      R"({"name": "G", "components": [{"type": "CoreProbe", "tag": "target", "throwIn": "ping"}]})");
  auto* target = root->getComponent<Probe>();
  Event e;
  // The method is looked up by its registered name, the way a binding from a template would name
  // it, and is called on the probe that throws in ping.
  e.bindings.push_back({Ref<Component>(target), target->typeInfo()->method("ping"), false, {}});
  int calls = 0;
  e.addListener([](const Args&) { throw std::runtime_error("listener broke"); });
  e.addListener([&](const Args&) { ++calls; });
  e.invoke();
  // Only the second listener counts, so 1 means that invoke got past both the throwing method and
  // the throwing listener.
  EXPECT_EQ(calls, 1);
  EXPECT_NE(log.find(LogKind::Exception, "target fails in ping"), nullptr);
  const LogCapture::Entry* broke = log.find(LogKind::Exception, "listener broke");
  ASSERT_NE(broke, nullptr);
  // A plain listener has no component or node to name, so its stack is this fixed text.
  EXPECT_EQ(broke->stack, "event listener");
}

}  // namespace
}  // namespace vmtest
