/*
 * Renders the type registry as a Markdown table, one row per registered type. The row loop passes
 * each type's field and method lists to a shared joiner, which calls a formatter per entry; field
 * formatting in turn asks for a readable kind name. Nothing is cached, so the result reflects the
 * registry at the time of the call.
 */
#include "script/TypeList.h"

#include <algorithm>
#include <vector>

#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

std::string kindName(FieldKind kind, std::type_index refType) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "integer";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vector";
    case FieldKind::Color:
      return "colour";
    case FieldKind::Sprite:
      return "sprite";
    case FieldKind::NodeRef:
      return "node";
    case FieldKind::ComponentRef: {
      // A reference to a class nobody registered can still be filled by {"node", "type"}.
      const TypeInfo* target = TypeRegistry::find(refType);
      return target ? target->name : "component";
    }
    case FieldKind::Event:
      return "event";
    case FieldKind::List:
      // Leaves the switch for the shared return below, so a list whose elements are lists reads
      // "list of list".
      break;
  }
  return "list";
}

std::string describeField(const FieldInfo& f) {
  // For a list, refType describes the element, so a required `items` holding node references gives
  // "**`items`** list of node".
  std::string kind = f.kind == FieldKind::List ? "list of " + kindName(f.elementKind, f.refType)
                                               : kindName(f.kind, f.refType);
  std::string name = "`" + f.name + "`";
  return (f.required ? "**" + name + "**" : name) + " " + kind;
}

template <class T, class Describe>
std::string joined(const std::vector<T>& items, size_t count, Describe describe) {
  std::string out;
  // Takes only the leading `count` entries, so a type's own members must precede inherited ones:
  // with five fields and ownFields 2, the first two print.
  for (size_t i = 0; i < count && i < items.size(); ++i) {
    if (!out.empty()) out += ", ";
    out += describe(items[i]);
  }
  return out;
}

}  // namespace

std::string typeListMarkdown() {
  std::vector<const TypeInfo*> types = TypeRegistry::all();
  std::sort(types.begin(), types.end(),
            [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  std::string out = "| type | base | fields | methods |\n|---|---|---|---|\n";
  for (const TypeInfo* t : types) {
    out += "| `" + t->name + "`" + (t->abstract ? " (abstract)" : "") + " | ";
    out += t->baseName.empty() ? "" : "`" + t->baseName + "`";
    out += " | " + joined(t->fields, t->ownFields, describeField) + " | ";
    out +=
        joined(t->methods, t->ownMethods, [](const MethodInfo& m) { return "`" + m.name + "`"; });
    out += " |\n";
  }
  return out;
}

}  // namespace vm
