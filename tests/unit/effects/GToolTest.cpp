/*
 * Requests effects by container, name and index from a running engine and checks when the factory
 * hands back the same object and when it makes another. A repeat returns the effect stored in the
 * static effectMap, a new index makes a sibling in the same container, and an unknown name gives
 * null. The map outlives a test, so the fixture empties it before the engine starts and after it
 * is torn down.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/effects/GTool.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"

namespace {

class GToolTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override {
    GTool::effectMap.clear();
    startEngine();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    GTool::effectMap.clear();
  }
};

TEST_F(GToolTest, MakesEachEffectOncePerNameAndIndex) {
  auto ctn = vm::Node::create("EffectCtn");
  ctn->setParent(vm::Engine::instance().root());
  ctn->setLocalPosition({2, 1});

  Effect* first = GTool::createEffect(ctn.get(), "Celebrate", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node()->parent(), ctn.get());
  EXPECT_EQ(first->node()->localPosition(), (vm::Vec2{0, 0}));  // the template's own layout
  EXPECT_EQ(first->sprs.size(), 8u);
  EXPECT_EQ(GTool::createEffect(ctn.get(), "Celebrate", 0), first);
  Effect* second = GTool::createEffect(ctn.get(), "Celebrate", 1);
  EXPECT_NE(second, first);
  EXPECT_EQ(ctn->childCount(), 2);
  // The key joins name and index with an underscore, so index 1 is stored as Celebrate_1.
  EXPECT_EQ(GTool::effectMap.count("Celebrate_1"), 1u);

  EXPECT_EQ(GTool::createEffect(ctn.get(), "NoSuchEffect", 0), nullptr);

  // One destroyed with its container is made again on the next request.
  vm::Node::destroy(first->node());
  frames(1);
  Effect* again = GTool::createEffect(ctn.get(), "Celebrate", 0);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->alive());
}

}  // namespace
