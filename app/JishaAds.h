#pragma once
// The in-house ad holder: when it starts (reached through Instance during the boot) it opens the page
// view from the template "JishaAdsView" under the scene's UI, and reports through is_Check_load when the
// page load is over. Without any network the load counts as over at once and no view is made.
#include "app/JishaAdsView.h"
#include "platform/core/Singleton.h"
#include "platform/core/Routine.h"

class JishaAds : public Singleton<JishaAds> {
 public:
  static constexpr const char* kTypeName = "JishaAds";
  static constexpr const char* kTemplateName = "JishaAdsView";

  JishaAdsView* jishaadsview = nullptr;  // the view made from the template
  bool is_Check_load = false;            // loaded, failed, or not attempted for lack of network

  // Makes the view (with a network) and starts watching its load.
  void Start() override;

  static void Register();

 private:
  mw::Routine check();

  std::shared_ptr<const bool> view_alive_;
};
