// The LRU bookkeeping (entries without real textures: only the sizes matter here).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/src/render/TextureCache.h"

namespace vmtest {
namespace {

// Lists the keys in the order forEach visits them, which the tests expect to be newest first.
std::vector<std::string> keys(const vm::TextureCache& c) {
  std::vector<std::string> out;
  c.forEach([&](const std::string& k, const vm::CachedTexture&) { out.push_back(k); });
  return out;
}

TEST(TextureCache, DropsTheLeastRecentlyUsedBeyondTheEntryBound) {
  vm::TextureCache cache(3, 1 << 30);
  cache.insert("a", {nullptr, 1, 1});
  cache.insert("b", {nullptr, 1, 1});
  cache.insert("c", {nullptr, 1, 1});
  ASSERT_NE(cache.find("a"), nullptr);  // a is now the most recent
  cache.insert("d", {nullptr, 1, 1});
  // The lookup moved a ahead of c and b, which left b the oldest, so inserting d pushes out b and
  // not a.
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"d", "a", "c"}));
  EXPECT_FALSE(cache.contains("b"));
}

TEST(TextureCache, DropsBeyondTheByteBoundButKeepsTheNewest) {
  vm::TextureCache cache(100, 100 * 100 * 4 * 2);  // two 100×100 textures
  cache.insert("a", {nullptr, 100, 100});
  cache.insert("b", {nullptr, 100, 100});
  // Each texture counts 100 * 100 * 4 = 40000 bytes. Two fill the bound exactly and both stay, so
  // the bound is inclusive.
  EXPECT_EQ(cache.bytes(), 80000u);
  cache.insert("c", {nullptr, 100, 100});
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"c", "b"}));
  cache.insert("huge", {nullptr, 1000, 1000});
  EXPECT_EQ(keys(cache), (std::vector<std::string>{"huge"}));
  EXPECT_EQ(cache.bytes(), 4000000u);
}

TEST(TextureCache, ReplacingAKeyKeepsOneEntry) {
  vm::TextureCache cache(10, 1 << 30);
  cache.insert("a", {nullptr, 10, 10});
  cache.insert("a", {nullptr, 20, 20});
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.find("a")->w, 20);
  // 20 * 20 * 4 = 1600: the replaced entry's 400 bytes must be taken off, or the total would read
  // 2000.
  EXPECT_EQ(cache.bytes(), 1600u);
}

}  // namespace
}  // namespace vmtest
