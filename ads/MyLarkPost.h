#pragma once
// Holder of the push-messaging service, made with the ad services at every boot. It subscribes to
// nothing; it only logs when the application goes to the background and comes back.
#include "platform/core/Singleton.h"

class MyLarkPost : public Singleton<MyLarkPost> {
 public:
  static constexpr const char* kTypeName = "MyLarkPost";

  // The service's initialisation entry point; nothing to do.
  void Init() {}
  // Logs the pause or the resume.
  void OnApplicationPause(bool paused) override;

  static void Register();
};
