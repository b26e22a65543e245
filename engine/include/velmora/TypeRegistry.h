#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/Math.h"
#include "velmora/Node.h"
#include "velmora/Sprite.h"

namespace vm {

/// How a template refers to things while a copy is being built.
struct ResolveContext {
  Node* root = nullptr;  ///< root of the template copy that holds the reference
  Node* self = nullptr;  ///< node that owns the component being filled
  /// Resolves a path relative to the template root ("" or "." is the root itself).
  Node* node(const std::string& path) const;
};

/// Kinds of template-settable fields (docs/templates.md shows each one's JSON).
enum class FieldKind {
  Bool,          ///< true/false (or 0/1)
  Int,           ///< integers and enums (by number)
  Float,         ///< any number
  String,        ///< UTF-8 text
  Vec2,          ///< [x, y]
  Color,         ///< "#rrggbb", "#rrggbbaa" or [r, g, b(, a)]
  Sprite,        ///< a load path, "emoji:…", or null/"" for none
  NodeRef,       ///< a node path inside the template
  ComponentRef,  ///< a node path (or {"node", "type"}) holding the field's component type
  Event,         ///< a list of persistent bindings
  List           ///< a JSON array of elementKind
};

/// A field a template may set.
struct FieldInfo {
  /// The JSON key a template uses.
  std::string name;
  /// What the field holds.
  FieldKind kind = FieldKind::Int;
  FieldKind elementKind = FieldKind::Int;  ///< for lists
  std::type_index refType = typeid(void);  ///< component type for ComponentRef (or list of them)
  bool required = false;                   ///< the resource check insists a template sets it
  /// Pass 1 sets values, pass 2 resolves references and bindings.
  bool resolvesReferences() const;
  /// Applies a JSON value; returns "" or an error message.
  std::function<std::string(Component*, const nlohmann::json&, const ResolveContext&)> apply;
  /// Reads a reference field back: the node it points at (a component reference gives that
  /// component's node), one entry per element for lists, null for unset or destroyed targets.
  /// Empty (no function) for fields that hold no references.
  std::function<std::vector<Node*>(const Component*)> referencedNodes;
  /// Makes the resource check accept templates that leave this field unset.
  FieldInfo& optional() {
    required = false;
    return *this;
  }
  /// Makes the resource check insist a template sets this field.
  FieldInfo& mandatory() {
    required = true;
    return *this;
  }
};

/// A method a persistent binding may call.
struct MethodInfo {
  /// The name a binding's "method" gives.
  std::string name;
  /// Calls the method on a component of the type, converting `Args` to its parameters.
  std::function<void(Component*, const Args&)> call;
};

/// A registered component type.
struct TypeInfo {
  /// The name templates give in "type".
  std::string name;
  std::string baseName;  ///< registered base type whose fields and methods this one inherits
  /// The C++ class.
  std::type_index type = typeid(void);
  /// Makes a fresh component stamped with this type (null for an abstract class).
  std::function<std::shared_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;    ///< own and inherited, after finalize
  std::vector<MethodInfo> methods;  ///< own and inherited, after finalize
  /// The registered base, once resolved (null without one).
  const TypeInfo* base = nullptr;
  /// The class is registered under other names too (rows of one table), so a lookup by class
  /// finds none of them.
  bool sharedClass = false;
  /// The class is abstract: a base to inherit from, the factory makes nothing.
  bool abstract = false;
  /// How many of `fields` and `methods` the type declares itself (they come first).
  size_t ownFields = 0;
  size_t ownMethods = 0;

