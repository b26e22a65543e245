#pragma once
#include <string>

#include "velmora/Component.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// One level button of the home screen's grid: shows a level number (or a lock) and a
/// background whose sprite marks the level's state; a tap starts its level.
class GkBtn : public vm::Component {
 public:
  /// Colour code of the next level to play and of locked levels ("whjte").
  static constexpr int kWhite = 1;
  /// Colour code of a level passed by solving ("green").
  static constexpr int kGreen = 2;
  /// Colour code of a level passed by skipping ("red").
  static constexpr int kRed = 3;

  /// The level number shown on the button.
  vm::Ref<vm::Text> txt_num;
  /// The background; its sprite marks the level's state.
  vm::Ref<vm::Image> img_bg;
  /// The lock icon.
  vm::Ref<vm::Image> img_suo;
  /// The corner mark that tells solved (a tick) from skipped (the skip sign) without colour.
  vm::Ref<vm::Image> img_mark;
  /// The level the button starts; -1 while locked.
  int gkIndex = -1;
  /// The level of the button's place on the grid, open or locked (the home screen sets it).
  int tileGk = 0;

  /// The notice of a press on a locked button.
  static std::string lockedNotice(int gk, int nextOpen);
  /// How far and how long the locked button shakes (layout units, seconds per leg).
  static constexpr float kShakeOffset = 10;
  static constexpr float kShakeLeg = 0.05f;

  /// Opens the button for level `index`: its number shown, the lock hidden.
  void setCont(int index);
  /// Background sprite for colour code `type` (1 "whjte", 2 "green", 3 "red"), and the mark
  /// of a solved (2) or skipped (3) level.
  void changeColor(int type);
  /// Locks the button: no number, the lock shown, colour code 1.
  void setLock();
  /// The button's click: starts its level; a locked one shakes and says what opens it.
  void onClickStart();

  /// The sprite load path of a colour code; other codes give the folder with an empty name.
  static std::string spritePathFor(int type);
  /// The mark's load path for a colour code; "" for none.
  static std::string markPathFor(int type);

 private:
  void shake();
  float restX_ = 0;
  bool shaking_ = false;
};
