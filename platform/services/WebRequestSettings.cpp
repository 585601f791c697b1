#include "platform/services/WebRequestSettings.h"

namespace mw {

WebRequestSettings& WebRequestSettings::Current() {
  static auto* settings = new WebRequestSettings();  // never destroyed: requests may outlive statics
  return *settings;
}

}  // namespace mw
