// Steady-state advancing allocates nothing, and ended tweens give their storage back.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/src/tween/TweenStore.h"
#include "unit/tween/TweenFixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
// Only the test's own thread counts: the engine's loader and worker threads allocate as they
// please meanwhile.
thread_local bool tCounted = false;
}  // namespace

// Counting replacements of the global allocator for this test binary; they only count while a
// test asks them to.
void* operator new(std::size_t size) {
  if (tCounted && gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// The nothrow forms must come from the same allocator, or the sanitizers see mismatched pairs.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (tCounted && gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace vm;

namespace vmtest {
namespace {

using TweenStorage = TweenFixture;

TEST_F(TweenStorage, AdvancingRunningTweensAllocatesNothing) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 100; ++i) nodes.push_back(addRect(std::to_string(i)));
  float sink = 0;
  for (int i = 0; i < 1000; ++i) {
    Node* n = nodes[static_cast<size_t>(i % 100)];
    switch (i % 4) {
      case 0:
        Tweens::moveAnchoredX(n, 100, 1).loops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tweens::scale(n, 2.0f, 0.7f).loops(-1);
        break;
      case 2:
        Tweens::rotate(n, 360, 2).ease(Ease::Linear).loops(-1);
        break;
      default:
        Tweens::value(0, 1, 0.5f, [&sink](float v) { sink += v; }).loops(-1, LoopType::Yoyo);
        break;
    }
  }
  TweenStore& store = TweenStore::instance();
  for (int i = 0; i < 5; ++i) store.advance(1 / 60.0f, 1 / 60.0f);
  gAllocations = 0;
  tCounted = true;
  gCounting = true;
  for (int i = 0; i < 120; ++i) store.advance(1 / 60.0f, 1 / 60.0f);
  gCounting = false;
  tCounted = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_EQ(Tweens::activeCount(), 1000);
  EXPECT_GT(sink, 0);
}

TEST_F(TweenStorage, EndedTweensAreRecycled) {
  // A chain that ends one tween and starts the next every few frames, plus kills.
  std::function<void()> next = [&] {
    Tweens::moveAnchoredX(node, 10, 0.05f).relative().onComplete(next);
  };
  next();
  auto round = [&] {
    for (int i = 0; i < 50; ++i) Tweens::scale(node, 2.0f, 1).kill();
    frames(1);
  };
  for (int i = 0; i < 10; ++i) round();
  size_t capacity = TweenStore::instance().capacity();
  EXPECT_LE(capacity, 53u);  // the killed ones, the chain's finished and next tween
  for (int i = 0; i < 100; ++i) round();
  EXPECT_EQ(TweenStore::instance().capacity(), capacity);
  EXPECT_EQ(Tweens::activeCount(), 1);
  EXPECT_GT(node->anchoredPosition().x, 100);
}

}  // namespace
}  // namespace vmtest
