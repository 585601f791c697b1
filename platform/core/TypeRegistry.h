#pragma once
// The registry of component types that scene files may name: how to create each, its fields by name
// (read from YAML), and its bindable operations (resolved once at load into plain calls).
#include <yaml-cpp/yaml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/StateText.h"

namespace mw {

// The fixed argument of a bound operation.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, GameObject*>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const YAML::Node&, LoadContext&)> read;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

// A value that changes while the scene is played and that a record of the scene in progress keeps:
// written as one line of text (StateText) and put back from it.
struct StateInfo {
  std::string name;
  std::function<std::string(const Component&)> save;
  std::function<bool(Component&, const std::string&)> load;  // false: the text is not such a value
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, FieldInfo> fields;
  std::map<std::string, MethodInfo> methods;
  std::map<std::string, StateInfo> states;
};

// Reads one field value from YAML; specialised per type below.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
class TypeBuilderFor;

class TypeRegistry {
 public:
  // Registers (or extends) type T under `name`; returns a builder for its fields and methods.
  template <class T>
  static TypeBuilderFor<T> Register(const std::string& name);
  // The name a C++ type was registered under ("" when it was not).
  static std::string NameOf(std::type_index type);

  // The type named in a file, or null.
  static const TypeInfo* Find(const std::string& name);
  // The registered type of a component's class (through its typeid), or null.
  static const TypeInfo* Of(const Component& c);
  // Creates a component of a registered type with its type name set; null when unknown.
  static std::unique_ptr<Component> Create(const std::string& name);
  // Finds an operation on the first component of `object` whose type has it (or of type `type`).
  // Returns the component and the operation, or nulls.
  static std::pair<Component*, const MethodInfo*> FindMethod(GameObject* object, const std::string& method,
                                                             const std::string& type = "");
  // Binds a listener list written in a file: [{target, method, arg, type?}, ...] into `event`.
  static void ReadEvent(SceneEvent& event, const YAML::Node& node, LoadContext& ctx);
  // Every registered type name (the linter lists them).
  static std::vector<std::string> Names();

  static TypeInfo& Entry(const std::string& name, std::type_index type);
  static void SetTypeName(Component& c, const std::string& name) { c.type_name_ = name; }
};

template <class T>
class TypeBuilderFor {
 public:
  explicit TypeBuilderFor(TypeInfo& info) : info_(info) {}

  // Copies the fields and operations registered for base class B (registered earlier).
  template <class B>
  TypeBuilderFor& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* b = TypeRegistry::Find(TypeRegistry::NameOf(std::type_index(typeid(B))));
    if (b) {
      for (auto& [k, v] : b->fields) info_.fields.emplace(k, v);
      for (auto& [k, v] : b->methods) info_.methods.emplace(k, v);
      for (auto& [k, v] : b->states) info_.states.emplace(k, v);
    }
    return *this;
  }
  // A field readable from files, by its name in the code.
  template <class C, class F>
  TypeBuilderFor& Field(const std::string& name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields[name] = FieldInfo{name, [member](Component& c, const YAML::Node& n, LoadContext& ctx) {
                                     FieldCodec<F>::Read(n, static_cast<T&>(c).*member, ctx);
                                   }};
    return *this;
  }
  // A member that play changes and that a record of the scene in progress keeps (a flag, a counter, a
  // list of names); any type StateText writes.
  template <class C, class F>
  TypeBuilderFor& State(const std::string& name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.states[name] = StateInfo{
        name, [member](const Component& c) { return StateText::Write(static_cast<const T&>(c).*member); },
        [member](Component& c, const std::string& text) {
          return StateText::Parse(text, static_cast<T&>(c).*member);
        }};
    return *this;
  }
  // An operation that scene-bound events may call.
  template <class C, class R, class... A>
  TypeBuilderFor& Method(const std::string& name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(A) <= 1, "bound operations take at most one argument");
    MethodInfo m;
    m.name = name;
    if constexpr (sizeof...(A) == 0) {
      m.arg = ArgKind::None;
      m.call = [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); };
    } else {
      using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      m.arg = KindOf<Arg>();
      m.call = [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(Extract<Arg>(a)); };
    }
    info_.methods[name] = std::move(m);
    return *this;
  }

 private:
  template <class Arg>
  static constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<Arg, int>)
      return ArgKind::Int;
    else if constexpr (std::is_same_v<Arg, float>)
      return ArgKind::Float;
    else if constexpr (std::is_same_v<Arg, bool>)
      return ArgKind::Bool;
    else if constexpr (std::is_same_v<Arg, std::string>)
      return ArgKind::String;
    else if constexpr (std::is_same_v<Arg, GameObject*>)
      return ArgKind::Object;
    else
      static_assert(sizeof(Arg) == 0, "unsupported argument type for a bound operation");
  }
  template <class Arg>
  static Arg Extract(const MethodArg& a) {
    if (auto* v = std::get_if<Arg>(&a)) return *v;
    return Arg{};
  }
  TypeInfo& info_;
};

