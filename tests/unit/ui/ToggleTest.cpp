/*
 * Drives toggles and their group with simulated taps and checks which stay on, which changes are
 * reported and in what order. The fixture's helper builds each toggle as a tappable box and
 * appends its reported changes to the shared log, so one vector holds both values and order. The
 * group settles its starting state on the first frame, so each test builds its toggles, runs a
 * frame and only then checks or taps. The last test gets the same wiring from a JSON template.
 */
#include <gtest/gtest.h>

#include "unit/ui/UiTestSupport.h"
#include "velmora/Template.h"
#include "velmora/Toggle.h"
#include "velmora/ToggleGroup.h"

using namespace vm;

namespace vmtest {
namespace {

class ToggleTest : public UiFixture {
 protected:
  Toggle* toggle(const std::string& name, float x, ToggleGroup* group, bool on = false) {
    Node* n = box(canvas(), name, {x, 0}, {100, 100});
    auto* t = n->addComponent<Toggle>();
    // The state goes in before the group and the listener, so a toggle created on adds no log
    // entry here.
    t->isOn = on;
    t->setGroup(group);
    t->onValueChanged.addListener([this, name](const Args& a) {
      log.push_back(name + (std::get<bool>(a.at(0)) ? ":on" : ":off"));
    });
    return t;
  }
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  auto* group = canvas()->addComponent<ToggleGroup>();
  Toggle* a = toggle("A", -200, group);
  Toggle* b = toggle("B", 0, group);
  Toggle* c = toggle("C", 200, group);
  frames(1);  // the group starts with none on, so the first goes on
  EXPECT_TRUE(a->isOn);
  EXPECT_EQ(log, std::vector<std::string>{"A:on"});

  log.clear();
  tap(at(0, 0));
  EXPECT_FALSE(a->isOn);
  EXPECT_TRUE(b->isOn);
  EXPECT_FALSE(c->isOn);
  // The toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(log, (std::vector<std::string>{"A:off", "B:on"}));

  log.clear();
  tap(at(0, 0));  // the only one on cannot be switched off
  EXPECT_TRUE(b->isOn);
  EXPECT_TRUE(log.empty());

  // This skips the listeners but not the group rule: B still goes off, also without an event.
  c->setIsOnWithoutNotify(true);
  EXPECT_TRUE(c->isOn);
  EXPECT_FALSE(b->isOn);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(group->activeToggles(), std::vector<Toggle*>{c});

  // A toggle that leaves the group no longer takes part.
  a->setGroup(nullptr);
  a->setIsOn(true);
  EXPECT_TRUE(c->isOn);
  EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{b, c}));
}

TEST_F(ToggleTest, SwitchOffAllowedLeavesNoneOn) {
  auto* group = canvas()->addComponent<ToggleGroup>();
  // Set before the first frame, which would otherwise switch A on as in the test above.
  group->allowSwitchOff = true;
  Toggle* a = toggle("A", -200, group);
  Toggle* b = toggle("B", 0, group);
  frames(1);
  EXPECT_FALSE(a->isOn);
  EXPECT_FALSE(b->isOn);
  tap(at(-200, 0));
  tap(at(-200, 0));
  EXPECT_FALSE(a->isOn);
  EXPECT_FALSE(group->anyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"A:on", "A:off"}));
}

TEST_F(ToggleTest, SeveralOnAtStartKeepOnlyOne) {
  auto* group = canvas()->addComponent<ToggleGroup>();
  Toggle* a = toggle("A", -200, group, true);
  Toggle* b = toggle("B", 0, group, true);
  frames(1);
  // Each bool adds 0 or 1, so the sum accepts either toggle as the one that stays on.
  EXPECT_EQ(a->isOn + b->isOn, 1);
  EXPECT_EQ(group->activeToggles().size(), 1u);
}

TEST_F(ToggleTest, TemplateWiresGroupCheckMarkAndListener) {
  const char* json = R"({"name": "Options", "rect": {"size": [600, 200]},
    "components": [{"type": "ToggleGroup", "allowSwitchOff": false}],
    "children": [
      {"name": "Music", "rect": {"size": [200, 100], "pos": [-150, 0]},
       "components": [{"type": "TestGraphic"},
                      {"type": "Toggle", "isOn": true, "group": "", "interactable": true,
                       "graphic": {"node": "Music/Check", "type": "TestGraphic"}, "onValueChanged": []}],
       "children": [{"name": "Check", "rect": {"size": [40, 40]}, "components": [{"type": "TestGraphic"}]}]},
      {"name": "Sound", "rect": {"size": [200, 100], "pos": [150, 0]},
       "components": [{"type": "TestGraphic"},
                      {"type": "Toggle", "group": "", "graphic": {"node": "Sound/Check", "type": "TestGraphic"}}],
       "children": [{"name": "Check", "rect": {"size": [40, 40]}, "components": [{"type": "TestGraphic"}]}]}]})";
  EXPECT_TRUE(Templates::checkText(json, "options").empty());
  auto root = Templates::instantiateText(json, "options");
  root->setParent(canvas());
  frames(1);
  auto* music = root->find("Music")->getComponent<Toggle>();
  auto* sound = root->find("Sound")->getComponent<Toggle>();
  auto* musicCheck = root->find("Music/Check")->getComponent<TestGraphic>();
  auto* soundCheck = root->find("Sound/Check")->getComponent<TestGraphic>();
  EXPECT_TRUE(music->isOn);
  EXPECT_TRUE(musicCheck->enabled());
  EXPECT_FALSE(soundCheck->enabled());

  // Sound is 200 wide around x = 150 and spans 50 to 250, so x = 100 hits it, clear of its 40-wide
  // check mark at 130 to 170.
  tap(at(100, 0));
  EXPECT_FALSE(music->isOn);
  EXPECT_TRUE(sound->isOn);
  EXPECT_FALSE(musicCheck->enabled());
  EXPECT_TRUE(soundCheck->enabled());
}

}  // namespace
}  // namespace vmtest
