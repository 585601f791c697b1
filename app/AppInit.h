#pragma once
// The boot request: asks the app server for the remote switches and the ad-policy numbers, and keeps
// asking every 10 seconds until a well-formed reply has been applied. The ad manager adds it to its own
// object during the boot and polls isComplete.
#include <string>

#include "app/InitData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class AppInit : public mw::Component {
 public:
  static constexpr const char* kTypeName = "AppInit";
  static constexpr double kRetrySeconds = 10;

  std::string url;                // the request URL, built on creation
  bool isVintra = false;          // reply switch `vintra`
  bool is_jisha_webview = false;  // reply switch `jisha_webview`
  bool isComplete = false;        // a well-formed reply has been applied

  // The request URL for this launch: install marker, platform, version, bundle and system language.
  static std::string BuildUrl();

  // Creation: builds the URL and starts the request routine.
  void Awake() override;

  static void Register();

 private:
  mw::Routine _request();
  // Applies a parsed reply in the documented order; false (with what was applied so far kept) when a
  // number is missing or malformed.
  bool Apply(const InitData& data);
};
