/*
 * Notifies persistent bindings first, then code listeners in the order they were added. The
 * listener loop uses an index, so a listener added during the call runs in the same pass.
 */
#include "velmora/Event.h"

#include "velmora/Component.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {

int Event::addListener(Listener fn) {
  listeners_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void Event::removeListener(int id) {
  std::erase_if(listeners_, [id](auto& e) { return e.first == id; });
}

void Event::removeAllListeners() { listeners_.clear(); }

void Event::invoke(const Args& args) const {
  for (size_t i = 0; i < bindings.size(); ++i) {
    const Binding& b = bindings[i];
    Component* target = b.target.get();
    if (!target || !b.method) continue;
    // A binding to an inactive object does nothing, like a click on a hidden button.
    if (!target->isActiveAndEnabled()) continue;
    const MethodInfo* m = b.method;
    std::string context = std::string(target->typeName()) + "." + m->name;
    if (b.hasFixedArg) {
      // The fixed node replaces the event's own arguments: the method gets it as its first
      // parameter, and fromArg fills further value parameters with defaults.
      Args fixed{Value(b.fixedArg.get())};
      guarded(context, [&] { m->call(target, fixed); });
    } else {
      guarded(context, [&] { m->call(target, args); });
    }
  }
  for (size_t i = 0; i < listeners_.size(); ++i) {
    auto fn = listeners_[i].second;  // a listener may remove itself
    guarded("event listener", [&] { fn(args); });
  }
}

}  // namespace vm
