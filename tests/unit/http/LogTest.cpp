/*
 * Subscribers of the log and listeners for unhandled errors are driven here from one thread, from
 * several at once and from inside a notification. The callbacks write to locals by reference, so a
 * test that subscribes in this process drops its ids before those locals go. Flags and atomics put
 * the threads in a known order, so the counts can be checked exactly. The last test needs a child
 * process, because its exception ends the process that throws it.
 */
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "unit/http/HttpTestSupport.h"
#include "velmora/Log.h"

namespace {

struct CustomError : std::logic_error {
  using std::logic_error::logic_error;
};

TEST(LogTest, DescribeNamesTheExceptionTypeAndMessage) {
  EXPECT_EQ(vm::Log::describe(std::make_exception_ptr(std::runtime_error("boom"))),
            "std::runtime_error: boom");
  EXPECT_EQ(vm::Log::describe(std::make_exception_ptr(CustomError("bad state"))),
            "(anonymous namespace)::CustomError: bad state");
  // An int has no message, so the type name stands alone. A null exception_ptr holds nothing to
  // rethrow and gets a fixed text.
  EXPECT_EQ(vm::Log::describe(std::make_exception_ptr(42)), "int");
  EXPECT_EQ(vm::Log::describe(nullptr), "no exception");
}

TEST(LogTest, StackTraceListsTheCallersFrames) {
  std::string stack = vm::Log::stackTrace();
  EXPECT_GE(std::count(stack.begin(), stack.end(), '\n'), 3) << stack;
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(stack.rfind("  at ", 0), 0u) << stack;
}

TEST(LogTest, GuardedExceptionIsAnExceptionEntryWithItsContextNotAnUnhandledError) {
  httptest::LogCapture log;
  int unhandled = 0;
  int id = vm::Log::subscribeUnhandled(
      [&](const std::string&, const std::string&, vm::LogKind) { ++unhandled; });
  // guarded swallows the exception and returns false. The message becomes the entry's text,
  // without the type name that describe adds, and the context string takes the place of the stack.
  bool ok =
      vm::guarded("Player.update on /Scene/Player", [] { throw std::runtime_error("broken"); });
  vm::Log::unsubscribe(id);
  EXPECT_FALSE(ok);
  EXPECT_EQ(unhandled, 0);
  auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].kind, vm::LogKind::Exception);
  EXPECT_EQ(entries[0].text, "broken");
  EXPECT_EQ(entries[0].stack, "Player.update on /Scene/Player");
}

TEST(LogTest, SubscribersHearEveryThreadAndUnsubscribeIsFinal) {
  std::atomic<int> heard{0};
  int steady =
      vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind kind) {
        if (kind == vm::LogKind::Error && text.rfind("worker ", 0) == 0) ++heard;
      });
  constexpr int kThreads = 4, kLines = 250;
  // Holds the workers back until all four exist, so their lines overlap the subscribing and
  // unsubscribing below.
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kLines; ++i)
        vm::Log::error("worker " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  // Meanwhile others come and go; none of them may disturb the steady one.
  go = true;
  for (int i = 0; i < 200; ++i) {
    int id = vm::Log::subscribe([](const std::string&, const std::string&, vm::LogKind) {});
    vm::Log::unsubscribe(id);
  }
  for (auto& w : workers) w.join();
  vm::Log::unsubscribe(steady);
  EXPECT_EQ(heard.load(), kThreads * kLines);

  // After unsubscribe returns, nothing more arrives, not even from the same notification.
  int lateCalls = 0;
  int second = 0;
  // The callback holds second by reference because that id is assigned only afterwards. On "one"
  // it removes the other subscriber while that entry is still being delivered.
  int first = vm::Log::subscribe(
      [&](const std::string&, const std::string&, vm::LogKind) { vm::Log::unsubscribe(second); });
  second =
      vm::Log::subscribe([&](const std::string&, const std::string&, vm::LogKind) { ++lateCalls; });
  vm::Log::log("one");
  vm::Log::log("two");
  vm::Log::unsubscribe(first);
  EXPECT_EQ(lateCalls, 0);
}

TEST(LogTest, SubscriberThatLogsDoesNotRecurseWithoutEnd) {
  int calls = 0;
  int id = vm::Log::subscribe([&](const std::string&, const std::string&, vm::LogKind) {
    ++calls;
    vm::Log::error("echo");
  });
  vm::Log::error("start");
  vm::Log::unsubscribe(id);
  // Nested entries are delivered to a limited depth; the bounds leave the exact depth open.
  EXPECT_GT(calls, 1);
  EXPECT_LT(calls, 10);
}

// The crash report may come while another thread is stuck inside the log: it waits a second,
// then gives up instead of hanging the dying process.
TEST(LogTest, AnUnhandledReportDoesNotHangOnAStuckLogHolder) {
  std::atomic<bool> inside{false}, release{false};
  std::atomic<int> reported{0};
  int holder = vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind) {
    if (text != "hold") return;
    inside = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  int crash = vm::Log::subscribeUnhandled(
      [&](const std::string&, const std::string&, vm::LogKind) { ++reported; });
  std::thread stuck([] { vm::Log::error("hold"); });
  while (!inside) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto start = std::chrono::steady_clock::now();
  vm::Log::reportUnhandled("dying", "");
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_LT(waited, std::chrono::seconds(3));
  // The report that gave up is dropped, not queued: after the release the count is exactly 1, from
  // the second report alone.
  EXPECT_EQ(reported.load(), 0);
  release = true;
  stuck.join();
  vm::Log::reportUnhandled("dying", "");
  EXPECT_EQ(reported.load(), 1) << "with the log free the report reaches its listeners";
  vm::Log::unsubscribe(holder);
  vm::Log::unsubscribe(crash);
}

// The terminate handler runs in a child process: it must report and then abort.
TEST(LogDeathTest, UncaughtExceptionIsReportedWithTypeMessageAndStackThenAborts) {
  // The threadsafe style starts the test binary anew for the child instead of carrying on in a
  // bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto crash = [] {
    vm::Log::subscribeUnhandled(
        [](const std::string& text, const std::string& stack, vm::LogKind kind) {
          std::fprintf(stderr, "subscriber heard <%s> kind=%s stack=%s\n", text.c_str(),
                       vm::Log::kindName(kind), stack.empty() ? "empty" : "present");
        });
    // Thrown on its own thread, the exception meets no handler and reaches std::terminate. Thrown
    // directly in the statement, it would be caught by the death test.
    std::thread([] { throw std::runtime_error("escaped the thread"); }).join();
  };
  EXPECT_DEATH(
      crash(),
      "subscriber heard <std::runtime_error: escaped the thread> kind=Exception stack=present");
}

}  // namespace
