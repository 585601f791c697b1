#pragma once
// One entry of the settings table: a key, its value as text, and the flags that say where it applies
// and whether the settings refresh may replace it.
#include <string>

#include "settings/RynDataTypes.h"

namespace Ryn {

class Data {
 public:
  std::string key;    // the key "None" marks an entry that is never refreshed
  std::string value;  // every type is kept as text and converted on read
  Extensions::DEVICE_TYPE devicetype = Extensions::DEVICE_TYPE::ALL;
  Extensions::LOAD_TYPE loadtype = Extensions::LOAD_TYPE::ON;
  bool isdelete = false;  // authoring flag; nothing reads it at run time
  Extensions::DATA_TYPE datatype = Extensions::DATA_TYPE::APPLI;

  // Read-only views of the fields.
  const std::string& Key() const { return key; }
  const std::string& Value() const { return value; }
  Extensions::DEVICE_TYPE DeviceType() const { return devicetype; }
  Extensions::LOAD_TYPE LoadType() const { return loadtype; }
  Extensions::DATA_TYPE DataType() const { return datatype; }
  // Replaces the value (the settings refresh writes through this); the change lasts for this run only.
  void SetValue(const std::string& newvalue) { value = newvalue; }
};

}  // namespace Ryn
