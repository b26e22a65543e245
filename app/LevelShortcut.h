#pragma once
#include <string>

#include "velmora/Component.h"

class ConfigManager;

/// `velmora --level N`: the game opens level N at once (its number from 1 or its catalogue id
/// from 1001, up to the catalogue's last), past the login screen and the privacy question, for
/// people who check or design levels. The run plays on a copy of the save in a folder of its own,
/// so the player's progress is neither read back changed nor written.
class LevelShortcut : public vm::Component {
 public:
  /// Start step: with --level, points the data folder at a fresh copy of the save.
  static int startStep();
  /// After the scene is built: checks N against the catalogue and arms the shortcut. False
  /// (with the reason logged) for a level the catalogue does not have.
  static bool arm();
  /// The level number that `value` names (a number 1…total or an id of the catalogue); 0 when
  /// none.
  static int levelFor(const std::string& value);
  /// Why `value` names no level of `catalogue` (the valid range), or "" when it names one.
  static std::string rangeProblem(const std::string& value, ConfigManager& catalogue);

  /// The first frame: the start button's work, done for the player.
  void update() override;

 private:
  int frames_ = 0;
};
