#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// The game's only scene and what the executable and the script runner learn about it.
class MainScene {
 public:
  /// Load path of the scene template.
  static constexpr const char* kTemplate = "prefab/scene/Main";

  /// Checks the level catalogue, then builds the scene under the engine's canvas. False, with
  /// the reason logged, when the catalogue is unusable or the template cannot be built.
  static bool build();
  /// Problems that stop the game from starting (the catalogue check); empty when fine.
  static std::vector<std::string> checkStart();

  /// Registers the scene builder, the dump providers, the catalogue check and the script
  /// command that opens dialogs (DialogCommand) with vm::App.
  static void registerWithApp();
  /// Removes what registerWithApp added (tests).
  static void unregisterFromApp();

  // Parts of the script runner's dump.
  /// The game state.
  static nlohmann::json dumpGame();
  /// The screens, each with whether it is shown.
  static nlohmann::json dumpScreens();
  /// The dialogs, each with whether it is shown.
  static nlohmann::json dumpDialogs();
  /// Texts of the notices on screen, oldest slot first.
  static nlohmann::json dumpNotices();
  /// The level on the level screen: number, catalogue id and title, and its template copy.
  static nlohmann::json dumpLevel();
};
