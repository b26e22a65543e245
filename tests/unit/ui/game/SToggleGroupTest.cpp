#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/SToggleGroup.h"
#include "unit/ui/UiTestSupport.h"
#include "velmora/Toggle.h"
#include "velmora/ToggleGroup.h"

namespace vmtest {
namespace {

class SToggleGroupTest : public UiFixture {};

TEST_F(SToggleGroupTest, ReportsEveryToggleChangeWithItsIndexAndSetToggleIndexOnceMore) {
  vm::Node* holder = box(canvas(), "Tabs", {0, 0}, {600, 100}, false);
  auto* group = holder->addComponent<vm::ToggleGroup>();
  std::vector<vm::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    const char* names[] = {"T0", "T1", "T2"};
    vm::Node* n = box(holder, names[i], {-200.0f + 200 * i, 0}, {150, 80});
    auto* t = n->addComponent<vm::Toggle>();
    t->setGroup(group);
    toggles.push_back(t);
  }
  // Added after its toggles, as on a template where it sits on the holder.
  auto* s = holder->addComponent<SToggleGroup>();
  std::vector<std::pair<bool, int>> seen;
  s->changeEvent.addListener(
      [&](const vm::Args& a) { seen.emplace_back(std::get<bool>(a[0]), std::get<int>(a[1])); });
  frames(1);
  ASSERT_EQ(s->toggleAry.size(), 3u);
  EXPECT_EQ(s->toggleGroup.get(), group);
  seen.clear();  // the group's start-up choice is not what this test is about

  tap(at(200, 0));
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 2}}));
  seen.clear();
  s->setToggleIndex(1);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{false, 2}, {true, 1}, {true, 1}}));
  EXPECT_TRUE(toggles[1]->isOn);
}

}  // namespace
}  // namespace vmtest