  /// The field named `n`, own or inherited, or null.
  const FieldInfo* field(std::string_view n) const;
  /// The bindable method named `n`, own or inherited, or null.
  const MethodInfo* method(std::string_view n) const;
  /// True when this type is `typeName` or derives from it.
  bool isA(std::string_view typeName) const;
};

template <class T>
class TypeBuilder;

/// The one registry of component types: type name → factory, fields and bindable methods.
class TypeRegistry {
 public:
  /// Registers `T` under `name`. A name registered twice ends the program, in every build.
  template <class T>
  static bool add(const char* name, void (*describe)(TypeBuilder<T>&));
  /// Registers `name` for class T, made by `factory`; several names may share one class (a
  /// family of levels whose members are rows of one table), so `of<T>()` knows none of them.
  template <class T>
  static bool addShared(const std::string& name, std::function<std::shared_ptr<T>()> factory,
                        const std::function<void(TypeBuilder<T>&)>& describe);
  /// The type registered under `name`, or null.
  static const TypeInfo* find(std::string_view name);
  /// The type registered for a class (null for unregistered classes and shared ones).
  static const TypeInfo* find(std::type_index type);
  /// find() for the class T.
  template <class T>
  static const TypeInfo* of() {
    return find(std::type_index(typeid(T)));
  }
  /// Creates a component of the named type (nullptr when unknown).
  static std::shared_ptr<Component> create(std::string_view name);
  /// Every registered type, in registration order (static initialisation: not stable across
  /// builds; sort before showing).
  static std::vector<const TypeInfo*> all();

 private:
  static TypeInfo& insert(TypeInfo info);
  static void finalize();
  static void stamp(Component* c, const TypeInfo* info) { c->typeInfo_ = info; }
  template <class T>
  friend class TypeBuilder;
};

// ---- conversion of template JSON values to field values ----
namespace detail {

template <class X>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
  using Target = X;
};
template <class X>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {
  using Element = X;
};

std::string toBool(const nlohmann::json& j, bool& out);
std::string toInt(const nlohmann::json& j, int64_t& out);
std::string toFloat(const nlohmann::json& j, double& out);
std::string toString(const nlohmann::json& j, std::string& out);
std::string toVec2(const nlohmann::json& j, Vec2& out);
std::string toColor(const nlohmann::json& j, Color& out);
std::string toSprite(const nlohmann::json& j, Sprite& out);
std::string toNode(const nlohmann::json& j, const ResolveContext& ctx, Node*& out);
std::string toComponent(const nlohmann::json& j, const ResolveContext& ctx, std::type_index type,
                        Component*& out);
std::string toEvent(const nlohmann::json& j, const ResolveContext& ctx, Event& out);

template <class X>
Node* referencedNode(const X& ref) {
  if constexpr (std::is_same_v<X, Ref<Node>>) {
    return ref.get();
  } else {
    const Component* c = ref.get();
    return c ? c->node() : nullptr;
  }
}

template <class X>
constexpr FieldKind kindOf() {
  if constexpr (std::is_same_v<X, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_enum_v<X> || std::is_integral_v<X>)
    return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<X>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<X, std::string>)
    return FieldKind::String;
  else if constexpr (std::is_same_v<X, Vec2>)
    return FieldKind::Vec2;
  else if constexpr (std::is_same_v<X, Color>)
    return FieldKind::Color;
  else if constexpr (std::is_same_v<X, Sprite>)
    return FieldKind::Sprite;
  else if constexpr (std::is_same_v<X, Ref<Node>>)
    return FieldKind::NodeRef;
  else if constexpr (IsRef<X>::value)
    return FieldKind::ComponentRef;
  else if constexpr (std::is_same_v<X, Event>)
    return FieldKind::Event;
  else if constexpr (IsVector<X>::value)
    return FieldKind::List;
  else
    static_assert(sizeof(X) == 0, "unsupported field type");
}

