#pragma once

/// Reward names carried through a reward video and back in "AD_jl".
class ADType {
 public:
  /// Unused reward name.
  static constexpr const char* maoliang = "maoliang";
  /// Doubled offline income.
  static constexpr const char* lixian = "lixian";
  /// Doubled gold gain.
  static constexpr const char* goldget = "goldget";
  /// Unused reward name.
  static constexpr const char* zidong = "zidong";
};
