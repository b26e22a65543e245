#pragma once
#include "velmora/Event.h"
#include "velmora/Selectable.h"

namespace vm {

/// A clickable widget. It draws nothing itself: a Graphic on its node or a child catches the
/// pointer, and a click there (press and release over the button) raises onClick.
class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Raised without arguments on each click while the button is interactable.
  Event onClick;

  /// Clicks the button from code: raises onClick if it is active and interactable.
  void press();
  /// A left click (button 0) presses the button; others are ignored.
  void onPointerClick(PointerEventData& eventData) override;
};

}  // namespace vm
