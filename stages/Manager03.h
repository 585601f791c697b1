#pragma once
// Stage 3's script.
#include "engine/GameManager.h"

class Manager03 : public GameManager {
 public:
  static void Register();
};
