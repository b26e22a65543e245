#pragma once
#include <string>
#include <vector>

namespace vm {

/// Calls into the Android side of the app (Java classes of the host application). Off Android
/// there is nothing to call: each call is logged and recorded, and reports false.
class AndroidBridge {
 public:
  /// One call made through the bridge.
  struct Call {
    std::string className;
    std::string method;
    bool created = false;  ///< createAndCall (a new instance) rather than callStatic
  };

  /// Calls the static, argument-less `method` of `className`. True when it ran.
  static bool callStatic(const std::string& className, const std::string& method);
  /// Creates an instance of `className` (no constructor arguments) and calls its argument-less
  /// `method`. True when it ran.
  static bool createAndCall(const std::string& className, const std::string& method);
  /// True on Android, where calls reach Java.
  static bool available();

  /// Calls made so far, oldest first (tests read these).
  static std::vector<Call> calls();
  static void clearCalls();
};

}  // namespace vm
