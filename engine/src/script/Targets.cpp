// Target lookup of the script runner: @name, path:/A/B and field:Type.name[i].
#include <algorithm>
#include <charconv>
#include <vector>

#include "script/SceneQuery.h"
#include "velmora/Camera.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/ScriptRunner.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

// Lists a node before its children. A node queued for destruction is left out together with
// everything below it.
void preOrder(Node* n, std::vector<Node*>& out) {
  if (n->destroyQueued()) return;
  out.push_back(n);
  for (auto& c : n->children()) preOrder(c.get(), out);
}

// Returns a node that is both active and on screen. The topmost match that fails either test is
// remembered purely for the error message, which then says whether it is inactive or off screen.
Node* byName(const std::string& name, std::string* error) {
  std::vector<Node*> all;
  preOrder(Engine::instance().root(), all);
  Node* hidden = nullptr;
  // Later in pre-order is drawn later, so the last match is the topmost one.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Node* n = *it;
    if (n->name != name) continue;
    if (n->activeInHierarchy() && ScriptRunner::onScreen(n)) return n;
    if (!hidden) hidden = n;
  }
  if (error) {
    *error = "no active node named \"" + name + "\" on screen";
    if (hidden)
      *error += " (" + scenePath(hidden) + " is " +
                (hidden->activeInHierarchy() ? "off screen" : "inactive") + ")";
  }
  return nullptr;
}

Node* byPath(std::string path, std::string* error) {
  Node* root = Engine::instance().root();
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  // Node::path() spells the root's own name first; accept that form too.
  std::string rootPrefix = root->name + "/";
  // The path is tried as written first, so the root's name is stripped only when nothing matches
  // with it in place.
  Node* found = root->find(path);
  if (!found && path.rfind(rootPrefix, 0) == 0) found = root->find(path.substr(rootPrefix.size()));
  if (found && !found->destroyQueued()) return found;
  if (error) {
    // Name the deepest part that exists: it shows where the path went wrong.
    std::string known;
    Node* cur = root;
    size_t start = 0;
    // Walks one name at a time until a step fails. For Canvas/Pnel/Ok with no such panel, the
    // message says that /Canvas has no child "Pnel". If every part is found, the node was there
    // but queued for destruction, and the shorter message below is used.
    while (start <= path.size()) {
      size_t slash = path.find('/', start);
      std::string part =
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      Node* next = cur->find(part);
      if (!next) {
        *error = "no node at path /" + path + " (" + (known.empty() ? "the root" : known) +
                 " has no child \"" + part + "\")";
        return nullptr;
      }
      cur = next;
      known += "/" + part;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    *error = "no node at path /" + path;
  }
  return nullptr;
}

// Takes the first match in pre-order, so with several live components of a type the earliest in
// the tree is used. The isA test also lets derived types match.
Component* liveComponentOf(const TypeInfo* type) {
  std::vector<Node*> all;
  preOrder(Engine::instance().root(), all);
  for (Node* n : all)
    for (auto& c : n->components())
      if (c->typeInfo() && c->typeInfo()->isA(type->name) && c->isActiveAndEnabled())
        return c.get();
  return nullptr;
}

// Resolves text such as Shop.slots[2] in stages: split it, find the type and its field, find a
// live component, then read the nodes the field refers to. The stages run in that order so that
// the message names the first part that is wrong.
Node* byField(const std::string& target, std::string* error) {
  auto fail = [&](const std::string& message) -> Node* {
    if (error) *error = message;
    return nullptr;
  };
  size_t dot = target.find('.');
  if (dot == std::string::npos || dot == 0)
    return fail("field target needs Type.name, got \"" + target + "\"");
  std::string typeName = target.substr(0, dot);
  std::string fieldName = target.substr(dot + 1);
  // Stays at -1 when no index is written, which the list checks further down rely on.
  int index = -1;
  if (size_t bracket = fieldName.find('['); bracket != std::string::npos) {
    std::string digits = fieldName.substr(bracket + 1);
    // After the opening bracket there must be at least one character and the closing one, so "[]"
    // is refused here.
    if (digits.size() < 2 || digits.back() != ']')
      return fail("malformed index in field target \"" + target + "\"");
    digits.pop_back();
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Requiring the parse to reach the end refuses "[2x]"; "[-1]" parses but fails the sign test.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0)
      return fail("malformed index in field target \"" + target + "\"");
    fieldName.resize(bracket);
  }
  const TypeInfo* type = TypeRegistry::find(typeName);
  if (!type) return fail("unknown component type " + typeName);
  const FieldInfo* field = type->field(fieldName);
  if (!field) return fail(typeName + " has no field " + fieldName);
  // The accessor is tested before it is called, as not every field has one.
  if (!field->referencedNodes) return fail(typeName + "." + fieldName + " does not refer to nodes");
  Component* component = liveComponentOf(type);
  if (!component) return fail("no live " + typeName + " in the scene");
  std::vector<Node*> nodes = field->referencedNodes(component);
  bool isList = field->kind == FieldKind::List;
  // A single reference accepts [0] as well as no index; a list insists on an index.
  if (!isList && index > 0) return fail(typeName + "." + fieldName + " is not a list");
  if (isList && index < 0)
    return fail(typeName + "." + fieldName + " is a list: give an index, e.g. [0]");
  size_t i = index < 0 ? 0 : static_cast<size_t>(index);
  // An unset reference may also show up as an empty list, so the size is tested for single fields
  // too.
  if (i >= nodes.size())
    return fail(typeName + "." + fieldName + "[" + std::to_string(i) + "] is out of range (" +
                std::to_string(nodes.size()) + " entries)");
  if (!nodes[i] || nodes[i]->destroyQueued())
    return fail(target + " is empty (unset or destroyed)");
  return nodes[i];
}

}  // namespace

