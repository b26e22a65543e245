#pragma once
#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Object.h"
#include "velmora/PointerEvents.h"

namespace vm {

class Graphic;

/// How a selectable shows its state.
enum class SelectableTransition { None = 0, ColorTint = 1 };

/// Base of the interactive widgets (Button, Toggle): whether they respond, a pressed state and
/// the tint of a target graphic. The widget catches the pointer through a Graphic on its node or
/// a child; a non-interactable widget still catches it, so nothing behind it is pressed.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  /// False ignores the pointer (a CanvasGroup with interactable false above does the same).
  bool interactable = true;
  /// ColorTint tints the target graphic by state; None leaves it alone.
  SelectableTransition transition = SelectableTransition::ColorTint;
  /// The graphic to tint; unset means the Graphic on this node.
  Ref<Graphic> targetGraphic;
  /// Multiplied into the target graphic's colour while pressed.
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  /// Multiplied into the target graphic's colour while not interactable.
  Color disabledColor = Color::white();

  /// Interactable here and not switched off by a CanvasGroup above.
  bool isInteractable() const;
  /// True while the finger that pressed this widget is down and still over it.
  bool isPressed() const;

  /// The left button (0) presses the widget; other buttons are ignored.
  void onPointerDown(PointerEventData& eventData) override;
  /// The left button's release ends the press.
  void onPointerUp(PointerEventData& eventData) override;
  /// The pointer is over the widget again: a held press shows again.
  void onPointerEnter(PointerEventData& eventData) override;
  /// The pointer left the widget: the press stops showing but is kept.
  void onPointerExit(PointerEventData& eventData) override;

  /// Shows the current state's tint.
  void onEnable() override;
  /// Forgets press and hover and puts back the colour channels the tint set.
  void onDisable() override;
  /// Once a frame: shows plain writes to `interactable` or to a CanvasGroup above.
  void lateUpdate() override;

 protected:
  enum class VisualState { Normal, Pressed, Disabled };
  /// Brings the tint in line with the current state.
  void refreshVisual();

 private:
  Graphic* tintTarget() const;
  VisualState currentState() const;
  void restoreTint();

  bool pointerDown_ = false;
  bool pointerInside_ = false;
  VisualState shown_ = VisualState::Normal;
  // The tinted graphic and the colour it had before the tint, put back when the tint ends.
  Ref<Graphic> tinted_;
  Color baseColor_;
  Color appliedColor_;
};

}  // namespace vm
