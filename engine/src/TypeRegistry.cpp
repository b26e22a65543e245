/*
 * Holds the component types and turns JSON values into their fields. Types are inserted one by
 * one; the first lookup after an insertion merges inherited fields and methods into each type, so
 * later searches need only one list. The converters at the end share one contract: they return an
 * empty string on success and a message otherwise. Those for nodes, components and events follow
 * paths through a ResolveContext, so the tree must be in place before they run.
 */
#include "velmora/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "velmora/Log.h"

namespace vm {
namespace {

struct Store {
  std::deque<TypeInfo> types;  // deque: addresses stay stable as types are added
  std::unordered_map<std::string, TypeInfo*> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  bool finalized = false;
};

// A static inside the function exists from its first use, so registrations from static
// initialisers can run in any order.
Store& store() {
  static Store s;
  return s;
}

}  // namespace

TypeInfo& TypeRegistry::insert(TypeInfo info) {
  Store& s = store();
  if (s.byName.count(info.name)) {
    // Templates name types by these strings: a second class under a taken name would get the
    // first one's fields and factory mixed with its own. Registration runs in static
    // initialisers, before the log exists, so say it plainly and stop in every build.
    std::fprintf(stderr, "velmora: component type registered twice: %s\n", info.name.c_str());
    std::abort();
  }
  s.types.push_back(std::move(info));
  TypeInfo& t = s.types.back();
  // The maps point at the stored element, as `info` has been moved from.
  s.byName[t.name] = &t;
  // A type marked sharedClass can be found by name only and leaves the entry for its C++ type to
  // another registration.
  if (!t.sharedClass) s.byType[t.type] = &t;
  // Makes the next lookup merge again. Fields already inherited are then skipped by name, so a
  // repeat adds no duplicates.
  s.finalized = false;
  return t;
}

void TypeRegistry::finalize() {
  Store& s = store();
  if (s.finalized) return;
  s.finalized = true;
  // Copy inherited fields and methods, bases first; a derived declaration wins over its base's.
  std::unordered_map<TypeInfo*, bool> done;
  std::function<void(TypeInfo&)> resolve = [&](TypeInfo& t) {
    // Each type is handled once per run, however many types derive from it.
    if (done[&t]) return;
    done[&t] = true;
    if (t.baseName.empty()) return;
    auto it = s.byName.find(t.baseName);
    if (it == s.byName.end()) {
      Log::error("component type " + t.name + " names unknown base " + t.baseName);
      return;
    }
    TypeInfo& b = *it->second;
    // The base is completed first, so its lists already hold what it inherits: for C from B from
    // A, C needs to copy from B only.
    resolve(b);
    t.base = &b;
    for (auto& f : b.fields)
      if (!t.field(f.name)) t.fields.push_back(f);
    for (auto& m : b.methods)
      if (!t.method(m.name)) t.methods.push_back(m);
  };
  for (auto& t : s.types) resolve(t);
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  finalize();
  auto& s = store();
  auto it = s.byName.find(std::string(name));
  return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
  finalize();
  auto& s = store();
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second;
}

std::shared_ptr<Component> TypeRegistry::create(std::string_view name) {
  const TypeInfo* t = find(name);
  // Null for an unknown name as well as for a type without a factory.
  return t && t->factory ? t->factory() : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  finalize();
  std::vector<const TypeInfo*> out;
  for (auto& t : store().types) out.push_back(&t);
  return out;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
  // Follows the base links set by finalize(); a type counts as being itself.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

bool FieldInfo::resolvesReferences() const {
  // A list is judged by its elements: a list of node references has to wait for the tree, a list
  // of numbers does not.
  FieldKind k = kind == FieldKind::List ? elementKind : kind;
  return k == FieldKind::NodeRef || k == FieldKind::ComponentRef || k == FieldKind::Event;
}

Node* ResolveContext::node(const std::string& path) const {
  if (!root) return nullptr;
  // An empty path and "." both name the root, not the node that holds the component.
  if (path.empty() || path == ".") return root;
  return root->find(path);
}

namespace detail {

std::string toBool(const nlohmann::json& j, bool& out) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return {};
  }
  // Integers are accepted too: 0 is false and any other number true.
  if (j.is_number_integer()) {
    out = j.get<int64_t>() != 0;
    return {};
  }
  return "expected a boolean";
}

std::string toInt(const nlohmann::json& j, int64_t& out) {
  // A number written with a fraction, even 3.0, is not an integer here and is refused.
  if (j.is_number_integer()) {
    out = j.get<int64_t>();
    return {};
  }
  if (j.is_boolean()) {
    out = j.get<bool>() ? 1 : 0;
    return {};
  }
  return "expected an integer";
}

std::string toFloat(const nlohmann::json& j, double& out) {
  if (j.is_number()) {
    out = j.get<double>();
    return {};
  }
  return "expected a number";
}

std::string toString(const nlohmann::json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return {};
  }
  return "expected a string";
}

std::string toVec2(const nlohmann::json& j, Vec2& out) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>()};
    return {};
  }
  return "expected [x, y]";
}

std::string toColor(const nlohmann::json& j, Color& out) {
  // A string that does not parse matches neither branch and ends at the message below.
  if (j.is_string() && Color::parse(j.get_ref<const std::string&>().c_str(), out)) return {};
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (auto& v : j)
      if (!v.is_number()) return "expected colour numbers";
    // Three numbers give an opaque colour: alpha is 1.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
           j.size() == 4 ? j[3].get<float>() : 1.f};
    return {};
  }
  return "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])";
}

