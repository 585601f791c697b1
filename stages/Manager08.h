#pragma once
// Stage 8's script.
#include "engine/GameManager.h"

class Manager08 : public GameManager {
 public:
  static void Register();
};
