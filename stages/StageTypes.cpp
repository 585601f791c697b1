/*
 * Gathers the registration of the stage scripts and their code-entry panels in one call. The first
 * call runs the whole list in a fixed order, and later calls return at once. Engine types come
 * first, then the generic panels, the panels derived from them, and the stage, ending and result
 * scripts. A new stage type needs its own line here, placed after its base type.
 */
#include "stages/StageTypes.h"

#include "engine/EngineTypes.h"
#include "stages/Ending.h"
#include "stages/Gimmic_Keyboard.h"
#include "stages/Gimmic_Tenkey.h"
#include "stages/Gimmic_ToggleObject.h"
#include "stages/Manager00.h"
#include "stages/Manager01.h"
#include "stages/Manager02.h"
#include "stages/Manager03.h"
#include "stages/Manager04.h"
#include "stages/Manager05.h"
#include "stages/Manager06.h"
#include "stages/Manager07.h"
#include "stages/Manager08.h"
#include "stages/ResultManager.h"
#include "stages/St01_Input.h"
#include "stages/St02_Input.h"
#include "stages/St03_Input.h"
#include "stages/St04_Input.h"
#include "stages/St05_Input_01.h"
#include "stages/St05_Input_02.h"
#include "stages/St06_Input_01.h"
#include "stages/St06_Input_02.h"
#include "stages/St07_Input_01.h"
#include "stages/St07_Input_02.h"
#include "stages/St08_Input_01.h"
#include "stages/St08_Input_02.h"

void RegisterStageTypes() {
  static bool done = false;
  if (done) return;
  // Set before the list runs, so a nested call would return instead of registering everything
  // again.
  done = true;
  RegisterEngineTypes();  // the scripts copy GameManager's fields and operations
  Manager00::Register();
  // code-entry panels
  Gimmic_ToggleObject::Register();
  Gimmic_Tenkey::Register();
  Gimmic_Keyboard::Register();
  St01_Input::Register();
  St02_Input::Register();
  St03_Input::Register();
  St04_Input::Register();
  St05_Input_01::Register();
  St05_Input_02::Register();
  St06_Input_01::Register();
  St06_Input_02::Register();
  St07_Input_01::Register();
  St07_Input_02::Register();
  St08_Input_01::Register();
  St08_Input_02::Register();
  Manager01::Register();
  Manager02::Register();
  Manager03::Register();
  Manager04::Register();
  Manager05::Register();
  Manager06::Register();
  Manager07::Register();
  Manager08::Register();
  Ending::Register();
  ResultManager::Register();
}
