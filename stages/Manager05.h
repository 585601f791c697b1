#pragma once
// Stage 5's script.
#include "engine/GameManager.h"

class Manager05 : public GameManager {
 public:
  static void Register();
};