std::string toSprite(const nlohmann::json& j, Sprite& out) {
  // Null and an empty path both clear the sprite and are not errors.
  if (j.is_null()) {
    out = Sprite();
    return {};
  }
  if (!j.is_string()) return "expected a sprite load path";
  const auto& path = j.get_ref<const std::string&>();
  if (path.empty()) {
    out = Sprite();
    return {};
  }
  // Checked before loading so that a missing sprite gives a message here.
  if (!Sprite::exists(path)) return "sprite not found: " + path;
  out = Sprite::load(path);
  return {};
}

std::string toNode(const nlohmann::json& j, const ResolveContext& ctx, Node*& out) {
  // Null clears the reference, whereas an empty string means the root node.
  if (j.is_null()) {
    out = nullptr;
    return {};
  }
  if (!j.is_string()) return "expected a node path";
  const auto& path = j.get_ref<const std::string&>();
  out = ctx.node(path);
  if (!out) return "no node at path \"" + path + "\"";
  return {};
}

// Takes null, a node path, or an object with "node" and an optional "type". `out` is null whenever
// a message is returned.
std::string toComponent(const nlohmann::json& j, const ResolveContext& ctx, std::type_index type,
                        Component*& out) {
  out = nullptr;
  if (j.is_null()) return {};
  std::string path;
  std::string typeName;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object() && j.contains("node")) {
    if (!j["node"].is_string() || (j.contains("type") && !j["type"].is_string()))
      return "expected {\"node\": path, \"type\": name}";
    path = j["node"].get<std::string>();
    if (j.contains("type")) typeName = j["type"].get<std::string>();
  } else {
    return "expected a node path";
  }
  Node* n = ctx.node(path);
  if (!n) return "no node at path \"" + path + "\"";
  // Without an explicit type, the field's own C++ type decides which component is looked for.
  if (typeName.empty()) {
    const TypeInfo* t = TypeRegistry::find(type);
    if (!t) return "field type is not a registered component";
    typeName = t->name;
  }
  out = n->getComponentByType(typeName);
  if (!out) return "node \"" + path + "\" has no " + typeName;
  return {};
}

std::string toEvent(const nlohmann::json& j, const ResolveContext& ctx, Event& out) {
  if (!j.is_array()) return "expected a list of bindings";
  // The JSON list replaces earlier bindings, so an override does not add to those of the nested
  // template.
  out.bindings.clear();
  // Stands in for a missing "target", which therefore means the root. It is static so that the
  // reference taken below stays valid without a copy.
  static const std::string kRoot;
  // Every copy of a template resolves its bindings again, so lookups avoid copies and the
  // message text is made only on failure.
  auto member = [](const nlohmann::json& b, const char* key) -> const nlohmann::json* {
    auto it = b.find(key);
    return it == b.end() ? nullptr : &*it;
  };
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& b = j[i];
    auto fail = [i](const std::string& message) {
      return "binding " + std::to_string(i) + ": " + message;
    };
    const nlohmann::json* methodJ = b.is_object() ? member(b, "method") : nullptr;
    if (!methodJ || !methodJ->is_string())
      return fail("expected {\"target\", \"type\", \"method\"}");
    const nlohmann::json* targetJ = member(b, "target");
    const nlohmann::json* typeJ = member(b, "type");
    const nlohmann::json* argJ = member(b, "arg");
    if (targetJ && !targetJ->is_string()) return fail("\"target\" must be a string");
    if (typeJ && !typeJ->is_string()) return fail("\"type\" must be a string");
    if (argJ && !argJ->is_null() && !argJ->is_string())
      return fail("\"arg\" must be a node path or null");
    const std::string& targetPath = targetJ ? targetJ->get_ref<const std::string&>() : kRoot;
    Node* target = ctx.node(targetPath);
    if (!target) return fail("no node at path \"" + targetPath + "\"");
    const std::string& method = methodJ->get_ref<const std::string&>();
    Component* comp = nullptr;
    if (!typeJ || typeJ->get_ref<const std::string&>().empty()) {
      // Without a type, the first component in the node's order that has the method is bound; name
      // the type if several have it.
      for (auto& c : target->components())
        if (c->typeInfo() && c->typeInfo()->method(method)) {
          comp = c.get();
          break;
        }
    } else {
      comp = target->getComponentByType(typeJ->get_ref<const std::string&>());
    }
    if (!comp) return fail("no component on \"" + targetPath + "\" with method " + method);
    // A component found by its type may still lack the method, so it is looked up here for both
    // cases.
    const MethodInfo* m = comp->typeInfo() ? comp->typeInfo()->method(method) : nullptr;
    if (!m) return fail(std::string(comp->typeName()) + " has no bindable method " + method);
    Binding binding;
    binding.target = comp;
    binding.method = m;
    if (argJ) {
      // Set for a null "arg" as well: a fixed argument of null is not the same as having no "arg"
      // key.
      binding.hasFixedArg = true;
      if (!argJ->is_null()) {
        const std::string& argPath = argJ->get_ref<const std::string&>();
        Node* arg = ctx.node(argPath);
        if (!arg) return fail("no node at argument path \"" + argPath + "\"");
        binding.fixedArg = arg;
      }
    }
    out.bindings.push_back(std::move(binding));
  }
  return {};
}

}  // namespace detail
}  // namespace vm
