#include "ads/MyVintra.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/providers/Attribution.h"
#include "settings/Secrets.h"

void MyVintra::Start() {
  std::string key;
  try {
    key = Secrets::Get("attribution_key", "MORWICK_ATTRIBUTION_KEY");
  } catch (const std::exception& e) {
    // a missing key must not stop the game; the service simply gets none
    mw::Log::Warning(std::string("attribution key unavailable: ") + e.what());
  }
  auto service = mw::Attribution::Current();
  service->GetInstance(key);
  service->Connect();
  mw::Log::Info("VINTRA SUCESS!");
}

void MyVintra::Register() {
  mw::TypeRegistry::Register<MyVintra>(kTypeName);
}
