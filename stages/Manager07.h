#pragma once
// Stage 7's script.
#include "engine/GameManager.h"

class Manager07 : public GameManager {
 public:
  static void Register();
};