template <class X>
std::string convert(const nlohmann::json& j, const ResolveContext& ctx, X& out) {
  if constexpr (std::is_same_v<X, bool>)
    return toBool(j, out);
  else if constexpr (std::is_enum_v<X> || std::is_integral_v<X>) {
    int64_t v = 0;
    auto e = toInt(j, v);
    if (e.empty()) out = static_cast<X>(v);
    return e;
  } else if constexpr (std::is_floating_point_v<X>) {
    double v = 0;
    auto e = toFloat(j, v);
    if (e.empty()) out = static_cast<X>(v);
    return e;
  } else if constexpr (std::is_same_v<X, std::string>)
    return toString(j, out);
  else if constexpr (std::is_same_v<X, Vec2>)
    return toVec2(j, out);
  else if constexpr (std::is_same_v<X, Color>)
    return toColor(j, out);
  else if constexpr (std::is_same_v<X, Sprite>)
    return toSprite(j, out);
  else if constexpr (std::is_same_v<X, Ref<Node>>) {
    Node* n = nullptr;
    auto e = toNode(j, ctx, n);
    out = n;
    return e;
  } else if constexpr (IsRef<X>::value) {
    using Target = typename IsRef<X>::Target;
    Component* c = nullptr;
    auto e = toComponent(j, ctx, std::type_index(typeid(Target)), c);
    out = c ? dynamic_cast<Target*>(c) : nullptr;
    if (e.empty() && c && !out) e = "referenced component has the wrong type";
    return e;
  } else if constexpr (std::is_same_v<X, Event>)
    return toEvent(j, ctx, out);
  else if constexpr (IsVector<X>::value) {
    if (!j.is_array()) return "expected a list";
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto e = convert(j[i], ctx, out[i]);
      if (e.empty()) continue;
      // Built piecewise: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string&&.
      std::string where = "[";
      where += std::to_string(i);
      where += "]: ";
      return where + e;
    }
    return {};
  }
}

// Arguments of bound methods are converted from the event's argument list.
template <class P>
std::decay_t<P> fromArg(const Args& args, size_t i) {
  using D = std::decay_t<P>;
  if (i >= args.size()) return D{};
  const Value& v = args[i];
  if constexpr (std::is_same_v<D, Node*>) {
    if (auto* n = std::get_if<Node*>(&v)) return *n;
    return nullptr;
  } else if constexpr (std::is_pointer_v<D> &&
                       std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
    if (auto* c = std::get_if<Component*>(&v)) return dynamic_cast<D>(*c);
    return nullptr;
  } else if constexpr (std::is_same_v<D, const Args*>) {
    return &args;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return false;
  } else if constexpr (std::is_integral_v<D>) {
    if (auto* n = std::get_if<int>(&v)) return static_cast<D>(*n);
    if (auto* f = std::get_if<float>(&v)) return static_cast<D>(*f);
    return 0;
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&v)) return static_cast<D>(*f);
    if (auto* n = std::get_if<int>(&v)) return static_cast<D>(*n);
    return 0;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
  } else if constexpr (std::is_same_v<D, Vec2>) {
    if (auto* p = std::get_if<Vec2>(&v)) return *p;
    return {};
  } else {
    static_assert(sizeof(D) == 0, "unsupported bound-method parameter");
  }
}

}  // namespace detail

/// Describes one component type to the registry (see VM_REGISTER).
template <class T>
class TypeBuilder {
 public:
  /// Fills `info` (VM_REGISTER makes the builder; code rarely needs one of its own).
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Inherits the fields and methods of the registered type `baseName`.
  void base(const char* baseName) { info_.baseName = baseName; }

