/*
 * Turns mouse button 0 into calls on the handler components of the collider's node. A press stores
 * the collider it hit in pressed_, and drag and release go to that one wherever the pointer has
 * moved since. Each update handles one phase at most, with the press tested first.
 */
#include "ColliderPointer.h"

#include <vector>

#include "PhysicsWorld.h"
#include "SceneAccess.h"
#include "velmora/Collider2D.h"
#include "velmora/ColliderEvents.h"
#include "velmora/EventSystem.h"
#include "velmora/Input.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"

namespace vm {

void ColliderPointer::update() {
  Vec2 pointer = Input::mousePosition();
  if (Input::getMouseButtonDown(0)) {
    // A press a button took (the top bar's, a dialog's) is not for the bodies behind it.
    Collider2D* hit =
        EventSystem::isPressOnWidget() ? nullptr : Physics2D::overlapScreenPoint(pointer);
    pressed_ = hit;
    if (hit) send(hit, &IColliderPointerHandler::onMouseDown, "onMouseDown");
    return;
  }
  if (Input::getMouseButtonUp(0)) {
    Collider2D* c = pressed_.get();
    // Cleared before the handlers run, so the press is over whatever they do.
    pressed_ = nullptr;
    if (!c || !PhysicsWorld::present(c)) return;
    send(c, &IColliderPointerHandler::onMouseUp, "onMouseUp");
    // onMouseUp may have disabled the collider or queued its node for destruction, so presence is
    // tested again.
    if (PhysicsWorld::present(c) && Physics2D::overlapScreenPoint(pointer) == c)
      send(c, &IColliderPointerHandler::onMouseUpAsButton, "onMouseUpAsButton");
    return;
  }
  if (Input::getMouseButton(0)) {
    Collider2D* c = pressed_.get();
    if (c && PhysicsWorld::present(c))
      send(c, &IColliderPointerHandler::onMouseDrag, "onMouseDrag");
  }
}

void ColliderPointer::send(Collider2D* collider, void (IColliderPointerHandler::*fn)(),
                           const char* name) {
  // Handlers may add components to this node, so the loop walks a copy of the list.
  std::vector<Component*> components;
  for (auto& c : collider->node()->components()) components.push_back(c.get());
  for (Component* c : components) {
    if (!c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<IColliderPointerHandler*>(c);
    if (h) guarded(SceneAccess::describe(c, name), [&] { (h->*fn)(); });
  }
}

}  // namespace vm
