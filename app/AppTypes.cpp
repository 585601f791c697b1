#include "app/AppTypes.h"

#include "ads/AdTypes.h"
#include "app/FixtureScript.h"
#include "app/MainController.h"
#include "app/StageManager.h"
#include "audio/SoundManager.h"
#include "gimmicks/GimmickTypes.h"
#include "net/NetTypes.h"
#include "platform/PlatformTypes.h"
#include "stages/StageTypes.h"

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  mw::RegisterPlatformTypes();
  RegisterAdTypes();
  RegisterNetTypes();
  MainController::Register();
  StageManager::Register();
  SoundManager::Register();
  FixtureScript::Register();
  RegisterGimmickTypes();
  RegisterStageTypes();
}
