#include "velmora/Component.h"

#include "SceneAccess.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneAccess::componentEnabledChanged(this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return alive() && enabled_ && node_ && node_->activeInHierarchy();
}

std::string_view Component::typeName() const {
  return typeInfo_ ? std::string_view(typeInfo_->name) : std::string_view();
}

}  // namespace vm

namespace vm {
// A component freed without going through destruction (a copy never attached to the scene)
// must not leave routines pointing at it.
Component::~Component() { cancelRoutinesOf(this); }
}  // namespace vm
