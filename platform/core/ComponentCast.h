#pragma once
// dynamic_cast for the component lookups that walk whole scenes every frame (hit tests, finds). A
// component's class fixes where its T part sits inside it, so the answer of the first cast per class
// is kept as an offset and the rest cost a hash lookup instead of a walk of the class hierarchy.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Component.h"

namespace mw {

// The T part of `c`, or null when `c` is not a T (or holds it ambiguously); the same as dynamic_cast.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  char* whole = static_cast<char*>(dynamic_cast<void*>(c));
  const std::type_info* type = &typeid(*c);
  auto it = offsets.find(type);
  if (it == offsets.end()) {
    T* t = dynamic_cast<T*>(c);
    it = offsets.emplace(type, t ? reinterpret_cast<char*>(t) - whole : kNone).first;
  }
  return it->second == kNone ? nullptr : reinterpret_cast<T*>(whole + it->second);
}

}  // namespace mw
