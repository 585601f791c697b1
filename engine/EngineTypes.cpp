/*
 * Fills the type registry for the adventure scene in one call: the platform and network types
 * first, then the engine class ahead of the manager that copies its fields, then the other
 * managers and the panels. A static flag makes later calls return at once.
 */
#include "engine/EngineTypes.h"

#include "engine/BtnManager.h"
#include "engine/ClearManager.h"
#include "engine/ClueMark.h"
#include "engine/GameEngine.h"
#include "engine/GameManager.h"
#include "engine/ItemManager.h"
#include "engine/ScreenManager.h"
#include "engine/StageHouse.h"
#include "engine/StageProgress.h"
#include "engine/TextWindowTap.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "net/NetTypes.h"
#include "platform/widgets/PlatformTypes.h"
#include "ui/UI_BackLog.h"
#include "ui/UI_Character.h"
#include "ui/UI_Clear.h"
#include "ui/UI_Color.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Gameover.h"
#include "ui/UI_GestureControl.h"
#include "ui/UI_Hint.h"
#include "ui/UI_ItemPrompt.h"
#include "ui/UI_Joint.h"
#include "ui/UI_LeaveConfirm.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Notebook.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"
#include "ui/UI_Trophy.h"

void RegisterEngineTypes() {
  // Set before the registrations run, so even a nested call returns at once. It is a plain bool
  // without a lock, so calls belong on one thread.
  static bool done = false;
  if (done) return;
  done = true;
  mw::RegisterPlatformTypes();
  RegisterNetTypes();
  // Also installs the hook that sets the stage number before a scene's components awake, so it has
  // to run before the first scene is loaded.
  GameEngine::Register();
  GameManager::Register();  // after GameEngine: it copies its fields
  BtnManager::Register();
  ScreenManager::Register();
  StageHouse::Register();
  UpscreenManager::Register();
  UIManager::Register();
  ItemManager::Register();
  ClearManager::Register();
  UI_Text::Register();
  UI_Character::Register();
  UI_BackLog::Register();
  UI_Hint::Register();
  UI_Toolbar::Register();
  UI_Menu::Register();
  UI_Trophy::Register();
  UI_Notebook::Register();
  ClueMark::Register();
  TextWindowTap::Register();
  UI_Clear::Register();
  UI_Joint::Register();
  UI_Gameover::Register();
  UI_Fade::Register();
  UI_LeaveConfirm::Register();
  StageProgress::Register();
  UI_GestureControl::Register();
  UI_ItemPrompt::Register();
  UI_Color::Register();
}
