/*
 * Tests how dialogs open, close, pop in and report their closing. Two small dialog types are
 * registered by name so that a JSON template can create them; one keeps the base closing hook and
 * the other replaces it. The tests then call show and hide and read the position, the content's
 * scale, the shared table of open dialogs and the close events the fixture gathers in `closed`.
 * Much depends on timing: a dialog's first frame calls initParam once by itself, so tests run that
 * frame before counting further calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ParamVo.h"
#include "ui/BaseDialog.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace vmtest {

/// A dialog that keeps the base disableParam and records initParam.
class ProbeDialog : public BaseDialog {
 public:
  void initParam(std::shared_ptr<ParamVo> vo) override { inits.push_back(vo); }
  std::vector<std::shared_ptr<ParamVo>> inits;
};

/// A dialog with its own disableParam that does not call the base.
class QuietDialog : public BaseDialog {
 public:
  void disableParam(std::shared_ptr<ParamVo>) override { ++disables; }
  int disables = 0;
};

// Without registration the template could not turn the type name in its JSON into a component.
VM_REGISTER(ProbeDialog) { t.base("BaseDialog"); }
VM_REGISTER(QuietDialog) { t.base("BaseDialog"); }

namespace {

// `type` is pasted in as the component's type, so it must be a registered name.
std::string dialogJson(const char* type, bool active) {
  return std::string(R"({"name": "Dlg", "active": )") + (active ? "true" : "false") +
         R"(, "rect": {"anchor": [0.5, 0.5], "size": [600, 600], "pos": [20, 40]},
    "components": [{"type": ")" +
         type + R"("}],
    "children": [{"name": "Panel", "rect": {"stretch": true},
      "children": [{"name": "ctn", "rect": {"size": [500, 400]}, "components": [{"type": "TestGraphic"}]},
                   {"name": "other", "rect": {"size": [10, 10]}}]}]})";
}

class DialogTest : public GameUiFixture {
 protected:
  template <class D>
  D* add(const char* type, bool active = true) {
    auto copy = vm::Templates::instantiateText(dialogJson(type, active), type);
    vm::Node* n = copy.get();
    // The parent keeps the node alive once `copy` goes out of scope, so the returned raw pointer
    // stays valid.
    n->setParent(canvas());
    return n->getComponent<D>();
  }
  static std::shared_ptr<ParamVo> named(const char* name) {
    return std::make_shared<ParamVo>(name);
  }
};

TEST_F(DialogTest, ShowMovesIntoPlaceWithOrWithoutThePopIn) {
  auto* d = add<ProbeDialog>("ProbeDialog");
  frames(1);
  ASSERT_TRUE(d->isAwake);
  vm::Node* ctn = d->animCtn.get();
  ASSERT_NE(ctn, nullptr);
  EXPECT_EQ(ctn->name, "ctn");
  EXPECT_EQ(d->originalPos, (vm::Vec2{20, 40}));

  d->hide(false);
  // hide(false) keeps the node and parks it far off screen; show puts it back at originalPos.
  EXPECT_EQ(d->node()->anchoredPosition(), (vm::Vec2{10000, 10000}));
  d->show(false);
  EXPECT_EQ(d->node()->anchoredPosition(), (vm::Vec2{20, 40}));
  EXPECT_EQ(ctn->localScale(), (vm::Vec2{1, 1}));

  d->hide(false);
  d->show(true);
  EXPECT_EQ(d->node()->anchoredPosition(), (vm::Vec2{20, 40}));
  // The pop-in grows the content from nothing to full size in 0.3 s, while the dialog itself is in
  // place at once.
  EXPECT_EQ(ctn->localScale(), (vm::Vec2{0, 0}));
  wait(0.15f);
  EXPECT_GT(ctn->localScale().x, 0.2f);
  EXPECT_LT(ctn->localScale().x, 1.0f);
  EXPECT_EQ(ctn->localScale().x, ctn->localScale().y);
  wait(0.15f);
  EXPECT_EQ(ctn->localScale(), (vm::Vec2{1, 1}));

  // Explicit coordinates take the place of originalPos, and there is no pop-in.
  d->show(-100, 200);
  EXPECT_EQ(d->node()->anchoredPosition(), (vm::Vec2{-100, 200}));
  EXPECT_EQ(ctn->localScale(), (vm::Vec2{1, 1}));
}

TEST_F(DialogTest, ShowAndHideKeepTheStateTableAndCallTheHooks) {
  auto* d = add<ProbeDialog>("ProbeDialog");
  auto* q = add<QuietDialog>("QuietDialog");
  frames(1);
  EXPECT_EQ(d->inits.size(), 1u);  // the first-frame hook
  EXPECT_FALSE(BaseDialog::isViewAllShow());
  EXPECT_NE(d->index, q->index);

  d->show(named("settings"), false);
  // The dialog has had its first frame, so show calls initParam directly.
  ASSERT_EQ(d->inits.size(), 2u);
  EXPECT_EQ(d->inits[1]->name, "settings");
  EXPECT_TRUE(d->isShow);
  EXPECT_TRUE(BaseDialog::dialogStateAry.at(d->index));
  EXPECT_TRUE(BaseDialog::isViewAllShow());

  d->hide(false);
  q->show(named("quiet"), false);
  q->hide(false);
  EXPECT_FALSE(BaseDialog::isViewAllShow());
  EXPECT_FALSE(d->isShow);
  // Its own hook ran, but since that does not call the base, "quiet" is missing from the closed
  // list below.
  EXPECT_EQ(q->disables, 1);
  // Only the dialog that keeps the base hook reports its closing.
  EXPECT_EQ(closed, (std::vector<std::string>{"settings"}));

  // Without parameters the report carries no name.
  d->setParam(nullptr);
  // The dialog is already hidden, yet its closing hook runs and reports again.
  d->hide(false);
  EXPECT_EQ(closed, (std::vector<std::string>{"settings", ""}));

  vm::Ref<ProbeDialog> ref(d);
  // hide(true) destroys the dialog, so from here only the weak `ref` may be looked at, not `d`.
  d->hide(true);
  frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(DialogTest, FirstShowOfAnInactiveDialogCallsInitParamFromTheFirstFrame) {
  auto* d = add<ProbeDialog>("ProbeDialog", false);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->isAwake);
  auto vo = named("hint");
  d->show(vo, true);
  EXPECT_TRUE(d->node()->activeSelf());
  EXPECT_TRUE(d->isAwake);
  // Activating wakes the dialog inside show, but initParam is left to the first frame, so it runs
  // once and not twice.
  EXPECT_TRUE(d->inits.empty());
  EXPECT_TRUE(BaseDialog::dialogStateAry.at(d->index));
  EXPECT_EQ(d->node()->anchoredPosition(), (vm::Vec2{20, 40}));
  EXPECT_EQ(d->animCtn->localScale(), (vm::Vec2{0, 0}));
  frames(1);
  ASSERT_EQ(d->inits.size(), 1u);
  EXPECT_EQ(d->inits[0], vo);
  wait(0.3f);
  EXPECT_EQ(d->animCtn->localScale(), (vm::Vec2{1, 1}));
}

}  // namespace
}  // namespace vmtest
