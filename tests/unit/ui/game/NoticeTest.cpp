/*
 * Exercises the pooled notices, the shared alert dialog and the debug status overlay against the
 * game's own templates. Notices and the alert are requested through SceneTool, which parents them
 * to the holder node assigned during set-up, while the overlay is instantiated directly. The tests
 * step game time by whole frames, then read scale, position, text and in-use flags. Taps aim at a
 * world position taken from node bounds, so a dialog is first given time to grow to full size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "ui/AlertDialog.h"
#include "ui/Prompt.h"
#include "ui/SceneTool.h"
#include "ui/StatusDialog.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Button.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Template.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

// Uses the game's own notice and alert templates.
class NoticeTest : public GameUiFixture {
 protected:
  void SetUp() override {
    // The base set-up must come first: it provides the canvas that box needs, and it resets the
    // interface state that the next lines fill in.
    GameUiFixture::SetUp();
    holder_ = box(canvas(), "Top", {0, 0}, {750, 1334}, false);
    SceneTool::promptPar = holder_;
  }
  // at() throws on a missing slot, so a wrong index fails the test instead of reading past the
  // pool.
  Prompt* notice(int i) const { return SceneTool::promptAry.at(i).get(); }
  // A null button counts as hidden, and so does one whose own flag is on but whose parent is
  // inactive.
  static bool visible(vm::Button* b) { return b && b->node()->activeInHierarchy(); }
  vm::Node* holder_ = nullptr;
};

TEST_F(NoticeTest, TemplatesAreComplete) {
  for (const char* path :
       {SceneTool::promptPath, SceneTool::alertPath, "prefab/scene/base/StatusDialog"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(vm::Templates::check(path), std::vector<std::string>{});
  }
}

TEST_F(NoticeTest, NoticesStackInFixedSlotsAndAFreeSlotIsReused) {
  SceneTool::prompt("获得25金币");
  SceneTool::prompt("金币不够");
  SceneTool::prompt("广告正在加载中");
  ASSERT_EQ(SceneTool::promptAry.size(), 3u);
  EXPECT_EQ(SceneTool::cengIndex, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(notice(i)->cengIndex, i);
    // Slot number times 50 gives the height, so slots 0, 1 and 2 sit at 0, 50 and 100.
    EXPECT_EQ(notice(i)->node()->localPosition(), (vm::Vec2{0, 50.0f * i}));
    EXPECT_TRUE(notice(i)->isUse);
    EXPECT_EQ(notice(i)->canvasGroup->alpha, 1);
    EXPECT_EQ(notice(i)->node()->parent(), holder_);
  }
  EXPECT_EQ(notice(1)->txt->text, "金币不够");

  wait(2.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(notice(i)->isUse);
  SceneTool::prompt("后续关卡正在更新中");
  // Finished notices stay in the pool, so neither the pool nor the slot counter grows, and the
  // lowest free slot is taken first.
  EXPECT_EQ(SceneTool::promptAry.size(), 3u);
  EXPECT_EQ(SceneTool::cengIndex, 3);
  EXPECT_TRUE(notice(0)->isUse);
  EXPECT_EQ(notice(0)->txt->text, "后续关卡正在更新中");
  EXPECT_EQ(notice(0)->node()->localPosition(), (vm::Vec2{0, 0}));

  // Slots 1 and 2 are free again; once every slot is busy the pool grows by one.
  SceneTool::prompt("a");
  SceneTool::prompt("b");
  EXPECT_EQ(SceneTool::promptAry.size(), 3u);
  EXPECT_EQ(notice(2)->txt->text, "b");
  SceneTool::prompt("c");
  EXPECT_EQ(SceneTool::promptAry.size(), 4u);
  EXPECT_EQ(notice(3)->cengIndex, 3);
  EXPECT_EQ(notice(3)->node()->localPosition(), (vm::Vec2{0, 150}));
  EXPECT_EQ(notice(3)->txt->text, "c");
}

TEST_F(NoticeTest, NoticeGrowsStaysAndShrinksAway) {
  SceneTool::prompt("获得25金币");
  Prompt* p = notice(0);
  vm::Node* n = p->node();
  EXPECT_EQ(n->localScale(), (vm::Vec2{0, 1}));
  // The waits add up in frames: 12, then 75 more make 87 (1.45 s), 9 more make 96 (1.6 s,
  // shrinking) and 9 more make 105 (1.75 s, gone).
  wait(0.2f);
  EXPECT_EQ(n->localScale(), (vm::Vec2{1, 1}));
  wait(1.25f);  // just before 1.5 s since the call
  EXPECT_EQ(n->localScale(), (vm::Vec2{1, 1}));
  EXPECT_TRUE(p->isUse);
  wait(0.15f);
  EXPECT_LT(n->localScale().x, 1.0f);
  EXPECT_EQ(n->localScale().y, 1.0f);
  // The slot stays taken until the shrink has ended, so a new prompt cannot grab a notice that is
  // still on screen.
  EXPECT_TRUE(p->isUse);
  wait(0.15f);
  EXPECT_EQ(n->localScale(), (vm::Vec2{0, 1}));
  EXPECT_FALSE(p->isUse);
  EXPECT_EQ(p->canvasGroup->alpha, 1);  // only the scale hides it
}

TEST_F(NoticeTest, NoticeBeforeTheHolderExistsIsDropped) {
  SceneTool::promptPar = nullptr;
  // The canvas already has the holder as a child, so the count is compared with a baseline, not
  // with zero.
  int before = canvas()->childCount();
  SceneTool::prompt("金币不够");
  SceneTool::alert("x", false, [] {});
  EXPECT_TRUE(SceneTool::promptAry.empty());
  EXPECT_EQ(SceneTool::cengIndex, 0);
  EXPECT_FALSE(SceneTool::alertDialog);
  frames(1);
  EXPECT_EQ(canvas()->childCount(), before);
}

TEST_F(NoticeTest, LevelStyleAlertShowsOnlyItsButtonAndCallsTheAction) {
  int calls = 0;
  SceneTool::alert("后续关卡正在更新中", true, [&] { ++calls; });
  AlertDialog* a = SceneTool::alertDialog.get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->node()->parent(), holder_);
  EXPECT_EQ(a->txt_info->text, "后续关卡正在更新中");
  EXPECT_TRUE(visible(a->btn_gk.get()));
  EXPECT_FALSE(visible(a->btn_ok.get()));
  EXPECT_FALSE(visible(a->btn_cancel.get()));
  // Unlike a notice, which keeps its full height, the alert grows from zero on both axes.
  EXPECT_EQ(a->animCtn->localScale(), (vm::Vec2{0, 0}));
  wait(0.3f);
  EXPECT_EQ(a->animCtn->localScale(), (vm::Vec2{1, 1}));

  // The centre is read before the tap because closing moves the dialog to (10000, 10000), and its
  // bounds go with it.
  vm::Vec2 centre = a->btn_gk->node()->worldBounds().center();
  tap(centre);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(a->isShow);
  EXPECT_EQ(a->node()->anchoredPosition(), (vm::Vec2{10000, 10000}));
  EXPECT_EQ(closed.size(), 1u);
  tap(centre);  // the dialog is gone from there
  EXPECT_EQ(calls, 1);
}

TEST_F(NoticeTest, OkAlertRunsTheActionOnOkAndNothingOnCancel) {
  int calls = 0;
  SceneTool::alert("确定要跳过本关吗？", false, [&] { ++calls; });
  AlertDialog* a = SceneTool::alertDialog.get();
  ASSERT_NE(a, nullptr);
  wait(0.3f);
  EXPECT_FALSE(visible(a->btn_gk.get()));
  ASSERT_TRUE(visible(a->btn_ok.get()));
  ASSERT_TRUE(visible(a->btn_cancel.get()));

  tap(a->btn_cancel->node()->worldBounds().center());
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(a->isShow);

  // The same dialog is shown again with the new parameters.
  SceneTool::alert("再来一次", false, [&] { calls += 10; });
  EXPECT_EQ(SceneTool::alertDialog.get(), a);
  EXPECT_EQ(a->txt_info->text, "再来一次");
  wait(0.3f);
  tap(a->btn_ok->node()->worldBounds().center());
  // The second action adds 10, so exactly 10 proves that it ran once and that the first action,
  // which would add 1, did not.
  EXPECT_EQ(calls, 10);
  // Cancel and OK each post one close.
  EXPECT_EQ(closed.size(), 2u);

  a->setTitle("提示", "好的", "算了", vm::Sprite());
  EXPECT_EQ(a->txt_title->text, "提示");
  EXPECT_EQ(a->btn_ok->node()->find("Text")->getComponent<vm::Text>()->text, "好的");
  EXPECT_EQ(a->btn_cancel->node()->find("Text")->getComponent<vm::Text>()->text, "算了");
  a->setWH(500, 300);
  EXPECT_EQ(a->ctn->size(), (vm::Vec2{500, 300}));
}

}  // namespace
}  // namespace vmtest

namespace vmtest {
namespace {

TEST_F(NoticeTest, StatusOverlayCountsFramesOnlyWhileDebugging) {
  vm::Node* n = vm::Templates::instantiate(StatusDialog::path, holder_);
  ASSERT_NE(n, nullptr);
  auto* s = n->getComponent<StatusDialog>();
  ASSERT_NE(s, nullptr);
  int clicks = 0;
  s->setOnClickFunc([&] { ++clicks; });
  wait(1.5f);
  // These 90 frames ran with debugging off and must leave no trace in the counter.
  EXPECT_EQ(s->txt_fps->text, "fps:0");
  EXPECT_EQ(s->fps, 0);

  GameManager::Instance().isDebug = true;
  wait(1.0f);
  EXPECT_EQ(s->txt_fps->text, "fps:60");
  // Publishing the figure restarts the count: 60 frames of 1/60 s fill one second, then both the
  // frame count and the elapsed time return to 0.
  EXPECT_EQ(s->fps, 0);
  EXPECT_FLOAT_EQ(s->fpsTime, 0);

  // Deactivating the node first shows that show() turns it back on as well as placing it.
  n->setActive(false);
  s->show(100, -200);
  EXPECT_TRUE(n->activeSelf());
  EXPECT_EQ(n->anchoredPosition(), (vm::Vec2{100, -200}));
  frames(1);
  tap(n->worldBounds().center());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vmtest
