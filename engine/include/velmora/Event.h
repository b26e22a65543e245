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
  /// The component called; a destroyed one makes the binding do nothing.
  Ref<Component> target;
  /// The registered method of the target's type.
  const MethodInfo* method = nullptr;
  /// The template gave "arg": the method gets fixedArg (maybe null) instead of the event's.
  bool hasFixedArg = false;
  /// The node passed as the one argument when hasFixedArg.
  Ref<Node> fixedArg;
};

/// An event that components raise: persistent template bindings plus listeners added in code.
/// Every call runs inside a guard.
class Event {
 public:
  /// A listener added in code; it gets the event's arguments.
  using Listener = std::function<void(const Args&)>;
  /// Adds a code listener; returns its id.
  int addListener(Listener fn);
  /// Removes the listener `id` (an unknown id does nothing); a listener may remove itself.
  void removeListener(int id);
  /// Removes every code listener; the template's bindings stay.
  void removeAllListeners();
  /// Calls the bindings (in template order), then the listeners (in order added). A binding
  /// whose target is destroyed, disabled or on an inactive node is skipped, like a click on a
  /// hidden button; an exception ends only that call (it is logged).
  void invoke(const Args& args = {}) const;
  /// How many template bindings the event holds.
  size_t bindingCount() const { return bindings.size(); }

  /// The persistent bindings, as the template loader resolved them.
  std::vector<Binding> bindings;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace vm
