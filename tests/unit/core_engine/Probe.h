#pragma once
#include <string>
#include <vector>

#include "velmora/Component.h"
#include "velmora/Node.h"

namespace vmtest {

/// Writes "tag:hook" to a shared journal for every hook it receives; throws from the hook
/// named in `throwIn`.
class Probe : public vm::Component {
 public:
  std::string tag;
  std::string throwIn;
  int updates = 0;

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override {
    ++updates;
    note("update");
  }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  /// A method for invoke and bindings.
  void ping() { note("ping"); }

  /// Adds a probe with `tag` to `node`. Its awake and onEnable, if the node is live, are
  /// journalled untagged, since they run before the tag can be set.
  static Probe* add(vm::Node* node, const std::string& tag);
  static std::vector<std::string>& journal();
  /// The journal entries of one tag, without the tag.
  static std::vector<std::string> of(const std::string& tag);

 private:
  void note(const char* hook);
};

}  // namespace vmtest
