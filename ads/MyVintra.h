#pragma once
// Starts the install-attribution service once per run: reached through Instance only when the boot
// reply switched it on in time. The API key comes from the deployment secrets ("attribution_key").
#include "platform/core/Singleton.h"

class MyVintra : public Singleton<MyVintra> {
 public:
  static constexpr const char* kTypeName = "MyVintra";

  // Asks the attribution service for its instance with the API key and connects it.
  void Start() override;

  static void Register();
};
