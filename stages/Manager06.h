#pragma once
// Stage 6's script.
#include "engine/GameManager.h"

class Manager06 : public GameManager {
 public:
  static void Register();
};
