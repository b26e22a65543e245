#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {

class Node;
class Component;
struct MethodInfo;

/// One argument passed by an event to its listeners and bound methods.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec2, Node*, Component*>;
/// The argument list an event carries.
using Args = std::vector<Value>;

/// A persistent binding stored in a template: call `method` on `target`, optionally always
/// with one fixed node argument instead of the event's own arguments.
struct Binding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  bool hasFixedArg = false;
  Ref<Node> fixedArg;
};

/// An event that components raise: persistent template bindings plus listeners added in code.
/// Every call runs inside a guard.
class Event {
 public:
  using Listener = std::function<void(const Args&)>;
  /// Adds a code listener; returns its id.
  int addListener(Listener fn);
  void removeListener(int id);
  void removeAllListeners();
  /// Calls the bindings (in template order), then the listeners (in order added).
  void invoke(const Args& args = {}) const;
  size_t bindingCount() const { return bindings.size(); }

  std::vector<Binding> bindings;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace vm
