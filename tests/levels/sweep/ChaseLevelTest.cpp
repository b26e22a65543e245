// Level 1032, the chase: nothing moves before the first press, the wolves close in one unit per
// frame, a catch shows the cross and resets half a second later, the lamb stays inside
// ±300 × ±410, and a release at the bus solves. Exact positions are set through the lamb's drag
// component, the way its bindings deliver them (the test screen is 750 wide: one pixel is one
// layout unit).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levels/input/DragCompArea.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Input.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

class ChaseLevelTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    load(1032);
    ASSERT_FLOAT_EQ(vm::Engine::instance().canvasScale(), 1);
    lamb_ = node("field:GK1032.img_role");
    drag_ = lamb_->getComponent<DragCompArea>();
    ASSERT_NE(drag_, nullptr);
    for (int i = 0;; ++i) {
      vm::Node* wolf = actor.tryFind("field:GK1032.guaiAry[" + std::to_string(i) + "]");
      if (!wolf) break;
      wolves_.push_back(wolf);
      wolfStarts_.push_back(wolf->anchoredPosition());
    }
    ASSERT_FALSE(wolves_.empty());
    lambStart_ = lamb_->anchoredPosition();
  }
  vm::Vec2 screenAt(vm::Vec2 layout) {
    return stage_->area()->worldPosition() + layout * vm::Engine::instance().canvasScale();
  }
  // The finger goes down on the lamb (no frame runs).
  void pressLamb() {
    vm::Input::setPointer(actor.point("field:GK1032.img_role"));
    drag_->OnPointerDown();
  }
  // One drag step with the finger at a level-area position (no frame runs).
  void dragTo(vm::Vec2 layout) {
    vm::Input::setPointer(screenAt(layout));
    drag_->OnDrag();
  }
  void lift() { drag_->OnPointerUp(); }
  vm::Node* mark() { return lamb_->find("Image"); }
  std::string markSprite() { return mark()->getComponent<vm::Image>()->sprite.path(); }
  bool atStarts() {
    for (size_t i = 0; i < wolves_.size(); ++i)
      if (wolves_[i]->anchoredPosition() != wolfStarts_[i]) return false;
    return lamb_->anchoredPosition() == lambStart_;
  }

  vm::Node* lamb_ = nullptr;
  DragCompArea* drag_ = nullptr;
  std::vector<vm::Node*> wolves_;
  std::vector<vm::Vec2> wolfStarts_;
  vm::Vec2 lambStart_;
};

TEST_F(ChaseLevelTest, TheWolvesStandStillBeforeTheFirstPress) {
  EXPECT_FALSE(mark()->activeSelf());
  actor.wait(1);
  EXPECT_TRUE(atStarts());
  dragTo({0, -300});  // a move without a press does not carry the lamb either
  EXPECT_EQ(lamb_->anchoredPosition(), lambStart_);
}

TEST_F(ChaseLevelTest, APressSendsEveryWolfOneUnitAFrameAtTheLamb) {
  pressLamb();
  actor.frames(10);
  vm::Vec2 lamb = lamb_->anchoredPosition();
  for (size_t i = 0; i < wolves_.size(); ++i) {
    vm::Vec2 moved = wolves_[i]->anchoredPosition() - wolfStarts_[i];
    vm::Vec2 towards = lamb - wolfStarts_[i];
    EXPECT_NEAR(std::hypot(moved.x, moved.y), 10, 0.01f) << "wolf " << i;
    EXPECT_NEAR(moved.x * towards.y - moved.y * towards.x, 0, 0.5f) << "straight at the lamb";
    float facing = lamb.x > wolves_[i]->anchoredPosition().x ? -1 : 1;
    EXPECT_EQ(wolves_[i]->localScale().x, facing) << "turned to the lamb";
  }
  vm::Vec2 last = wolves_.back()->anchoredPosition();
  dragTo({last.x - 200, -410});
  actor.frames(1);
  EXPECT_EQ(wolves_.back()->localScale().x, 1) << "the lamb is on its left";
  dragTo({last.x + 60, -410});
  actor.frames(1);
  EXPECT_EQ(wolves_.back()->localScale().x, -1) << "the lamb is on its right now";
}

