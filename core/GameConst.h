#pragma once
#include <array>
#include <string>

/// Game-wide constants.
class GameConst {
 public:
  /// The advertising SDK's application id (9 decimal digits), from the "ad-app-id" setting.
  static std::string AD();

  /// Unused numbering constants.
  static constexpr int cj_1 = 1, cj_2 = 2, cj_3 = 3, cj_4 = 4, cj_5 = 5;
  static constexpr int cj_6 = 6, cj_7 = 7, cj_8 = 8, cj_9 = 9, cj_10 = 10;
  /// Unused skin numbers and their order.
  static constexpr int skin_1 = 1, skin_2 = 2, skin_3 = 3, skin_4 = 4;
  static constexpr int skin_5 = 5, skin_6 = 6, skin_7 = 7, skin_8 = 8;
  static constexpr std::array<int, 8> skinAry{3, 2, 1, 4, 5, 6, 7, 8};
  /// Unused limit.
  static constexpr int zidongLimit = 5;
};
