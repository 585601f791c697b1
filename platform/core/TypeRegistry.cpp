/*
 * Keeps the component types by name, with a second map from C++ type to name, and turns the
 * listeners written in scene files into calls. Entry fills both maps, and a type must be
 * registered before a file names it. ReadEvent checks a list's shape at once but defers finding
 * targets and operations, since the objects may not exist yet.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Log.h"

namespace mw {
namespace {
struct Registry {
  std::map<std::string, TypeInfo> types;
  std::map<std::type_index, std::string> names;
};
Registry& R() {
  static Registry r;
  return r;
}

// The alternative stored has to match the kind exactly: `arg: 3` for a Float becomes 3.0f, whereas
// an int there would make Extract<float> fall back to 0.
MethodArg ReadArg(ArgKind kind, const YAML::Node& n, LoadContext& ctx, GameObject** object_slot) {
  switch (kind) {
    case ArgKind::None:
      return std::monostate{};
    case ArgKind::Int: {
      int v = 0;
      FieldCodec<int>::Read(n, v, ctx);
      return v;
    }
    case ArgKind::Float: {
      float v = 0;
      FieldCodec<float>::Read(n, v, ctx);
      return v;
    }
    case ArgKind::Bool: {
      bool v = false;
      FieldCodec<bool>::Read(n, v, ctx);
      return v;
    }
    case ArgKind::String: {
      std::string v;
      FieldCodec<std::string>::Read(n, v, ctx);
      return v;
    }
    case ArgKind::Object: {
      // resolved by the caller once every object exists
      *object_slot = nullptr;
      return static_cast<GameObject*>(nullptr);
    }
  }
  return std::monostate{};
}
}  // namespace

// Registering a name again extends its entry. Map nodes do not move, so this reference and the
// pointers from Find stay good as more types are added.
TypeInfo& TypeRegistry::Entry(const std::string& name, std::type_index type) {
  TypeInfo& t = R().types[name];
  t.name = name;
  R().names[type] = name;
  return t;
}

std::string TypeRegistry::NameOf(std::type_index type) {
  auto it = R().names.find(type);
  return it == R().names.end() ? std::string() : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto it = R().types.find(name);
  return it == R().types.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Of(const Component& c) {
  if (!c.typeName().empty()) return Find(c.typeName());
  return Find(NameOf(std::type_index(typeid(c))));
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) {
  const TypeInfo* t = Find(name);
  // A type that is abstract or has no default constructor is registered without a create function,
  // so it gives null as well.
  if (!t || !t->create) return nullptr;
  return t->create();
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : R().types) out.push_back(k);
  return out;
}

std::pair<Component*, const MethodInfo*> TypeRegistry::FindMethod(GameObject* object,
                                                                  const std::string& method,
                                                                  const std::string& type) {
  if (!object) return {nullptr, nullptr};
  for (auto& c : object->components()) {
    const TypeInfo* t = Of(*c);
    if (!t) continue;
    // Names must match exactly: a base type's name does not select a derived component, though
    // operations copied with Base are found on it.
    if (!type.empty() && t->name != type) continue;
    auto it = t->methods.find(method);
    if (it != t->methods.end()) return {c.get(), &it->second};
  }
  return {nullptr, nullptr};
}

void TypeRegistry::ReadEvent(SceneEvent& event, const YAML::Node& node, LoadContext& ctx) {
  if (node.IsNull()) return;
  if (!node.IsSequence()) ctx.Fail(node, "expected a list of listeners {target, method, arg}");
  for (size_t i = 0; i < node.size(); ++i) {
    YAML::Node l = node[i];
    if (!l.IsMap() || !l["target"] || !l["method"]) ctx.Fail(l, "a listener needs target and method");
    // A misspelt key such as `args` would otherwise pass unnoticed.
    for (auto kv : l) {
      std::string key = kv.first.as<std::string>();
      if (key != "target" && key != "method" && key != "arg" && key != "type")
        ctx.Fail(kv.first, "unknown listener key '" + key + "'");
    }
    std::string target = l["target"].as<std::string>();
    std::string method = l["method"].as<std::string>();
    std::string type = l["type"] ? l["type"].as<std::string>() : std::string();
    YAML::Node arg = l["arg"];
    // The deferred step keeps these pointers, so the event and the context must stay at the same
    // address until it has run.
    SceneEvent* ev = &event;
    LoadContext* c = &ctx;
    ctx.Defer([ev, c, l, target, method, type, arg] {
      GameObject* obj = c->resolve(target, l["target"]);
      auto found = FindMethod(obj, method, type);
      Component* comp = found.first;
      const MethodInfo* info = found.second;
      if (!comp) c->Fail(l["method"], "no component on " + target + " has an operation '" + method + "'");
      std::string desc = target + "." + method;
      // A key written without a value still counts as a given arg here.
      if (info->arg != ArgKind::None && !arg) c->Fail(l, "operation '" + method + "' needs an arg");
      if (info->arg == ArgKind::None && arg) c->Fail(arg, "operation '" + method + "' takes no arg");
      MethodArg value;
      if (info->arg == ArgKind::Object) {
        value = c->resolve(arg.as<std::string>(), arg);
      } else {
        GameObject* unused = nullptr;
        value = ReadArg(info->arg, arg, *c, &unused);
      }
      // Target "/Door", method "Open" and arg 3 give "/Door.Open(3)".
      if (arg) desc += "(" + arg.as<std::string>() + ")";
      // Component, operation and argument are fixed now, so firing the event does no lookup; comp
      // is a bare pointer and must still exist at each call.
      const MethodInfo* m = info;
      ev->AddListener(desc, [comp, m, value] { m->call(*comp, value); });
    });
  }
}

}  // namespace mw
