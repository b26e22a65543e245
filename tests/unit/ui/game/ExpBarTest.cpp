/*
 * Checks that a progress bar finds its parts in a template, fits its fill inside the insets and
 * turns a value and maximum into a clipped width and a label. Each test builds the bar from the
 * same JSON, sets the maximum before the value and reads the results from the child image and
 * text. The last test also covers colours, sprites and a ring-shaped progress image.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameTool.h"
#include "ui/ExpBar.h"
#include "ui/RingProgress.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Image.h"
#include "velmora/RectMask.h"
#include "velmora/Template.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

constexpr const char* kBar = R"({"name": "Bar", "rect": {"size": [400, 40]},
  "components": [{"type": "ExpBar", "imgx": 4, "imgy": 6}],
  "children": [
    {"name": "mask", "rect": {"stretch": true}, "components": [{"type": "Image"}, {"type": "RectMask"}],
     "children": [{"name": "img", "rect": {"size": [10, 10]}, "components": [{"type": "Image"}]}]},
    {"name": "txt_p", "rect": {"stretch": true}, "components": [{"type": "Text"}]}]})";

class ExpBarTest : public GameUiFixture {
 protected:
  ExpBar* add() {
    auto copy = vm::Templates::instantiateText(kBar, "bar");
    copy->setParent(canvas());
    return copy->getComponent<ExpBar>();
  }
};

TEST_F(ExpBarTest, FindsItsPartsAndFitsTheBarInsideTheInsets) {
  ExpBar* bar = add();
  ASSERT_TRUE(bar->bg && bar->img && bar->mask && bar->txt_p);
  // The insets count on both sides: 400 - 2 * 4 = 392 and 40 - 2 * 6 = 28. The template's own 10 x
  // 10 is replaced.
  EXPECT_EQ(bar->img->node()->size(), (vm::Vec2{392, 28}));
  EXPECT_EQ(bar->img->node()->anchoredPosition(), (vm::Vec2{0, 0}));
}

TEST_F(ExpBarTest, ValueClipsTheBarFromTheRight) {
  struct Case {
    int64_t cur, max;
    float shown;  // layout units of the node's width left unclipped
    // The fill is measured inside the insets, as (shown - 4) / 392 kept within 0 to 1. For 5/10
    // that is 196 / 392 = 0.5, and for 10/10 the raw 396 / 392 is cut to 1.
    float fill;   // part of the bar drawn
    const char* text;
  } cases[] = {
      {10, 10, 400, 1, "10/10"}, {0, 10, 0, 0, "0/10"}, {5, 10, 200, (200 - 4) / 392.0f, "5/10"},
      {1, 100, 4, 0, "1/100"},  // the clip line still lies on the inset
      {12, 10, 400, 1, "12/10"}, {3, 0, 0, 0, "3/0"},
  };
  ExpBar* bar = add();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    bar->setMax(k.max);
    // Too high a value fills the bar but keeps its number in the text, as in 12/10, and a maximum
    // of 0 gives an empty bar.
    bar->setValue(k.cur);
    EXPECT_FLOAT_EQ(bar->shownWidth(), k.shown);
    EXPECT_NEAR(bar->img->fillAmount, k.fill, 1e-5);
    EXPECT_EQ(bar->img->fillMethod, vm::FillMethod::Horizontal);
    EXPECT_EQ(bar->txt_p->text, k.text);
  }
}

TEST_F(ExpBarTest, TextFormats) {
  ExpBar* bar = add();
  bar->setMax(20000);
  bar->setValue(15000);
  EXPECT_EQ(bar->txt_p->text, "15000/20000");
  bar->setBigCHN();
  // The value is set again after each change of format, so the text is read only after a refresh.
  bar->setValue(15000);
  EXPECT_EQ(bar->txt_p->text, GameTool::getBigStrCHN(15000) + "/" + GameTool::getBigStrCHN(20000));
  EXPECT_EQ(bar->txt_p->text, "1.5万/2万");
  bar->isBigCHN = false;
  bar->setBigEN();
  // Leaves out the slash and the maximum, so only the value is shown.
  bar->setSingleText();
  bar->setValue(2500000);
  EXPECT_EQ(bar->txt_p->text, GameTool::getBigStrEN(2500000));
  bar->hideP();
  EXPECT_FALSE(bar->txt_p->node()->activeSelf());
}

TEST_F(ExpBarTest, ColoursSpritesAndTheRing) {
  ExpBar* bar = add();
  bar->setColor({1, 0, 0, 1}, {0, 1, 0, 1});
  EXPECT_EQ(bar->bg->color, (vm::Color{1, 0, 0, 1}));
  EXPECT_EQ(bar->img->color, (vm::Color{0, 1, 0, 1}));
  vm::Sprite spr = vm::Sprite::load("img/ui/dot");
  bar->setSprite(spr, spr);
  EXPECT_EQ(bar->bg->sprite, spr);
  // Setting sprites resets both colours to white, so the earlier red and green do not tint them.
  EXPECT_EQ(bar->img->color, vm::Color::white());
  EXPECT_EQ(bar->bg->color, vm::Color::white());

  vm::Node* n = box(canvas(), "Ring", {0, 0}, {100, 100}, false);
  auto* img = n->addComponent<vm::Image>();
  img->fillMethod = vm::FillMethod::Radial360;
  auto* ring = n->addComponent<RingProgress>();
  for (float v : {0.0f, 0.25f, 1.0f}) {
    ring->setProgress(v);
    EXPECT_EQ(img->fillAmount, v);
  }
  // Progress above 1 is cut to a full ring.
  ring->setProgress(1.5f);
  EXPECT_EQ(img->fillAmount, 1.0f);
}

}  // namespace
}  // namespace vmtest
