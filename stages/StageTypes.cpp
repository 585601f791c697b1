#include "stages/StageTypes.h"

#include "engine/EngineTypes.h"
#include "stages/Manager00.h"

void RegisterStageTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEngineTypes();  // the scripts copy GameManager's fields and operations
  Manager00::Register();
}
