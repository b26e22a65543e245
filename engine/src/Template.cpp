/*
 * Turns JSON node templates into Node trees in two stages. First a Compiler reads the text into a
 * TemplateDef, noting problems as messages and carrying on where it can; load() caches that
 * definition by path, and the Compiler calls load() again for nested templates, with the shared
 * Cache guarding against cycles and excessive depth. Then a Builder makes a fresh copy from the
 * unchanged definition, setting plain values as it creates components and resolving references
 * once the tree exists. The instantiate functions log problems, while the check functions return
 * them.
 */
#include "velmora/Template.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "TextStyles.h"
#include "velmora/JsonLimits.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Resources.h"
#include "velmora/TypeRegistry.h"

using nlohmann::json;

namespace vm {
namespace {

// Declared ahead because the two types refer to each other: a TemplateDef holds its root NodeDef,
// and a NodeDef may point to the TemplateDef it nests.
struct TemplateDef;

// A component written as "Decor" is an Image that lets the finger through.
constexpr const char* kDecor = "Decor";

// The value stays raw JSON until FieldInfo::apply() runs on a real component, so a value of the
// wrong kind is reported while building, not while compiling.
struct FieldValue {
  const FieldInfo* field;
  json value;
  std::string style;  // the text style it came from ("" when set directly), for messages
};

// set() sorts the values into the two lists by FieldInfo::resolvesReferences(). Pass 1 runs as
// soon as the component is created, pass 2 after the template's whole tree is built, because a
// reference may name a node that comes later.
struct ComponentDef {
  const TypeInfo* type = nullptr;
  std::vector<FieldValue> values;  // pass 1
  std::vector<FieldValue> refs;    // pass 2
};

// Field values a nested instance sets on a component the nested template built.
struct OverrideDef {
  std::string node;   // path inside the nested copy, "" for its root
  std::string where;  // that node's path in the outer template, for messages
  ComponentDef component;
};

// For a plain node the defaults here are real values and are written out. For a nested instance
// they are not: the override flags and layoutKeys say what the JSON wrote, and the rest stays as
// the nested template made it.
struct NodeDef {
  std::string name;
  std::string where;  // node path inside the template, for messages
  bool active = true;
  bool isRect = true;
  RectLayout layout;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  std::vector<ComponentDef> components;
  std::vector<NodeDef> children;
  // Layout keys the node's JSON sets: a nested instance overrides only these.
  uint8_t layoutKeys = 0;
  // nested template instance
  std::shared_ptr<const TemplateDef> nested;
  std::vector<OverrideDef> overrides;
  bool overrideName = false, overrideActive = false, overrideRect = false,
       overrideTransform = false;
};

// Bits of NodeDef::layoutKeys, shared by "rect" and "transform": kPos stands for anchoredPosition
// in one and position in the other. kAllLayout is 1+2+4+8+16+32+64 = 127, so a new key needs the
// one bit left in the uint8_t and a larger kAllLayout.
enum LayoutKey : uint8_t {
  kAnchorMin = 1,
  kAnchorMax = 2,
  kPivot = 4,
  kSize = 8,
  kPos = 16,
  kRotation = 32,
  kScale = 64,
  kAllLayout = 127
};

struct TemplateDef {
  std::string path;
  NodeDef root;
  std::vector<std::string> problems;  // found while compiling
  bool valid = true;                  // false when there is no node tree to build
  int levels = 1;  // node levels of its deepest branch, a nested instance counting its own
};

struct Cache {
  std::unordered_map<std::string, std::shared_ptr<const TemplateDef>> defs;
  std::vector<std::string> loading;  // cycle guard
  // If a level 2 node nests a file, this is 2 while that file compiles, so its root counts as
  // level 3 of the whole.
  int outerLevels = 0;               // levels of the templates being compiled around this one
};

// One bound for nesting within a template and through the templates it nests: the compiler,
// the builder and a copy's destruction all recurse once per level. Far past any real template.
constexpr int kMaxNodeLevels = 128;

// Nothing here takes a lock, and compiling changes `loading` and `outerLevels` on the way, so
// templates must be loaded from one thread at a time.
Cache& cache() {
  static Cache c;
  return c;
}

std::shared_ptr<const TemplateDef> load(const std::string& path,
                                        std::vector<std::string>* problems);

// Returns false both for a missing key and for a malformed value, so callers that report errors
// test contains() first. `out` is written only after both numbers are checked, which lets a bad
// value keep the earlier one.
bool readVec2(const json& j, const char* key, Vec2& out) {
  if (!j.contains(key)) return false;
  const json& v = j[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// Compiles one template text; a nested file gets a Compiler of its own through load(). A problem
// usually costs only the part it concerns, so one pass can report several mistakes and the rest of
// the tree can still be built.
class Compiler {
 public:
  explicit Compiler(TemplateDef& def) : def_(def) {}

  void root(const json& j, NodeDef& out) {
    // The local styles must be read before the tree, since style() looks names up in them while
    // components are compiled.
    if (j.contains("styles"))
      local_ = TextStyles::parse(j["styles"], def_.path + " <root>", def_.problems);
    node(j, out, "");
  }

  // `where` is the path used in messages, "" for the root. A value that is not an object is
  // reported and leaves `out` with its defaults; as a child it is still added, as an unnamed empty
  // node.
  void node(const json& j, NodeDef& out, const std::string& where) {
    out.where = where;
    if (!j.is_object()) return problem(where, "a node must be a JSON object");
    // The address tells the root apart from its descendants. A nested file's root passes too, as
    // it is the root of that file's own definition.
    if (j.contains("styles") && &out != &def_.root)
      problem(where, "\"styles\" belong on the template's root");
    if (j.contains("name")) {
      out.overrideName = true;
      if (j["name"].is_string())
        out.name = j["name"].get<std::string>();
      else
        problem(where, "\"name\" must be a string");
    }
    if (j.contains("active")) {
      out.overrideActive = true;
      if (j["active"].is_boolean())
        out.active = j["active"].get<bool>();
      else
        problem(where, "\"active\" must be true or false");
    }
    // Counts the node itself before nested() adds the levels of the template it copies.
    def_.levels = std::max(def_.levels, level_);
    if (j.contains("template")) nested(j["template"], out, where);
    if (j.contains("overrides")) {
      if (!j.contains("template"))
        problem(where, "\"overrides\" need a \"template\"");
      else
        overrides(j["overrides"], out, where);
    }
    if (j.contains("rect")) {
      out.overrideRect = true;
      out.isRect = true;
      rect(j["rect"], out, where);
    }
    // Read after "rect", so a plain node that has both keys ends up with isRect false and is built
    // from its transform values.
    if (j.contains("transform")) {
      out.overrideTransform = true;
      out.isRect = false;
      const json& t = j["transform"];
      if (!t.is_object())
        problem(where, "\"transform\" must be an object");
      else {
        vec2(t, "transform.", "pos", out.position, kPos, out, where);
        rotationAndScale(t, "transform.", out, where);
      }
    }
    if (j.contains("components")) {
      if (!j["components"].is_array())
        problem(where, "\"components\" must be a list");
      else
        for (auto& c : j["components"]) component(c, out, where);
    }
    if (j.contains("children")) {
      if (!j["children"].is_array())
        problem(where, "\"children\" must be a list");
      else {
        // level_ is raised only while the children compile, so siblings share a level and the
        // parent's value is back before the next node is read.
        ++level_;
        for (auto& c : j["children"]) {
          NodeDef child;
          std::string childName = messageName(c);
          node(c, child, where.empty() ? childName : where + "/" + childName);
          out.children.push_back(std::move(child));
        }
        --level_;
      }
    }
    // Reports misspelt keys, which would otherwise be ignored without a word. A new node key must
    // be added to this list as well; "comment" is accepted and has no effect.
    for (auto& [key, _] : j.items()) {
      static const char* known[] = {"name",      "active",     "template", "overrides", "rect",
                                    "transform", "components", "children", "styles",    "comment"};
      bool ok = false;
      for (auto* k : known) ok = ok || key == k;
      if (!ok) problem(where, "unknown node key \"" + key + "\"");
    }
  }

 private:
  // Loads the template this node copies, with its problems reported under this node's path. When
  // loading is refused or fails, out.nested stays null and the Builder makes a plain node instead.
  void nested(const json& value, NodeDef& out, const std::string& where) {
    std::string nestedPath = value.is_string() ? value.get<std::string>() : "";
    Cache& c = cache();
    // A nested instance is a level of its own, so a chain of roots that only nest the next
    // file is bounded too.
    int above = c.outerLevels + level_;
    // Tested before loading, since load() would compile the next file and recurse again. In a
    // chain of files whose roots only nest the next one, the 128th file still loads and its own
    // nesting is refused.
    if (above >= kMaxNodeLevels)
      return problem(where, "templates nest deeper than " + std::to_string(kMaxNodeLevels) +
                                " levels: \"" + nestedPath + "\" not loaded");
    // Puts outerLevels back on each way out of this method, an exception included. Otherwise
    // templates compiled later would start too deep and be refused.
    struct Outer {
      int& levels;
      int saved;
      ~Outer() { levels = saved; }
    } outer{c.outerLevels, c.outerLevels};
    c.outerLevels = above;
    std::vector<std::string> nestedProblems;
    out.nested = load(nestedPath, &nestedProblems);
    for (auto& p : nestedProblems) problem(where, "nested " + p);
    if (!out.nested)
      return problem(where, "nested template \"" + nestedPath + "\" could not be loaded");
    // The definition may come from the cache, compiled with fewer levels around it, so the sum is
    // checked for this place. With 100 levels above, a template of 28 levels fits exactly and one
    // of 29 is dropped here, while its cached definition stays usable elsewhere.
    if (above + out.nested->levels > kMaxNodeLevels) {
      out.nested = nullptr;
      return problem(where, "templates nest deeper than " + std::to_string(kMaxNodeLevels) +
                                " levels through \"" + nestedPath + "\"");
    }
    // The instance's own level is counted besides those of its template: a level 2 node nesting a
    // template of 3 levels gives 5.
    def_.levels = std::max(def_.levels, level_ + out.nested->levels);
  }

  // What a child is called in messages: its name, else that of the template it copies.
  static std::string messageName(const json& c) {
    if (!c.is_object()) return "?";
    if (c.contains("name") && c["name"].is_string()) return c["name"].get<std::string>();
    if (!c.contains("template") || !c["template"].is_string()) return "?";
    std::string path = c["template"].get<std::string>();
    // "ui/Button" gives "Button". Without a slash find_last_of returns npos, and npos + 1 wraps to
    // 0, so the whole path is kept.
    return path.substr(path.find_last_of('/') + 1);
  }

  // Reads an optional [x, y] key; a malformed one is a problem and leaves `v` as it was.
  void vec2(const json& obj, const char* prefix, const char* key, Vec2& v, uint8_t bits,
            NodeDef& out, const std::string& where) {
    // A missing key is no problem and sets no bit, so a nested instance keeps its template's
    // value.
    if (!obj.contains(key)) return;
    if (readVec2(obj, key, v))
      out.layoutKeys |= bits;
    else
      problem(where, std::string(prefix) + key + " must be [x, y]");
  }

  void rotationAndScale(const json& obj, const char* prefix, NodeDef& out,
                        const std::string& where) {
    if (obj.contains("rotation")) {
      if (obj["rotation"].is_number()) {
        out.rotation = obj["rotation"].get<float>();
        out.layoutKeys |= kRotation;
      } else {
        problem(where, std::string(prefix) + "rotation must be a number");
      }
    }
    if (obj.contains("scale")) {
      // A single number scales both axes: 2 becomes {2, 2}. Both forms set the same bit.
      if (obj["scale"].is_number()) {
        out.scale = {obj["scale"].get<float>(), obj["scale"].get<float>()};
        out.layoutKeys |= kScale;
      } else if (readVec2(obj, "scale", out.scale)) {
        out.layoutKeys |= kScale;
      } else {
        problem(where, std::string(prefix) + "scale must be a number or [x, y]");
      }
    }
  }

  // Shorthands come first and exact keys after them, whatever their order in the JSON, so the
  // exact ones win. With "stretch": true and "size": [0, -40], the anchors become (0, 0) and (1,
  // 1) and sizeDelta ends as (0, -40).
  void rect(const json& r, NodeDef& out, const std::string& where) {
    if (!r.is_object()) return problem(where, "\"rect\" must be an object");
    RectLayout& l = out.layout;
    if (r.contains("anchor")) {
      Vec2 anchor;
      if (readVec2(r, "anchor", anchor)) {
        l.anchorMin = l.anchorMax = anchor;
        out.layoutKeys |= kAnchorMin | kAnchorMax;
      } else {
        problem(where, "rect.anchor must be [x, y]");
      }
    }
    // A false value changes nothing; it does not undo anchors set by "anchor".
    if (r.contains("stretch")) {
      if (!r["stretch"].is_boolean()) {
        problem(where, "rect.stretch must be true or false");
      } else if (r["stretch"].get<bool>()) {
        l.anchorMin = {0, 0};
        l.anchorMax = {1, 1};
        l.sizeDelta = {0, 0};
        out.layoutKeys |= kAnchorMin | kAnchorMax | kSize;
      }
    }
    vec2(r, "rect.", "anchorMin", l.anchorMin, kAnchorMin, out, where);
    vec2(r, "rect.", "anchorMax", l.anchorMax, kAnchorMax, out, where);
    vec2(r, "rect.", "pivot", l.pivot, kPivot, out, where);
    vec2(r, "rect.", "size", l.sizeDelta, kSize, out, where);
    vec2(r, "rect.", "pos", l.anchoredPosition, kPos, out, where);
    rotationAndScale(r, "rect.", out, where);
    for (auto& [key, _] : r.items()) {
      static const char* known[] = {"anchor", "stretch", "anchorMin", "anchorMax", "pivot",
                                    "size",   "pos",     "rotation",  "scale"};
      bool ok = false;
      for (auto* k : known) ok = ok || key == k;
      if (!ok) problem(where, "unknown rect key \"" + key + "\"");
    }
  }

  // An unknown type drops the component, while an unknown field or an unset required one is
  // reported and the component is kept.
  void component(const json& c, NodeDef& out, const std::string& where) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      return problem(where, "a component needs a \"type\"");
    std::string type = c["type"].get<std::string>();
    ComponentDef def;
    bool decor = type == kDecor;
    def.type = TypeRegistry::find(decor ? "Image" : type);
    if (!def.type) return problem(where, "unknown component type " + type);
    // Set before fields(), so a "raycastTarget" written in the component replaces this false.
    if (decor) set(def, def.type->field("raycastTarget"), false, "");
    fields(c, def, where, "");
    // Runs after fields(), so a value that came from a style or from "Decor" counts as set.
    // Overrides skip this test, as they change a component that already exists.
    for (auto& f : def.type->fields) {
      if (!f.required || isSet(def, f)) continue;
      problem(where, type + "." + f.name + " is not set");
    }
    out.components.push_back(std::move(def));
  }

  // "overrides": [{"node": path, "type": Name, field: value, ...}, ...]
  void overrides(const json& list, NodeDef& out, const std::string& where) {
    if (!list.is_array()) return problem(where, "\"overrides\" must be a list");
    for (auto& o : list) {
      if (!o.is_object() || !o.contains("type") || !o["type"].is_string()) {
        problem(where, "override: needs a \"type\"");
        continue;
      }
      OverrideDef def;
      if (o.contains("node")) {
        if (!o["node"].is_string()) {
          problem(where, "override: \"node\" must be a path inside the nested template");
          continue;
        }
        def.node = o["node"].get<std::string>();
      }
      // Joins the two paths without stray slashes: "Panel/Row" and "Icon" give "Panel/Row/Icon",
      // and an empty part is left out.
      def.where = def.node.empty() ? where : where.empty() ? def.node : where + "/" + def.node;
      std::string type = o["type"].get<std::string>();
      def.component.type = TypeRegistry::find(type);
      if (!def.component.type) {
        problem(def.where, "override: unknown component type " + type);
        continue;
      }
      fields(o, def.component, def.where, "override: ");
      out.overrides.push_back(std::move(def));
    }
  }

  // The field keys of a component (or override), after the values of its text style.
  void fields(const json& c, ComponentDef& def, const std::string& where,
              const std::string& prefix) {
    // The style goes first wherever its key stands in the JSON, so the component's own fields
    // replace its values through set().
    if (c.contains("style")) style(c["style"], def, where, prefix);
    bool isOverride = !prefix.empty();
    for (auto& [key, value] : c.items()) {
      // "node" is the address of an override. In a plain component it is looked up like a field
      // name.
      if (key == "type" || key == "comment" || key == "style" || (isOverride && key == "node"))
        continue;
      const FieldInfo* f = def.type->field(key);
      if (!f) {
        problem(where, prefix + def.type->name + " has no field " + key);
        continue;
      }
      set(def, f, value, "");
    }
  }

  void style(const json& name, ComponentDef& def, const std::string& where,
             const std::string& prefix) {
    if (!def.type->isA("Text"))
      return problem(where, prefix + def.type->name + " takes no style (Text does)");
    if (!name.is_string())
      return problem(where, prefix + "\"style\" must be the name of a text style");
    const std::string& styleName = name.get_ref<const std::string&>();
    // A local style hides a shared one of the same name completely: the lookup takes one or the
    // other and does not merge them.
    const json* values = local_.find(styleName);
    if (!values) values = TextStyles::shared().find(styleName);
    if (!values) {
      std::string note;
      // If the shared styles had problems, the name may be unknown for that reason, so the first
      // of those problems is added to the message.
      if (!TextStyles::sharedProblems().empty())
        note = " (" + TextStyles::sharedProblems().front() + ")";
      return problem(where, prefix + "unknown text style \"" + styleName + "\"" + note);
    }
    for (auto& [key, value] : values->items()) {
      // Checked against Text when the style was read; a Text subclass has every Text field.
      if (const FieldInfo* f = def.type->field(key)) set(def, f, value, styleName);
    }
  }

  // A later value of the same field replaces the earlier one: the component's own wins over
  // its style's, and both over what "Decor" starts with.
  static void set(ComponentDef& def, const FieldInfo* f, json value, const std::string& style) {
    // The list depends on the field alone, so an earlier value of the same field can only be in
    // this one. If a style gives 20 and the component 24, one entry remains: 24 with an empty
    // style, so an error no longer mentions the style.
    auto& list = f->resolvesReferences() ? def.refs : def.values;
    for (auto& v : list)
      if (v.field == f) {
        v.value = std::move(value);
        v.style = style;
        return;
      }
    list.push_back({f, std::move(value), style});
  }

  static bool isSet(const ComponentDef& def, const FieldInfo& f) {
    for (auto* list : {&def.values, &def.refs})
      for (auto& v : *list)
        if (v.field->name == f.name) return true;
    return false;
  }

  void problem(const std::string& where, const std::string& message) {
    def_.problems.push_back(def_.path + " " + (where.empty() ? "<root>" : where) + ": " + message);
  }

  TemplateDef& def_;
  // Nested templates do not see these, having a Compiler of their own, but an override written in
  // this file does.
  TextStyles local_;  // the template's own styles
  int level_ = 1;     // of the node being compiled; the root is 1
};

// Two JSON levels per node level (the node and its "children" list): 128 node levels, far past
// any real template.
constexpr int kMaxTemplateDepth = 256;

// Always returns a definition. Text that cannot give a tree comes back with valid false and the
// reason in `problems`, so load() can cache the failure too.
std::shared_ptr<const TemplateDef> compile(const std::string& text, const std::string& path) {
  auto def = std::make_shared<TemplateDef>();
  def->path = path;
  // The compiler and the builder recurse once per node level: bound that before parsing.
  if (std::string deep = checkJsonDepth(text, kMaxTemplateDepth); !deep.empty()) {
    def->problems.push_back(path + ": " + deep);
    def->valid = false;
    return def;
  }
  // The last argument turns exceptions off: bad text gives a discarded value, tested next.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    def->problems.push_back(path + ": not valid JSON");
    def->valid = false;
    return def;
  }
  if (!j.is_object()) {
    def->problems.push_back(path + ": the root must be a JSON object");
    def->valid = false;
    return def;
  }
  try {
    Compiler(*def).root(j, def->root);
  } catch (const std::exception& e) {
    // A value of a shape no check foresaw: report it rather than take the caller down.
    def->problems.push_back(path + ": malformed template: " + e.what());
    def->valid = false;
    return def;
  }
  // An unnamed root is called after its file: "ui/Panel" becomes "Panel". overrideName stays
  // false, so a root that nests another template keeps the name that template gave.
  if (def->root.name.empty()) {
    auto slash = path.find_last_of('/');
    def->root.name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  return def;
}

// Returns null for a missing file or a cycle, and otherwise a definition that may still be
// invalid. Except in those two cases `problems` is replaced, not appended to, so callers pass an
// empty list. A cached definition hands out its compile problems again.
std::shared_ptr<const TemplateDef> load(const std::string& path,
                                        std::vector<std::string>* problems) {
  Cache& c = cache();
  auto it = c.defs.find(path);
  if (it != c.defs.end()) {
    if (problems) *problems = it->second->problems;
    return it->second;
  }
  // If A nests B and B nests A, `loading` holds A and B when A is asked for again. The answer is
  // null, and B reports the cycle as a problem of its nested node.
  for (auto& p : c.loading)
    if (p == path) {
      if (problems) problems->push_back(path + ": template includes itself");
      return nullptr;
    }
  auto text = Resources::loadText(path);
  if (!text) {
    if (problems) problems->push_back(path + ": template not found");
    return nullptr;
  }
  c.loading.push_back(path);
  auto def = compile(*text, path);
  c.loading.pop_back();
  if (problems) *problems = def->problems;
  // Looked up afresh instead of through `it`: compiling may have loaded nested templates, and
  // those insertions can invalidate the iterator.
  c.defs[path] = def;
  return def;
}

// ---- building copies ----

struct PendingRefs {
  Node* root;
  Node* self;
  Component* component;
  const ComponentDef* def;
  std::string where;
  std::string prefix;  // "override: " for the values of an override
};

class Builder {
 public:
  Builder(const std::string& path, std::vector<std::string>* problems)
      : path_(path), problems_(problems) {}

  // Each template has its own pending list, so a nested copy resolves its references against its
  // own root before the outer template goes on to override them.
  std::shared_ptr<Node> build(const TemplateDef& def) {
    std::vector<PendingRefs> pending;
    auto root = buildNode(def.root, nullptr, pending, def.path);
    resolve(pending);
    return root;
  }

 private:
  std::shared_ptr<Node> buildNode(const NodeDef& d, Node* copyRoot,
                                  std::vector<PendingRefs>& pending,
                                  const std::string& templatePath) {
    std::shared_ptr<Node> n;
    // A nested template that failed to compile is replaced by a plain node with this node's own
    // name and layout, so the rest of the tree still gets built.
    if (d.nested && d.nested->valid) {
      n = Builder(d.nested->path, problems_).build(*d.nested);
      if (d.overrideName) n->name = d.name;
      if (d.overrideActive) n->setActive(d.active);
      if (d.overrideRect) applyRect(*n, d, d.layoutKeys);
      if (d.overrideTransform) applyTransform(*n, d, d.layoutKeys);
    } else {
      n = Node::create(d.name, d.isRect);
      n->setActive(d.active);
      if (d.isRect)
        applyRect(*n, d, kAllLayout);
      else
        applyTransform(*n, d, kAllLayout);
    }
    // Only the root call passes null; from there on the root is handed down to the descendants.
    if (!copyRoot) copyRoot = n.get();
    // Must come before this node's own components and children are added, so that an override
    // finds just what the nested template built and not an addition of the same type or name.
    if (d.nested && d.nested->valid) applyOverrides(d, *n, copyRoot, pending, templatePath);
    for (auto& cd : d.components) {
      auto comp = cd.type->factory ? cd.type->factory() : nullptr;
      if (!comp) {
        report(templatePath, d.where, cd.type->name + " cannot be created (abstract type)");
        continue;
      }
      ResolveContext ctx{copyRoot, n.get()};
      // Plain values go in before the component is attached to its node. A value that fails is
      // reported and the others are still applied.
      applyValues(cd, cd.values, comp.get(), ctx, templatePath, d.where, "");
      Component* raw = n->attachComponent(std::move(comp));
      if (!cd.refs.empty()) pending.push_back({copyRoot, n.get(), raw, &cd, d.where, ""});
    }
    for (auto& cd : d.children) {
      auto child = buildNode(cd, copyRoot, pending, templatePath);
      child->setParent(n.get());
    }
    return n;
  }

  // Overrides reach the components the nested template built; their references, like every
  // reference of this file, are paths from this file's root.
  void applyOverrides(const NodeDef& d, Node& copy, Node* copyRoot,
                      std::vector<PendingRefs>& pending, const std::string& templatePath) {
    for (auto& o : d.overrides) {
      Node* target = o.node.empty() ? &copy : copy.find(o.node);
      if (!target) {
        report(templatePath, d.where, "override: no node \"" + o.node + "\" in " + d.nested->path);
        continue;
      }
      Component* comp = target->getComponentByType(o.component.type->name);
      if (!comp) {
        report(templatePath, o.where, "override: the node has no " + o.component.type->name);
        continue;
      }
      ResolveContext ctx{copyRoot, target};
      applyValues(o.component, o.component.values, comp, ctx, templatePath, o.where, "override: ");
      // Queued on the outer template's list, because these paths start at the outer root, whose
      // tree is not finished yet.
      if (!o.component.refs.empty())
        pending.push_back({copyRoot, target, comp, &o.component, o.where, "override: "});
    }
  }

  void applyValues(const ComponentDef& cd, const std::vector<FieldValue>& values, Component* comp,
                   const ResolveContext& ctx, const std::string& templatePath,
                   const std::string& where, const std::string& prefix) {
    for (auto& v : values) {
      std::string e = v.field->apply(comp, v.value, ctx);
      if (e.empty()) continue;
      std::string from = v.style.empty() ? "" : " (style \"" + v.style + "\")";
      report(templatePath, where, prefix + cd.type->name + "." + v.field->name + from + ": " + e);
    }
  }

  // `keys` picks what to write: everything for a node of its own, only the keys the JSON set
  // for an override of a nested instance.
  void applyRect(Node& n, const NodeDef& d, uint8_t keys) {
    // setAnchors takes both corners at once, so the one the JSON did not set is read back from the
    // node. An override with only "anchorMax" thus keeps the nested template's anchorMin.
    if (keys & (kAnchorMin | kAnchorMax))
      n.setAnchors(keys & kAnchorMin ? d.layout.anchorMin : n.rect().anchorMin,
                   keys & kAnchorMax ? d.layout.anchorMax : n.rect().anchorMax);
    if (keys & kPivot) n.setPivot(d.layout.pivot);
    if (keys & kSize) n.setSizeDelta(d.layout.sizeDelta);
    if (keys & kPos) n.setAnchoredPosition(d.layout.anchoredPosition);
    if (keys & kRotation) n.setLocalRotation(d.rotation);
    if (keys & kScale) n.setLocalScale(d.scale);
  }

  void applyTransform(Node& n, const NodeDef& d, uint8_t keys) {
    if (keys & kPos) n.setLocalPosition(d.position);
    if (keys & kRotation) n.setLocalRotation(d.rotation);
    if (keys & kScale) n.setLocalScale(d.scale);
  }

  void resolve(std::vector<PendingRefs>& pending) {
    for (auto& p : pending) {
      ResolveContext ctx{p.root, p.self};
      applyValues(*p.def, p.def->refs, p.component, ctx, path_, p.where, p.prefix);
    }
  }

  void report(const std::string& templatePath, const std::string& where,
              const std::string& message) {
    std::string text = templatePath + " " + (where.empty() ? "<root>" : where) + ": " + message;
    if (problems_)
      problems_->push_back(text);
    else
      Log::error(text);
  }

  std::string path_;
  std::vector<std::string>* problems_;
};

// A definition with problems is still built from what was understood; only an invalid one gives
// null. Compile problems are logged here when there is no list, while callers that pass a list
// already have them in it.
std::shared_ptr<Node> buildFrom(const std::shared_ptr<const TemplateDef>& def,
                                std::vector<std::string>* problems) {
  if (!def) return nullptr;
  if (!problems)
    for (auto& p : def->problems) Log::error(p);
  if (!def->valid) return nullptr;
  // Nested copies are built inside this same call, so an exception in one of them gives up the
  // whole instance and not just that branch.
  try {
    return Builder(def->path, problems).build(*def);
  } catch (const std::exception& e) {
    std::string text = def->path + ": malformed template: " + e.what();
    if (problems)
      problems->push_back(text);
    else
      Log::error(text);
    return nullptr;
  }
}

}  // namespace

Node* Templates::instantiate(const std::string& loadPath, Node* parent, int index) {
  auto copy = instantiateDetached(loadPath);
  if (!copy) return nullptr;
  Node* raw = copy.get();
  // The local pointer ends with this method, so the parent is what keeps the returned node alive.
  if (parent)
    raw->setParent(parent, index);
  else {
    Log::error("instantiate " + loadPath + " without a parent: the copy is dropped");
    return nullptr;
  }
  return raw;
}

std::shared_ptr<Node> Templates::instantiateDetached(const std::string& loadPath) {
  auto def = load(loadPath, nullptr);
  if (!def) {
    Log::error("template not found: " + loadPath);
    return nullptr;
  }
  return buildFrom(def, nullptr);
}

// The text is compiled on each call and not cached. `name` stands in for the path in messages and
// names a root that has no name.
std::shared_ptr<Node> Templates::instantiateText(const std::string& jsonText,
                                                 const std::string& name) {
  return buildFrom(compile(jsonText, name), nullptr);
}

std::vector<std::string> Templates::check(const std::string& loadPath) {
  std::vector<std::string> problems;
  auto def = load(loadPath, &problems);
  // The copy is thrown away; building it is what finds bad values, unresolved references and
  // overrides without a target.
  if (def) buildFrom(def, &problems);
  return problems;
}

std::vector<std::string> Templates::checkText(const std::string& jsonText,
                                              const std::string& name) {
  auto def = compile(jsonText, name);
  std::vector<std::string> problems = def->problems;
  buildFrom(def, &problems);
  return problems;
}

// Looks only for the file: true does not mean that it compiles.
bool Templates::exists(const std::string& loadPath) {
  return !Resources::resolve(loadPath, {".json"}).empty();
}

// Styles are cleared too because compiled definitions contain copies of their values. The next
// load reads the file again.
void Templates::clearCache() {
  cache().defs.clear();
  TextStyles::clearShared();
}

// Templates already compiled stay cached with the style values they copied; clearCache() is what
// drops those.
std::vector<std::string> Templates::checkStyles() {
  TextStyles::clearShared();
  return TextStyles::sharedProblems();
}

}  // namespace vm