template <class T>
TypeBuilderFor<T> TypeRegistry::Register(const std::string& name) {
  TypeInfo& info = Entry(name, std::type_index(typeid(T)));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.create = [name] {
      auto c = std::make_unique<T>();
      SetTypeName(*c, name);
      return std::unique_ptr<Component>(std::move(c));
    };
  }
  return TypeBuilderFor<T>(info);
}

// ---- field readers ----

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const YAML::Node& n, T& out, LoadContext& ctx) {
    try {
      out = n.as<T>();
    } catch (const YAML::Exception&) {
      ctx.Fail(n, "expected a number");
    }
  }
};
template <>
struct FieldCodec<bool> {
  static void Read(const YAML::Node& n, bool& out, LoadContext& ctx) {
    try {
      out = n.as<bool>();
    } catch (const YAML::Exception&) {
      ctx.Fail(n, "expected true or false");
    }
  }
};
template <>
struct FieldCodec<std::string> {
  static void Read(const YAML::Node& n, std::string& out, LoadContext& ctx) {
    if (!n.IsScalar()) ctx.Fail(n, "expected a text");
    out = n.as<std::string>();
  }
};
template <>
struct FieldCodec<Vec2> {
  static void Read(const YAML::Node& n, Vec2& out, LoadContext& ctx) {
    if (!n.IsSequence() || n.size() != 2) ctx.Fail(n, "expected [x, y]");
    FieldCodec<float>::Read(n[0], out.x, ctx);
    FieldCodec<float>::Read(n[1], out.y, ctx);
  }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const YAML::Node& n, Vec3& out, LoadContext& ctx) {
    if (!n.IsSequence() || (n.size() != 2 && n.size() != 3)) ctx.Fail(n, "expected [x, y] or [x, y, z]");
    FieldCodec<float>::Read(n[0], out.x, ctx);
    FieldCodec<float>::Read(n[1], out.y, ctx);
    if (n.size() == 3) FieldCodec<float>::Read(n[2], out.z, ctx);
  }
};
template <>
struct FieldCodec<Color> {
  static void Read(const YAML::Node& n, Color& out, LoadContext& ctx) {
    if (n.IsScalar()) {
      std::string s = n.as<std::string>();
      if (!s.empty() && s[0] == '#') s.erase(0, 1);
      if (!Color::FromHex(s.c_str(), static_cast<int>(s.size()), out))
        ctx.Fail(n, "expected a colour rrggbb or rrggbbaa");
      return;
    }
    if (!n.IsSequence() || (n.size() != 3 && n.size() != 4))
      ctx.Fail(n, "expected a colour rrggbb or [r, g, b, a]");
    FieldCodec<float>::Read(n[0], out.r, ctx);
    FieldCodec<float>::Read(n[1], out.g, ctx);
    FieldCodec<float>::Read(n[2], out.b, ctx);
    if (n.size() == 4) FieldCodec<float>::Read(n[3], out.a, ctx);
  }
};
template <class U>
struct FieldCodec<std::vector<U>> {
  static void Read(const YAML::Node& n, std::vector<U>& out, LoadContext& ctx) {
    if (!n.IsSequence()) ctx.Fail(n, "expected a list");
    out.clear();
    out.resize(n.size());
    for (size_t i = 0; i < n.size(); ++i) FieldCodec<U>::Read(n[i], out[i], ctx);
  }
};
// A reference to an object, or to a component of the referenced type on it, by its path in the scene;
// resolved once the whole scene is loaded (the object may come later in the file).
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>>> {
  static void Read(const YAML::Node& n, T*& out, LoadContext& ctx) {
    if (n.IsNull()) {
      out = nullptr;
      return;
    }
    if (!n.IsScalar()) ctx.Fail(n, "expected an object path");
    std::string path = n.as<std::string>();
    YAML::Node where = n;
    T** slot = &out;
    LoadContext* c = &ctx;
    ctx.Defer([slot, path, where, c] {
      GameObject* g = c->resolve(path, where);
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = g;
      } else {
        T* t = g ? g->GetComponent<T>() : nullptr;
        if (g && !t) c->Fail(where, "object " + path + " has no component of the referenced type");
        *slot = t;
      }
    });
  }
};
template <>
struct FieldCodec<SceneEvent> {
  static void Read(const YAML::Node& n, SceneEvent& out, LoadContext& ctx) {
    TypeRegistry::ReadEvent(out, n, ctx);
  }
};

}  // namespace mw
