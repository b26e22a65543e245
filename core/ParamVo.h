#pragma once
#include <cstdint>
#include <functional>
#include <string>

/// Parameters handed to a screen or dialog when it is shown.
class ParamVo {
 public:
  /// Name of the screen or dialog being opened (the screen manager writes it).
  std::string name;
  int32_t paramInt = 0;
  int64_t paramLong = 0;
  std::string paramStr;
  /// Optional callbacks, e.g. the OK and Cancel handlers of the alert dialog.
  std::function<void()> action;
  std::function<void()> action2;
  bool paramBool = false;

  ParamVo() = default;
  explicit ParamVo(std::string name) : name(std::move(name)) {}
  explicit ParamVo(const char* name) : name(name) {}
  explicit ParamVo(int32_t paramInt) : paramInt(paramInt) {}
  ParamVo(std::function<void()> action, std::function<void()> action2)
      : action(std::move(action)), action2(std::move(action2)) {}
};
