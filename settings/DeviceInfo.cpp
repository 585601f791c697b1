/*
 * Settles the display values on first use and serves them from static members afterwards. The
 * getters first run EnsureInitialised, which has GetDispInfo write the phone defaults to the
 * preference store and then loads the members back from that store. GetAndroidRatio can later
 * replace the two ratios, in memory only. Reset returns to the unsettled state without touching
 * the store.
 */
#include "settings/DeviceInfo.h"

#include <string_view>
#include <utility>

#include "platform/services/PrefsStore.h"

namespace {
constexpr float kPhoneDpiRatio = 0.5f;
constexpr float kPhoneWebDpiRatio = 2.0f;
}  // namespace

void DeviceInfo::EnsureInitialised() {
  if (initialised_) return;
  initialised_ = true;  // first, so the steps below may use the members without coming back here
  mw::PrefsStore& prefs = mw::PrefsStore::Instance();

  // Phase 1: fixed facts, then the defaults, written to the store every start (DpiRatio is still 0).
  android_api_level_ = 0;
  iphone_type_ = "iPhone4S";
  // dpi_ratio_ is 0 at this point, so the call stores 0.5, 2.0 and "false", and the reads below
  // get these back whatever an earlier run had stored.
  GetDispInfo();

  // Phase 2: read back what the store holds now.
  if (prefs.HasKey("Dpi")) dpi_ = prefs.GetInt("Dpi");
  dpi_ratio_ = prefs.GetFloat("DpiRatio", 0.5f);
  web_dpi_ratio_ = prefs.GetFloat("WebDpiRatio", 0.5f);
  // Kept as text; only the exact text "true" counts as a tablet.
  is_tablet_ = prefs.GetString("istablet", "false") == "true";
}

int32_t DeviceInfo::Dpi() {
  EnsureInitialised();
  return dpi_;
}
float DeviceInfo::DpiRatio() {
  EnsureInitialised();
  return dpi_ratio_;
}
float DeviceInfo::WebDpiRatio() {
  EnsureInitialised();
  return web_dpi_ratio_;
}
bool DeviceInfo::IsTablet() {
  EnsureInitialised();
  return is_tablet_;
}
int32_t DeviceInfo::GetAndroidAPILevel() {
  EnsureInitialised();
  return android_api_level_;
}
std::string DeviceInfo::GetAndroidType() {
  EnsureInitialised();
  return "";
}
std::string DeviceInfo::GetiPhoneType() {
  EnsureInitialised();
  return iphone_type_;
}

void DeviceInfo::GetDispInfo() {
  EnsureInitialised();
  // A ratio above 0 means the values are settled, so a later direct call keeps them, including
  // those set by GetAndroidRatio.
  if (dpi_ratio_ > 0.0f) return;
  dpi_ratio_ = kPhoneDpiRatio;
  web_dpi_ratio_ = kPhoneWebDpiRatio;
  is_tablet_ = false;
  mw::PrefsStore& prefs = mw::PrefsStore::Instance();
  prefs.SetFloat("DpiRatio", dpi_ratio_);
  prefs.SetFloat("WebDpiRatio", web_dpi_ratio_);
  prefs.SetString("istablet", is_tablet_ ? "true" : "false");
}

void DeviceInfo::GetAndroidRatio(int32_t densitydpi) {
  // Must come before the ratios are set, or the next getter would settle the values and overwrite
  // them from the store.
  EnsureInitialised();
  struct Bucket {
    int32_t dpi;
    float ratio, web_ratio;
  };
  // ratio is 160 / dpi cut to three decimals and web_ratio is dpi / 160: 480 gives 0.333 and 3.0.
  static constexpr Bucket kBuckets[] = {
      {120, 1.333f, 0.75f}, {240, 0.666f, 1.5f}, {320, 0.5f, 2.0f}, {480, 0.333f, 3.0f}, {640, 0.25f, 4.0f}};
  // Only exact densities match below, so 400 keeps 1 and 1.
  dpi_ratio_ = 1.0f;
  web_dpi_ratio_ = 1.0f;
  for (const Bucket& b : kBuckets) {
    if (b.dpi != densitydpi) continue;
    dpi_ratio_ = b.ratio;
    web_dpi_ratio_ = b.web_ratio;
  }
}

std::string DeviceInfo::AppleDeviceType(const std::string& type) {
  EnsureInitialised();
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"iPhone4,1", "iPhone4S"},  {"iPhone5,1", "iPhone5"},      {"iPhone5,2", "iPhone5"},
      {"iPhone5,3", "iPhone5c"},  {"iPhone5,4", "iPhone5c"},     {"iPhone6,1", "iPhone5s"},
      {"iPhone6,2", "iPhone5s"},  {"iPhone7,1", "iPhone6Plus"},  {"iPhone7,2", "iPhone6"},
      {"iPhone8,1", "iPhone6s"},  {"iPhone8,2", "iPhone6sPlus"}, {"iPhone8,4", "iPhoneSE"},
      {"iPod5,1", "iPodTouch5"},  {"iPod7,1", "iPodTouch6"},     {"iPad2,1", "iPad2"},
      {"iPad2,2", "iPad2"},       {"iPad2,3", "iPad2"},          {"iPad2,4", "iPad2"},
      {"iPad2,5", "iPadMini"},    {"iPad2,6", "iPadMini"},       {"iPad2,7", "iPadMini"},
      {"iPad3,1", "iPad3"},       {"iPad3,2", "iPad3"},          {"iPad3,3", "iPad3"},
      {"iPad3,4", "iPad4"},       {"iPad3,5", "iPad4"},          {"iPad3,6", "iPad4"},
      {"iPad4,1", "iPadAir"},     {"iPad4,2", "iPadAir"},        {"iPad4,3", "iPadAir"},
      {"iPad4,4", "iPadMini2"},   {"iPad4,5", "iPadMini2"},      {"iPad4,6", "iPadMini2"},
      {"iPad4,7", "iPadMini3"},   {"iPad4,8", "iPadMini3"},      {"iPad4,9", "iPadMini3"},
      {"iPad5,1", "iPadMini4"},   {"iPad5,2", "iPadMini4"},      {"iPad5,3", "iPadAir2"},
      {"iPad5,4", "iPadAir2"},    {"iPad6,3", "iPadPro9.7"},     {"iPad6,4", "iPadPro9.7"},
      {"iPad6,7", "iPadPro12.9"}, {"iPad6,8", "iPadPro12.9"},
  };
  // The match is exact, with case and comma, so "iphone7,2" falls through to the unknown name.
  for (const auto& [id, name] : kNames)
    if (id == type) return std::string(name);
  return "iPhone4(Unknown)";
}

// dpi_ratio_ has to go back to 0 along with the flag, because GetDispInfo writes the defaults only
// when the ratio is not above 0.
void DeviceInfo::Reset() {
  initialised_ = false;
  dpi_ = 0;
  dpi_ratio_ = 0.0f;
  web_dpi_ratio_ = 0.0f;
  is_tablet_ = false;
  android_api_level_ = 0;
  iphone_type_.clear();
}
