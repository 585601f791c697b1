#pragma once
// Stage 4's script.
#include "engine/GameManager.h"

class Manager04 : public GameManager {
 public:
  static void Register();
};
