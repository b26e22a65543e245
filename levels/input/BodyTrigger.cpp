/*
 * Funnels the three trigger callbacks into one event, so a single bound method can handle them
 * all.
 */
#include "levels/input/BodyTrigger.h"

#include "velmora/Collider2D.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(BodyTrigger) { t.field("onTrigger", &BodyTrigger::onTrigger); }

void BodyTrigger::onTriggerEnter2D(vm::Collider2D* other) { raise(other, kEnter); }

void BodyTrigger::onTriggerStay2D(vm::Collider2D* other) { raise(other, kStay); }

void BodyTrigger::onTriggerExit2D(vm::Collider2D* other) { raise(other, kExit); }

void BodyTrigger::raise(vm::Collider2D* other, const char* phase) {
  // The order of these arguments is the contract with bound methods; changing it breaks their
  // parameter lists.
  onTrigger.invoke({vm::Value(static_cast<vm::Component*>(other)), vm::Value(node()),
                    vm::Value(std::string(phase))});
}
