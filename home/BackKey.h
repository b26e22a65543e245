#pragma once
#include "velmora/Component.h"
#include "velmora/Object.h"

class GameView;

/// The phone's back key (Escape on the desktop): closes the topmost dialog, else leaves a
/// level for the home screen, else does nothing. Sits on the scene's root node.
class BackKey : public vm::Component {
 public:
  /// The home screen, whose home button leads out of a level.
  vm::Ref<GameView> gameView;

  void update() override;
  /// What one press of the back key does; true when it did something.
  bool goBack();
};
