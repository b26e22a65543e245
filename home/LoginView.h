#pragma once
#include "ui/BaseScene.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

class PageDialog;
class YinSDialog;

/// The login screen: asks for consent on the first run, and its start button hands the game
/// over to the home screen (then it removes itself for good).
class LoginView : public BaseScene {
 public:
  /// The background picture.
  vm::Ref<vm::Node> bg;
  /// The privacy dialog.
  vm::Ref<YinSDialog> alertDialog;
  /// The policy pages inside the game, for devices that cannot open them.
  vm::Ref<PageDialog> pageDialog;

  /// Layout, the privacy dialog when consent is missing, then the screen start.
  void start() override;
  /// The start button: posts "open_gameview" and destroys the screen.
  void onOpenGame();
  /// The policy link: opens the privacy policy page.
  void onOpenXieyi();
};
