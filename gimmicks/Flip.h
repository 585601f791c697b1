#pragma once
// Watches for the device being turned over on every frame while it is enabled (a stage enables it only
// while the upscreen that asks for it is open).
#include "gimmicks/FlipDetector.h"

class Flip : public FlipDetector {
 public:
  // One check per frame.
  void Update() override;

  static void Register();
};
