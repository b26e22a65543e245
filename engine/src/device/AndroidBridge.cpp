/*
 * Records calls to Java classes without making them, and answers permission requests at once from
 * an installed answerer or from a setting. The requester's callback therefore runs before
 * requestPermission returns, on the calling thread. One mutex guards the recorded calls, the
 * requested permissions and the answerer; both lists grow until clearCalls empties them.
 */
#include "velmora/AndroidBridge.h"

#include <mutex>

#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace vm {
namespace {

std::mutex gMutex;
std::vector<AndroidBridge::Call> gCalls;
std::vector<std::string> gPermissions;
AndroidBridge::PermissionAnswerer gAnswerer;

// An unset value counts as granted, while an unknown one is logged and treated as denied.
AndroidBridge::PermissionAnswer answerFromSettings() {
  std::string answer = Settings::instance().get("permission-answer");
  if (answer.empty() || answer == "granted") return AndroidBridge::PermissionAnswer::Granted;
  if (answer == "denied-forever") return AndroidBridge::PermissionAnswer::DeniedForGood;
  if (answer != "denied")
    Log::warning("AndroidBridge: permission-answer \"" + answer +
                 "\" is none of granted, denied, denied-forever; answering denied");
  return AndroidBridge::PermissionAnswer::Denied;
}

// The false result tells callers that no call took place. The lock covers only the list, so
// logging happens without it.
bool record(const std::string& className, const std::string& method, bool created) {
  {
    std::lock_guard lock(gMutex);
    gCalls.push_back({className, method, created});
  }
  // This build has no Java side; an Android build replaces this file with a JNI one.
  Log::log("AndroidBridge: " + std::string(created ? "new " : "") + className + "." + method +
           "() skipped (not on Android)");
  return false;
}

}  // namespace

bool AndroidBridge::callStatic(const std::string& className, const std::string& method) {
  return record(className, method, false);
}

bool AndroidBridge::createAndCall(const std::string& className, const std::string& method) {
  return record(className, method, true);
}

bool AndroidBridge::available() { return false; }

void AndroidBridge::requestPermission(const std::string& permission,
                                      PermissionCallbacks callbacks) {
  PermissionAnswerer answerer;
  {
    std::lock_guard lock(gMutex);
    gPermissions.push_back(permission);
    // A copy is taken so that another thread can replace or clear the answerer while this one
    // runs.
    answerer = gAnswerer;
  }
  // The answer runs outside the lock: a callback commonly asks for the next permission.
  PermissionAnswer answer = answerer ? answerer(permission) : answerFromSettings();
  const auto& callback = answer == PermissionAnswer::Granted  ? callbacks.granted
                         : answer == PermissionAnswer::Denied ? callbacks.denied
                                                              : callbacks.deniedForGood;
  // The caller may leave out callbacks it has no use for; an empty one is skipped.
  if (callback) callback(permission);
}

void AndroidBridge::setPermissionAnswerer(PermissionAnswerer answerer) {
  std::lock_guard lock(gMutex);
  gAnswerer = std::move(answerer);
}

std::vector<std::string> AndroidBridge::permissionRequests() {
  // The caller gets a copy, which later requests do not change.
  std::lock_guard lock(gMutex);
  return gPermissions;
}

std::vector<AndroidBridge::Call> AndroidBridge::calls() {
  std::lock_guard lock(gMutex);
  return gCalls;
}

void AndroidBridge::clearCalls() {
  std::lock_guard lock(gMutex);
  gCalls.clear();
  gPermissions.clear();
  // The answerer goes too, so later requests fall back to the setting; install a new one after
  // clearing, not before.
  gAnswerer = nullptr;
}

}  // namespace vm
