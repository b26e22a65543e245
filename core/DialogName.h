#pragma once

/// Dialog names.
class DialogName {
 public:
  /// The offline-income dialog (unused).
  static constexpr const char* LIXIAN = "lixian";
};