  /// A template-settable field. References, sprites, events and lists are required by default.
  template <class C, class X>
  FieldInfo& field(const char* name, X C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.kind = detail::kindOf<X>();
    if constexpr (detail::IsVector<X>::value) {
      using E = typename detail::IsVector<X>::Element;
      f.elementKind = detail::kindOf<E>();
      if constexpr (detail::IsRef<E>::value) f.refType = typeid(typename detail::IsRef<E>::Target);
    } else if constexpr (detail::IsRef<X>::value) {
      f.refType = typeid(typename detail::IsRef<X>::Target);
    }
    f.required = f.kind == FieldKind::NodeRef || f.kind == FieldKind::ComponentRef ||
                 f.kind == FieldKind::Sprite || f.kind == FieldKind::List;
    f.apply = [member](Component* c, const nlohmann::json& j, const ResolveContext& ctx) {
      return detail::convert(j, ctx, static_cast<T*>(c)->*member);
    };
    if constexpr (detail::IsRef<X>::value) {
      f.referencedNodes = [member](const Component* c) {
        return std::vector<Node*>{detail::referencedNode(static_cast<const T*>(c)->*member)};
      };
    } else if constexpr (detail::IsVector<X>::value) {
      if constexpr (detail::IsRef<typename detail::IsVector<X>::Element>::value) {
        f.referencedNodes = [member](const Component* c) {
          std::vector<Node*> out;
          for (auto& ref : static_cast<const T*>(c)->*member)
            out.push_back(detail::referencedNode(ref));
          return out;
        };
      }
    }
    info_.fields.push_back(std::move(f));
    return info_.fields.back();
  }

  /// A method a persistent binding may call. Parameters are taken from the event's argument
  /// list in order (a binding's fixed node argument arrives as the first).
  template <class C, class... P>
  void method(const char* name, void (C::*fn)(P...)) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = name;
    m.call = [fn](Component* c, const Args& args) {
      callWith(static_cast<T*>(c), fn, args, std::index_sequence_for<P...>{});
    };
    info_.methods.push_back(std::move(m));
  }

 private:
  template <class C, class... P, size_t... I>
  static void callWith(T* self, void (C::*fn)(P...), const Args& args, std::index_sequence<I...>) {
    (self->*fn)(detail::fromArg<P>(args, I)...);
  }
  TypeInfo& info_;
};

template <class T>
bool TypeRegistry::add(const char* name, void (*describe)(TypeBuilder<T>&)) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo info;
  info.name = name;
  info.type = typeid(T);
  TypeInfo& stored = insert(std::move(info));
  const TypeInfo* self = &stored;
  stored.factory = [self]() -> std::shared_ptr<Component> {
    if constexpr (std::is_abstract_v<T>) {
      (void)self;  // an abstract type has no copies to stamp
      return nullptr;
    } else {
      auto c = std::make_shared<T>();
      stamp(c.get(), self);
      return c;
    }
  };
  stored.abstract = std::is_abstract_v<T>;
  TypeBuilder<T> builder(stored);
  describe(builder);
  stored.ownFields = stored.fields.size();
  stored.ownMethods = stored.methods.size();
  return true;
}

template <class T>
bool TypeRegistry::addShared(const std::string& name, std::function<std::shared_ptr<T>()> factory,
                             const std::function<void(TypeBuilder<T>&)>& describe) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo info;
  info.name = name;
  info.type = typeid(T);
  info.sharedClass = true;
  TypeInfo& stored = insert(std::move(info));
  const TypeInfo* self = &stored;
  stored.factory = [self, factory = std::move(factory)]() -> std::shared_ptr<Component> {
    std::shared_ptr<T> c = factory();
    if (c) stamp(c.get(), self);
    return c;
  };
  TypeBuilder<T> builder(stored);
  describe(builder);
  stored.ownFields = stored.fields.size();
  stored.ownMethods = stored.methods.size();
  return true;
}

}  // namespace vm

/// Registers a component class under its own name. Usage in the class's .cpp file:
///   VM_REGISTER(Button) { t.field("interactable", &Button::interactable); t.method(...); }
#define VM_REGISTER(Class) VM_REGISTER_AS(Class, #Class)
#define VM_REGISTER_AS(Class, Name)                              \
  static void vmDescribe_##Class(::vm::TypeBuilder<Class>& t);   \
  [[maybe_unused]] static const bool vmRegistered_##Class =      \
      ::vm::TypeRegistry::add<Class>(Name, &vmDescribe_##Class); \
  static void vmDescribe_##Class([[maybe_unused]] ::vm::TypeBuilder<Class>& t)
