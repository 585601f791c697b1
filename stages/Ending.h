#pragma once
// The ending: its two story parts and the result screen.
#include "engine/GameManager.h"

class Ending : public GameManager {
 public:
  static void Register();
};
