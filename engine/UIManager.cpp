/*
 * Ties the separate UI panels to one component: registration exposes each panel pointer as a named
 * field, and InitUI then initialises four of the panels. The pointers have to be filled in before
 * InitUI runs, since a panel that is null at that moment is skipped without a message.
 */
#include "engine/UIManager.h"

#include "net/HintTextDL.h"
#include "platform/core/TypeRegistry.h"
#include "ui/UI_BackLog.h"
#include "ui/UI_Character.h"
#include "ui/UI_Clear.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Gameover.h"
#include "ui/UI_Hint.h"
#include "ui/UI_ItemPrompt.h"
#include "ui/UI_Joint.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Notebook.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"
#include "ui/UI_Trophy.h"

void UIManager::InitUI() {
  // The menu and the between-stages panel need no initialisation.
  if (tool) tool->Init();
  if (clear) clear->Init();
  if (hint) hint->Init();
  if (fade) fade->Init();
}

void UIManager::Register() {
  // The strings are the names the fields are registered under, so renaming one here also means
  // changing the data that uses it.
  mw::TypeRegistry::Register<UIManager>("UIManager")
      .Field("tool", &UIManager::tool)
      .Field("menu", &UIManager::menu)
      .Field("joint", &UIManager::joint)
      .Field("over", &UIManager::over)
      .Field("hint", &UIManager::hint)
      .Field("clear", &UIManager::clear)
      .Field("text", &UIManager::text)
      .Field("chara", &UIManager::chara)
      .Field("log", &UIManager::log)
      .Field("trophy", &UIManager::trophy)
      .Field("notebook", &UIManager::notebook)
      .Field("fade", &UIManager::fade)
      .Field("item_prompt", &UIManager::item_prompt)
      .Field("text_dl", &UIManager::text_dl);
}
