#pragma once
// The tracking-consent step of the boot: the boot waits for idfaComplete before it sends its request.
// Without a consent prompt on this platform the step completes on creation and records "OPTIN" = 9.
#include "platform/core/Component.h"

class AppTracking : public mw::Component {
 public:
  static constexpr const char* kTypeName = "AppTracking";

  bool idfaComplete = false;  // the consent step has completed

  // Creation: the consent check; here it completes at once and stores "OPTIN" = 9.
  void Awake() override;

  static void Register();
};
