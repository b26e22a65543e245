/*
 * Builds one fixed scene that the screenshot test draws at two window sizes. The builder creates
 * nodes through a few helpers, which parent each one and attach an image or text with its colour,
 * then adjusts the returned component where a case needs more, such as a fill or bold type.
 * Positions are literal layout units measured from the parent's lower-left, so the scene suits a
 * 750 × 1334 canvas.
 */
#include "unit/render/Showcase.h"

#include <string>

#include "velmora/CanvasGroup.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/RectMask.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

vm::Color hex(const char* s) {
  vm::Color c;
  vm::Color::parse(s, c);
  return c;
}

// A node anchored at the canvas's lower-left, placed by its centre (layout units).
vm::Node* place(vm::Node* parent, const std::string& name, float cx, float cy, float w, float h) {
  // The pivot is left at its default, unlike in RenderFixture::rectNode, which moves it to the
  // lower-left corner. The same coordinates therefore mean different places in the two helpers.
  auto n = vm::Node::create(name, true);
  n->setAnchors({0, 0}, {0, 0});
  n->setSizeDelta({w, h});
  n->setAnchoredPosition({cx, cy});
  n->setParent(parent);
  return n.get();
}

vm::Image* picture(vm::Node* parent, const std::string& name, float cx, float cy, float w, float h,
                   const char* color, const char* sprite = nullptr) {
  auto* img = place(parent, name, cx, cy, w, h)->addComponent<vm::Image>();
  img->color = hex(color);
  if (sprite) img->sprite = vm::Sprite::load(sprite);
  return img;
}

vm::Text* label(vm::Node* parent, const std::string& s, float cx, float cy, float w, float h,
                int size, const char* color) {
  auto* t = place(parent, "label", cx, cy, w, h)->addComponent<vm::Text>();
  t->text = s;
  t->fontSize = size;
  t->color = hex(color);
  return t;
}

}  // namespace

void buildShowcase(vm::Node* canvas) {
  auto bg = vm::Node::create("bg", true);
  // Anchors on opposite corners with a zero size delta make the background fill the canvas at any
  // size.
  bg->setAnchors({0, 0}, {1, 1});
  bg->setSizeDelta({0, 0});
  bg->setParent(canvas);
  bg->addComponent<vm::Image>()->color = hex("#FFF6E5");

  auto* title = label(canvas, "脑洞谜题 第1关", 375, 1220, 700, 90, 52, "#5A3E2B");
  title->bold = true;

  // A row of flat colours.
  const char* palette[] = {"#FF9F43", "#4CD07D", "#FF7A7A", "#5AA9FF", "#B57CF0", "#FFC934"};
  // Centres run from 90 to 660 in steps of 114, leaving 18 units between swatches. The screenshot
  // test samples the first two at (90, 1090) and (204, 1090), so moving the row changes what it
  // compares.
  for (int i = 0; i < 6; ++i) picture(canvas, "swatch", 90 + i * 114, 1090, 96, 96, palette[i]);

  // The same SVG at two sizes, a PNG and an emoji.
  picture(canvas, "badgeSmall", 120, 930, 120, 120, "#FFFFFF", "render/badge");
  picture(canvas, "badgeLarge", 330, 900, 220, 220, "#FFFFFF", "render/badge");
  picture(canvas, "png", 520, 930, 100, 100, "#FFFFFF", "render/updown");
  // 120 × 113 keeps the 136 × 128 proportions of the glyph, so the apple isn't squashed.
  picture(canvas, "apple", 650, 930, 120, 113, "#FFFFFF", "emoji:🍎");

  // A turned image and the fills.
  auto* turned = picture(canvas, "turned", 130, 700, 140, 140, "#FFFFFF", "render/badge");
  turned->node()->setLocalRotation(30);
  auto* radial = picture(canvas, "radial", 330, 700, 160, 160, "#FF9F43");
  radial->fillMethod = vm::FillMethod::Radial360;
  radial->fillAmount = 0.7f;
  radial->fillOrigin = 2;
  auto* bar = picture(canvas, "bar", 570, 700, 260, 40, "#4CD07D");
  bar->fillMethod = vm::FillMethod::Horizontal;
  bar->fillAmount = 0.6f;
  picture(canvas, "barFrame", 570, 640, 260, 40, "#D9731F");

  // Wrapped Chinese text in a panel, left aligned.
  picture(canvas, "panel", 375, 450, 660, 230, "#FFF8EC");
  auto* body =
      label(canvas, "把红色的苹果拖到篮子里，然后摇一摇手机，看看会发生什么？提示：答案就在眼前。",
            375, 450, 620, 210, 34, "#5A3E2B");
  body->alignment = vm::TextAlign::UpperLeft;

  // A masked strip whose children run past its edges, and a half-faded group.
  auto* strip = place(canvas, "strip", 250, 230, 400, 100);
  strip->addComponent<vm::RectMask>();
  // Cell centres are relative to the strip and run from -40 to 440. The first cell spans -84 to 4
  // and the last 396 to 484, so the mask must cut both at the edges 0 and 400.
  for (int i = 0; i < 6; ++i) picture(strip, "cell", -40 + i * 96, 50, 88, 88, palette[i]);
  auto* faded = place(canvas, "faded", 600, 230, 200, 100);
  faded->addComponent<vm::CanvasGroup>()->alpha = 0.5f;
  picture(faded, "fadedBox", 100, 50, 200, 100, "#2F6FC2");
  label(faded, "半透明", 100, 50, 200, 100, 36, "#FFFFFF");

  label(canvas, "金币 ×50", 375, 80, 400, 60, 40, "#D9731F");
}

}  // namespace vmtest