TEST_F(ChaseLevelTest, ACatchShowsTheCrossAndResetsHalfASecondLater) {
  pressLamb();
  vm::Vec2 wolf = wolves_[0]->anchoredPosition();
  dragTo(wolf + vm::Vec2{59, -94});
  actor.frames(1);
  EXPECT_TRUE(mark()->activeSelf());
  EXPECT_EQ(markSprite(), "img/res/cha");
  vm::Vec2 caughtAt = lamb_->anchoredPosition();
  dragTo({0, -400});
  EXPECT_EQ(lamb_->anchoredPosition(), caughtAt) << "the lamb ignores the finger after a catch";
  actor.wait(0.4f);
  EXPECT_FALSE(atStarts());
  actor.wait(0.15f);
  EXPECT_TRUE(atStarts());
  EXPECT_FALSE(mark()->activeSelf());
  lift();
  EXPECT_EQ(successes(), 0);
  pressLamb();  // the next press starts the chase again
  actor.frames(3);
  EXPECT_NE(wolves_[0]->anchoredPosition(), wolfStarts_[0]);
}

TEST_F(ChaseLevelTest, TheCatchBoxIsStrict) {
  pressLamb();
  vm::Vec2 wolf = wolves_[0]->anchoredPosition();
  // One frame moves the wolf one unit at the lamb; these stay just outside ±60 × ±95 after it.
  dragTo(wolf + vm::Vec2{0, -97});
  actor.frames(1);
  EXPECT_FALSE(mark()->activeSelf()) << "96 below the wolf";
  dragTo(wolves_[0]->anchoredPosition() + vm::Vec2{62, 0});
  actor.frames(1);
  EXPECT_FALSE(mark()->activeSelf()) << "61 to its right";
}

TEST_F(ChaseLevelTest, TheLambStaysInsideThreeHundredByFourHundredTen) {
  struct Case {
    vm::Vec2 finger, lamb;
  };
  pressLamb();
  for (Case c : {Case{{1000, -450}, {300, -410}}, Case{{-1000, -1000}, {-300, -410}},
                 Case{{-320, 0}, {-300, 0}}, Case{{299, -409}, {299, -409}},
                 Case{{-100, 480}, {-100, 410}}}) {
    dragTo(c.finger);
    EXPECT_EQ(lamb_->anchoredPosition(), c.lamb) << c.finger.x << ", " << c.finger.y;
  }
}

TEST_F(ChaseLevelTest, AReleaseAtTheBusSolves) {
  vm::Vec2 bus = node("field:GK1032.img_che")->anchoredPosition();
  struct Case {
    vm::Vec2 offset;
    bool solves;
  };
  for (Case c : {Case{{-100, 0}, false}, Case{{0, -60}, false}, Case{{-60, 60}, false},
                 Case{{-99, 59}, true}}) {
    pressLamb();
    dragTo(bus + c.offset);
    lift();
    EXPECT_EQ(successes(), c.solves ? 1 : 0) << c.offset.x << ", " << c.offset.y;
  }
  EXPECT_TRUE(mark()->activeSelf());
  EXPECT_EQ(markSprite(), "img/res/gou");
}

TEST_F(ChaseLevelTest, RunningIntoAWolfWithTheFingerIsACatch) {
  vm::Vec2 from = actor.point("field:GK1032.img_role");
  vm::Vec2 to = actor.point("field:GK1032.guaiAry[0]");
  actor.press(from);
  for (int k = 1; k <= 20; ++k) actor.move(from + (to - from) * (k / 20.0f));
  EXPECT_TRUE(mark()->activeSelf());
  EXPECT_EQ(markSprite(), "img/res/cha");
  actor.release();
  EXPECT_EQ(successes(), 0);
}

}  // namespace
}  // namespace leveltest
