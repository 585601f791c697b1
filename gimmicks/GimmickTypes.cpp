/*
 * Calls each gimmick's own Register once, however often it is asked to. The calls are explicit, so
 * a new gimmick needs both its include and a line in the function below.
 */
#include "gimmicks/GimmickTypes.h"

#include "gimmicks/CameraSizeUpdater.h"
#include "gimmicks/DragMagnet.h"
#include "gimmicks/DragMoveObject.h"
#include "gimmicks/DragRotationObject.h"
#include "gimmicks/Flip.h"
#include "gimmicks/Gimmic_DragObject.h"
#include "gimmicks/GimmickEventLog.h"
#include "gimmicks/Pinch.h"
#include "gimmicks/RenderFrontThanPanels.h"
#include "gimmicks/Scrub.h"
#include "gimmicks/Shake.h"
#include "gimmicks/ShakeScreen.h"
#include "gimmicks/SpriteController.h"
#include "gimmicks/SpriteDrug.h"
#include "gimmicks/St03_Flip.h"
#include "gimmicks/StageEventTrigger.h"
#include "gimmicks/StagePhysicsTrigger.h"
#include "gimmicks/Swipe.h"
#include "gimmicks/TextureController.h"
#include "gimmicks/ToggleRotation.h"
#include "gimmicks/ToggleRotation_Anime.h"

void RegisterGimmickTypes() {
  // A static local keeps its value between calls, so the second and later calls return at once. It
  // is a plain flag without a lock, so calls must not overlap on different threads.
  static bool done = false;
  if (done) return;
  // Set before the registrations rather than after, so a call made from within one of them would
  // return instead of starting the list again.
  done = true;
  // drag and rotate
  DragMoveObject::Register();
  DragRotationObject::Register();
  Gimmic_DragObject::Register();
  DragMagnet::Register();
  SpriteDrug::Register();
  // poses and flips
  ToggleRotation::Register();
  ToggleRotation_Anime::Register();
  Flip::Register();
  St03_Flip::Register();
  // gestures and shakes
  Swipe::Register();
  Scrub::Register();
  Shake::Register();
  Pinch::Register();
  ShakeScreen::Register();
  // triggers and switchers
  StageEventTrigger::Register();
  StagePhysicsTrigger::Register();
  SpriteController::Register();
  TextureController::Register();
  CameraSizeUpdater::Register();
  RenderFrontThanPanels::Register();
  GimmickEventLog::Register();
}
