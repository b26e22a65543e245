/*
 * Shows a level number with one of two marker sprites, chosen by comparing it with curGk during
 * the call, so a later change of curGk needs another updateData.
 */
#include "home/GkCell.h"

#include <string>

#include "core/GameManager.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GkCell) {
  t.field("txt_gk", &GkCell::txt_gk);
  t.field("img_gk", &GkCell::img_gk);
  t.field("index", &GkCell::index);
}

void GkCell::updateData(int value) {
  index = value;
  if (txt_gk) txt_gk->text = std::to_string(value);
  if (!img_gk) return;
  bool current = value == GameManager::Instance().curGk;
  img_gk->sprite = vm::Sprite::load(current ? "img/res/selgk" : "img/res/nogk");
}
