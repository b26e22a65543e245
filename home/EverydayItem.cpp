/*
 * Fills one sign-in day from values its caller hands in. awake looks the children up by name and
 * must run before initData, which skips any text or tick that was not found.
 */
#include "home/EverydayItem.h"

#include <string>

#include "core/GameTool.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(EverydayItem) {}

void EverydayItem::awake() {
  vm::Node* self = node();
  vm::Node* day = self->find("day");
  vm::Node* text = self->find("Text");
  txt_day = day ? day->getComponent<vm::Text>() : nullptr;
  gou = self->find("gou");
  txt_val = text ? text->getComponent<vm::Text>() : nullptr;
}

std::string EverydayItem::dayLabel(int64_t index) { return "第" + std::to_string(index) + "天"; }

void EverydayItem::initData(int64_t index, int64_t reward, bool linqu) {
  if (vm::Text* t = txt_day.get()) t->text = dayLabel(index);
  if (vm::Node* tick = gou.get()) tick->setActive(linqu);
  if (vm::Text* t = txt_val.get()) t->text = GameTool::getBigStrEN(reward);
}
