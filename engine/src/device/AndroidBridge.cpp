#include "velmora/AndroidBridge.h"

#include <mutex>

#include "velmora/Log.h"

namespace vm {
namespace {

std::mutex gMutex;
std::vector<AndroidBridge::Call> gCalls;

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

std::vector<AndroidBridge::Call> AndroidBridge::calls() {
  std::lock_guard lock(gMutex);
  return gCalls;
}

void AndroidBridge::clearCalls() {
  std::lock_guard lock(gMutex);
  gCalls.clear();
}

}  // namespace vm