// Climbs from the node and puts each name in front, leaving out the root's own name. The root
// itself gives "/".
std::string scenePath(const Node* node) {
  Node* root = Engine::instance().root();
  std::string path;
  for (const Node* n = node; n && n != root; n = n->parent()) path = "/" + n->name + path;
  return path.empty() ? "/" : path;
}

bool isInterfaceNode(const Node* node) {
  const Node* canvas = Engine::instance().canvas();
  return node == canvas || (canvas && canvas->isAncestorOf(node));
}

// Only the component's own alive state counts, not whether its node is active, so text on hidden
// nodes can be read as well.
const Text* firstText(const Node* node) {
  for (auto& c : node->components())
    if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->alive()) return t;
  for (auto& child : node->children())
    if (const Text* t = firstText(child.get())) return t;
  return nullptr;
}

Node* ScriptRunner::findTarget(const std::string& target, std::string* error) {
  // Tested first because the lookups below use the engine's root without checking it.
  if (!Engine::instance().initialized()) {
    if (error) *error = "the engine is not running";
    return nullptr;
  }
  if (target.size() > 1 && target[0] == '@') return byName(target.substr(1), error);
  if (target.rfind("path:", 0) == 0) return byPath(target.substr(5), error);
  if (target.rfind("field:", 0) == 0) return byField(target.substr(6), error);
  if (error)
    *error = "unknown target \"" + target + "\" (use @name, path:/A/B or field:Type.name[i])";
  return nullptr;
}

namespace {
// Screen-space corners of a rect node: interface rects are in pixels already, world rects go
// through the camera.
void screenCorners(const Node* node, Vec2 out[4]) {
  node->worldCorners(out);
  // Pixels already; sending these corners through the camera would convert them twice.
  if (isInterfaceNode(node)) return;
  for (int i = 0; i < 4; ++i) out[i] = Camera::worldToScreen(out[i]);
}
}  // namespace

Vec2 ScriptRunner::screenPoint(const Node* node) {
  if (node->isRect()) {
    Vec2 c[4];
    screenCorners(node, c);
    // The mean of the corners is the centre even for a rotated rect, and does not depend on where
    // the pivot lies.
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  }
  if (isInterfaceNode(node)) return node->worldPosition();
  return Camera::worldToScreen(node->worldPosition());
}

bool ScriptRunner::onScreen(const Node* node) {
  Vec2 screen = Engine::instance().screenSize();
  if (node->isRect()) {
    Vec2 c[4];
    screenCorners(node, c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    // An overlap test on the box around the corners, so a partly visible rect counts. One spanning
    // x from -80 to 20 is on screen although its centre, -30, is not; @name finds such a node, but
    // a tap on it is refused.
    return minX <= screen.x && maxX >= 0 && minY <= screen.y && maxY >= 0;
  }
  // Without a rect there is no extent to overlap, so the single point has to lie within the
  // screen, edges included.
  Vec2 p = screenPoint(node);
  return p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y;
}

}  // namespace vm
