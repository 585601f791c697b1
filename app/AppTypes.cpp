#include "app/AppTypes.h"

#include "app/FixtureScript.h"
#include "app/MainController.h"
#include "app/StageManager.h"
#include "audio/SoundManager.h"
#include "net/NetTypes.h"
#include "platform/PlatformTypes.h"

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  mw::RegisterPlatformTypes();
  RegisterNetTypes();
  MainController::Register();
  StageManager::Register();
  SoundManager::Register();
  FixtureScript::Register();
}
