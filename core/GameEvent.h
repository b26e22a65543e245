#pragma once

/// Names of the game-flow events (exact, case-sensitive map keys of the event bus).
class GameEvent {
 public:
  /// Coin flight starts; payload valVec3 = world start position.
  static constexpr const char* Gold_fly = "gold_fly";
  /// The gold balance changed; no payload.
  static constexpr const char* Gold_update = "gold_update";
  /// Declared; neither posted nor listened to.
  static constexpr const char* Update_sel = "Update_sel";
  /// Declared; neither posted nor listened to.
  static constexpr const char* Reduce_ax = "Reduce_ax";
  /// Retry from the fail dialog.
  static constexpr const char* Reset_game = "Reset_game";
  /// Back to the home screen from the fail dialog.
  static constexpr const char* Goto_home = "goto_home";
  /// The login screen hands over to the home screen.
  static constexpr const char* open_gameview = "open_gameview";
  /// Load the current level.
  static constexpr const char* Next_game = "next_game";
  /// Asks the home screen to leave the level view for the level grid (the ending's button).
  static constexpr const char* Show_grid = "show_grid";
  /// A level script saw its puzzle solved.
  static constexpr const char* Tan_guo = "tan_guo";
  /// A level button set curGk; open the level screen.
  static constexpr const char* Start_game = "start_game";
  /// A level was skipped with gold.
  static constexpr const char* Tiao_game = "tiao_game";
};
