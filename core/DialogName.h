#pragma once

/// Dialog names.
class DialogName {
 public:
  static constexpr const char* LIXIAN = "lixian";
};
