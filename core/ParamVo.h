#pragma once
#include <cstdint>
#include <functional>
#include <string>

/// Parameters handed to a screen or dialog when it is shown.
class ParamVo {
 public:
  /// Name of the screen or dialog being opened (the screen manager writes it).
  std::string name;
  /// An integer, e.g. the level number for the level screen.
  int32_t paramInt = 0;
  /// A 64-bit integer, e.g. the gold-gain dialog's amount.
  int64_t paramLong = 0;
  /// A text, e.g. a dialog body.
  std::string paramStr;
  /// Optional callbacks, e.g. the OK and Cancel handlers of the alert dialog.
  std::function<void()> action;
  std::function<void()> action2;
  /// A flag, e.g. the alert dialog's level style.
  bool paramBool = false;

  /// Empty parameters, or ones with a name, a level number or two callbacks.
  ParamVo() = default;
  explicit ParamVo(std::string name) : name(std::move(name)) {}
  explicit ParamVo(const char* name) : name(name) {}
  explicit ParamVo(int32_t paramInt) : paramInt(paramInt) {}
  ParamVo(std::function<void()> action, std::function<void()> action2)
      : action(std::move(action)), action2(std::move(action2)) {}
};
