// Placeholder until the subsystem lands; delete this file when it does.
#include "Subsystems.h"
#include "SceneAccess.h"
namespace vm {
void installMotion(Engine&) {}
}  // namespace vm
