#pragma once
// The start of the advertising services, apart from the boot sequence that decides when (AdManager):
// the ad-mediation service with its key, the attribution service and the in-house ad page, each only
// when the boot reply allows it, with the log line of each decision.
#include <functional>

class AppInit;
class JishaAds;
class MyVintra;

class AdStartup {
 public:
  // Gives the ad-mediation service its SDK key ("mediation_key" of the secrets; an unreadable one is
  // logged and left empty) and initialises it; `on_ready` runs when the service reports back.
  static void StartMediation(std::function<void()> on_ready);
  // The attribution starter when `reply` switched it on, else null.
  static MyVintra* StartAttribution(const AppInit* reply);
  // The in-house ad holder when `reply` asks for the page and the restriction switch is off, else null.
  static JishaAds* StartInHouseAds(const AppInit* reply);
};
