// Fuzz target for the settings document reader: any bytes as the server's reply, applied to a small
// table with application, game, packaged-only and iOS entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "net/SettingsXml.h"

namespace {

Ryn::RynDataAsset MakeTable() {
  using namespace Ryn::Extensions;
  Ryn::RynDataAsset table;
  auto add = [&](const char* key, DATA_TYPE type, LOAD_TYPE load, DEVICE_TYPE device) {
    Ryn::Data d;
    d.key = key;
    d.value = "packaged";
    d.datatype = type;
    d.loadtype = load;
    d.devicetype = device;
    table.datas.push_back(d);
  };
  add("adenable", DATA_TYPE::APPLI, LOAD_TYPE::ON, DEVICE_TYPE::ALL);
  add("tool_top", DATA_TYPE::GAME, LOAD_TYPE::ON, DEVICE_TYPE::ANDROID);
  add("local", DATA_TYPE::APPLI, LOAD_TYPE::OFF, DEVICE_TYPE::ALL);
  add("ipad", DATA_TYPE::GAME, LOAD_TYPE::ON, DEVICE_TYPE::IOS);
  add("None", DATA_TYPE::APPLI, LOAD_TYPE::ON, DEVICE_TYPE::ALL);
  add("tool_bottom", DATA_TYPE::GAME, LOAD_TYPE::ON, DEVICE_TYPE::ALL);
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Ryn::RynDataAsset kTable = MakeTable();
  Ryn::RynDataAsset table = kTable;
  pugi::xml_document doc;
  try {
    SettingsXml::Parse(std::string_view(reinterpret_cast<const char*>(data), size), doc);
    SettingsXml::Apply(doc, table);
  } catch (const std::exception&) {
    // Refused or incomplete documents are logged by the refresh; here they only must not crash.
  }
  for (size_t i = 0; i < table.datas.size(); ++i) {
    const Ryn::Data& entry = table.datas[i];
    const bool refreshable = entry.key != "None" && entry.key != "local" && entry.key != "ipad";
    if (!refreshable && entry.value != "packaged") std::abort();  // only refreshable entries change
    if (entry.value.empty()) std::abort();                        // an empty text never replaces a value
    if (entry.value.find_first_of(" \t\n") != std::string::npos) std::abort();  // blanks are stripped
  }
  return 0;
}
