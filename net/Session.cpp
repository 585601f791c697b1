/*
 * Keeps typed values in one map shared by the whole process. The variant records which type was
 * stored, and each getter asks for exactly its own type, so a mismatch gives that type's zero
 * value and is not converted.
 */
#include "net/Session.h"

#include <charconv>

#include "platform/core/Log.h"

std::map<std::string, Session::Value>& Session::d() {
  // Built on the first call, so the table exists even when another file's static initialisation
  // uses it.
  static std::map<std::string, Value> table;
  return table;
}

void Session::SetInt(const std::string& key, int32_t value) {
  // Unsigned addition wraps, so every int32_t survives the round trip: with the default offset 5
  // is held as 0x5A3C96E6 and -1 as 0x5A3C96E0. Changing the offset while integers are stored
  // would make them read back wrong.
  d()[key] = Shifted{static_cast<uint32_t>(value) + offset};
}
void Session::SetFloat(const std::string& key, float value) {
  d()[key] = value;
}
void Session::SetString(const std::string& key, const std::string& value) {
  d()[key] = value;
}
void Session::SetBoolean(const std::string& key, bool value) {
  d()[key] = value;
}

int32_t Session::GetInt(const std::string& key) {
  auto it = d().find(key);
  const Shifted* v = it == d().end() ? nullptr : std::get_if<Shifted>(&it->second);
  return v ? static_cast<int32_t>(v->bits - offset) : 0;
}
float Session::GetFloat(const std::string& key) {
  auto it = d().find(key);
  const float* v = it == d().end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}
std::string Session::GetString(const std::string& key) {
  auto it = d().find(key);
  const std::string* v = it == d().end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}
bool Session::GetBoolean(const std::string& key) {
  auto it = d().find(key);
  const bool* v = it == d().end() ? nullptr : std::get_if<bool>(&it->second);
  return v ? *v : false;
}

int32_t Session::GetInt(const std::string& key, int32_t value) {
  // Only a missing key takes the default. A key that holds another type is left alone, and the
  // call then returns 0, not `value`.
  if (!d().count(key)) SetInt(key, value);
  return GetInt(key);
}
float Session::GetFloat(const std::string& key, float value) {
  if (!d().count(key)) SetFloat(key, value);
  return GetFloat(key);
}
std::string Session::GetString(const std::string& key, const std::string& value) {
  if (!d().count(key)) SetString(key, value);
  return GetString(key);
}
bool Session::GetBoolean(const std::string& key, bool value) {
  if (!d().count(key)) SetBoolean(key, value);
  return GetBoolean(key);
}

void Session::Delete(const std::string& key) {
  d().erase(key);
}
void Session::AllDelete() {
  d().clear();
}

void Session::ShowTable() {
  std::string text = "ShowTable Session\n";
  for (const auto& [key, value] : d()) {
    std::string shown;
    if (std::holds_alternative<Shifted>(value)) {
      shown = std::to_string(GetInt(key));
    } else if (const float* f = std::get_if<float>(&value)) {
      char buffer[32];
      // to_chars writes the shortest text that reads back as the same float and adds no
      // terminator, so the end pointer it returns sets the length.
      shown.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, *f).ptr);
    } else if (const bool* b = std::get_if<bool>(&value)) {
      shown = *b ? "True" : "False";
    } else {
      shown = std::get<std::string>(value);
    }
    text += "\n" + key + " -> " + shown;
  }
  mw::Log::Info(text);
}
