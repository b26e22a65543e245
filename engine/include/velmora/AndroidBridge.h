#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vm {

/// Calls into the Android side of the app (Java classes of the host application). Off Android
/// there is nothing to call: each call is logged and recorded, and reports false.
class AndroidBridge {
 public:
  /// One call made through the bridge.
  struct Call {
    /// The Java class, by its full dotted name.
    std::string className;
    /// The method called on it.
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

  /// The player's answer to a runtime permission request.
  enum class PermissionAnswer { Granted, Denied, DeniedForGood };
  /// The three answer callbacks of one request; each receives the permission's name. A missing
  /// one is skipped.
  struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedForGood;
  };
  /// Decides the answer off Android.
  using PermissionAnswerer = std::function<PermissionAnswer(const std::string& permission)>;

  /// Asks the system for the runtime permission `permission` (an Android name such as
  /// "android.permission.CAMERA"); exactly one callback runs with the answer. Off Android a
  /// stand-in answers at once, on the calling thread: the answerer set below, else the setting
  /// "permission-answer" (granted, denied or denied-forever; granted when unset; anything else
  /// is logged and answers denied).
  static void requestPermission(const std::string& permission, PermissionCallbacks callbacks);
  /// Replaces the stand-in's answerer (null: back to the setting).
  static void setPermissionAnswerer(PermissionAnswerer answerer);
  /// The permissions asked for so far, oldest first (tests read these).
  static std::vector<std::string> permissionRequests();

  /// Calls made so far, oldest first (tests read these).
  static std::vector<Call> calls();
  /// Forgets the calls, the permission requests and the answerer.
  static void clearCalls();
};

}  // namespace vm
