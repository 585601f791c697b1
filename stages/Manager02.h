#pragma once
// Stage 2's script.
#include "engine/GameManager.h"

class Manager02 : public GameManager {
 public:
  static void Register();
};
