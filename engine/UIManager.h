#pragma once
// Holder of the UI panels of an adventure scene and of its hint loader; initialises the panels that
// need it. Scenes that lack a panel leave its field empty.
#include "engine/TextEvent.h"
#include "platform/core/Component.h"

class UI_Toolbar;
class UI_Menu;
class UI_Joint;
class UI_Gameover;
class UI_Hint;
class UI_Clear;
class UI_Text;
class UI_Character;
class UI_BackLog;
class UI_Trophy;
class UI_Notebook;
class UI_Fade;
class UI_ItemPrompt;
namespace EscapeSystem {
class HintTextDL;
}

class UIManager : public mw::Component {
 public:
  UI_Toolbar* tool = nullptr;
  UI_Menu* menu = nullptr;
  UI_Joint* joint = nullptr;
  UI_Gameover* over = nullptr;
  UI_Hint* hint = nullptr;
  UI_Clear* clear = nullptr;
  UI_Text* text = nullptr;
  UI_Character* chara = nullptr;
  UI_BackLog* log = nullptr;
  UI_Trophy* trophy = nullptr;
  UI_Notebook* notebook = nullptr;       // the clue notebook, where the scene has one
  UI_Fade* fade = nullptr;               // the full-screen fade panel of the scene
  UI_ItemPrompt* item_prompt = nullptr;  // the line over a close-up that takes another item
  EscapeSystem::HintTextDL* text_dl = nullptr;

  // Initialises, each only when present and in this order, the toolbar, the clear panel, the hint
  // window and the fade panel.
  void InitUI();

  static void Register();

 protected:
  TextEvent text_event;  // not used by the code
};
