/*
 * Draws a progress bar by trimming a fill image and writing the value as text. awake finds the
 * child nodes and fits the bar inside its insets; after that setValue redraws fill and text from
 * cur, max and the node's current width. setMax and the format setters only store their value, so
 * call them before setValue for the change to show.
 */
#include "ui/ExpBar.h"

#include <algorithm>

#include "core/GameTool.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/RectMask.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

void ExpBar::awake() {
  rectSize = node();
  vm::Node* maskNode = node()->find("mask");
  vm::Node* imgNode = node()->find("mask/img");
  vm::Node* txtNode = node()->find("txt_p");
  bg = maskNode ? maskNode->getComponent<vm::Image>() : nullptr;
  mask = maskNode ? maskNode->getComponent<vm::RectMask>() : nullptr;
  img = imgNode ? imgNode->getComponent<vm::Image>() : nullptr;
  txt_p = txtNode ? txtNode->getComponent<vm::Text>() : nullptr;
  if (bg && bgSpr) bg->sprite = bgSpr;
  if (img && imgSpr) img->sprite = imgSpr;
  if (imgNode) {
    vm::Vec2 size = node()->size();
    imgNode->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    imgNode->setPivot({0.5f, 0.5f});
    // With both anchors on one point the size delta is the size itself: a 200 by 20 node with
    // insets 5 and 2 gets a 190 by 16 bar.
    imgNode->setSizeDelta({size.x - 2.0f * imgx, size.y - 2.0f * imgy});
    imgNode->setAnchoredPosition({0, 0});
  }
  if (img) {
    // The clip from the right is the bar's horizontal fill from its left edge: the part of
    // the bar left of the clip line stays, drawn uncut, the rest is not drawn.
    img->fillMethod = vm::FillMethod::Horizontal;
    img->fillOrigin = 0;
  }
}

void ExpBar::setMax(int64_t value) { max = value; }

float ExpBar::shownWidth() const {
  float width = node()->size().x;
  // Dividing as floats keeps the fraction, which integer division would drop; a max of zero or
  // less counts as an empty bar.
  float ratio = max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f;
  float clip = width - width * ratio;
  return std::clamp(width - clip, 0.0f, width);
}

void ExpBar::setValue(int64_t value) {
  cur = value;
  if (img) {
    float barWidth = node()->size().x - 2.0f * imgx;
    // The shown width is measured from the node's edge but the fill from the bar's, so the inset
    // comes off first: at width 200, inset 5 and value 50 of 200, (50 - 5) / 190 is about 0.24.
    img->fillAmount =
        barWidth > 0 ? std::clamp((shownWidth() - imgx) / barWidth, 0.0f, 1.0f) : 0.0f;
  }
  if (txt_p) txt_p->text = valueText();
}

std::string ExpBar::format(int64_t v) const {
  // The Chinese format wins when both flags are set.
  if (isBigCHN) return GameTool::getBigStrCHN(v);
  if (isBigEN) return GameTool::getBigStrEN(v);
  return std::to_string(v);
}

std::string ExpBar::valueText() const {
  if (isSingle) return format(cur);
  return format(cur) + "/" + format(max);
}

void ExpBar::setColor(vm::Color bgColor, vm::Color barColor) {
  if (bg) bg->color = bgColor;
  if (img) img->color = barColor;
}

void ExpBar::setSprite(const vm::Sprite& bgSprite, const vm::Sprite& barSprite) {
  // Kept in the fields as well, so that awake can apply sprites given before it ran.
  bgSpr = bgSprite;
  imgSpr = barSprite;
  if (bg) {
    bg->sprite = bgSpr;
    bg->color = vm::Color::white();
  }
  if (img) {
    img->sprite = imgSpr;
    img->color = vm::Color::white();
  }
}

void ExpBar::hideP() {
  if (txt_p) txt_p->node()->setActive(false);
}

void ExpBar::setSingleText() { isSingle = true; }

void ExpBar::setBigCHN() { isBigCHN = true; }

void ExpBar::setBigEN() { isBigEN = true; }

VM_REGISTER(ExpBar) {
  t.field("bgSpr", &ExpBar::bgSpr).optional();
  t.field("imgSpr", &ExpBar::imgSpr).optional();
  t.field("imgx", &ExpBar::imgx);
  t.field("imgy", &ExpBar::imgy);
  t.field("cur", &ExpBar::cur);
  t.field("max", &ExpBar::max);
  t.field("isSingle", &ExpBar::isSingle);
  t.field("isBigCHN", &ExpBar::isBigCHN);
  t.field("isBigEN", &ExpBar::isBigEN);
  t.method("hideP", &ExpBar::hideP);
  t.method("setSingleText", &ExpBar::setSingleText);
  t.method("setBigCHN", &ExpBar::setBigCHN);
  t.method("setBigEN", &ExpBar::setBigEN);
}
