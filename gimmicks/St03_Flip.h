#pragma once
// A flip detector that looks only when asked: its stage calls FlipCheck once per frame while it cares.
#include "gimmicks/FlipDetector.h"

class St03_Flip : public FlipDetector {
 public:
  using FlipDetector::flip_clear;  // the stage may read and reset it

  // One check: raises flip_event when the device is upside down and it has not been raised yet.
  void FlipCheck();

  static void Register();
};
