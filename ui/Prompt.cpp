/*
 * Plays one notice as a timed sequence: grow in width, wait, shrink, then clear isUse. The notice
 * counts as in use until the shrink ends, and calling show during that time starts the sequence
 * over with the new text.
 */
#include "ui/Prompt.h"

#include "velmora/CanvasGroup.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

void Prompt::awake() {
  canvasGroup = node()->getComponent<vm::CanvasGroup>();
  if (!canvasGroup) canvasGroup = node()->addComponent<vm::CanvasGroup>();
  canvasGroup->alpha = 0;
}

void Prompt::show(const std::string& str) {
  isUse = true;
  if (txt) txt->text = str;
  if (canvasGroup) canvasGroup->alpha = 1;
  vm::Node* n = node();
  // A notice shown again from code restarts its own timing.
  vm::Tweens::kill(n);
  stopAllRoutines();
  // Slot 2, for example, sits at y = 100.
  n->setLocalPosition({0, static_cast<float>(cengIndex) * slotHeight});
  n->setLocalScale({0, 1});
  vm::Tweens::scale(n, vm::Vec2{1, 1}, popTime);
  vm::Ref<Prompt> self(this);
  delayCall(stayTime, [self] {
    // The notice may be gone by the time the delay ends.
    Prompt* p = self.get();
    if (!p) return;
    vm::Tweens::scale(p->node(), vm::Vec2{0, 1}, popTime).onComplete([self] {
      if (Prompt* q = self.get()) q->isUse = false;
    });
  });
}

VM_REGISTER(Prompt) {
  t.field("txt", &Prompt::txt);
  t.field("isUse", &Prompt::isUse);
  t.field("cengIndex", &Prompt::cengIndex);
}
