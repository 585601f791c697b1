/*
 * Plays the closing scene as three coroutines: one opens the scene, and two Back presses start the
 * others in turn. ending_flg links the presses to the steps, going from 0 to 1 to 2 as each later
 * routine starts. The tap override runs beside this chain and changes the picture when the text
 * reaches certain trigger words. UI parts that are null are passed over, so the sequence still
 * runs its waits without them.
 */
#include "stages/Ending.h"

#include "engine/BtnManager.h"
#include "engine/SceneOps.h"
#include "engine/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

// Seconds. Short enough to look immediate while still going through the ordinary fade and tween
// code.
constexpr float kInstant = 0.01f;

}  // namespace

mw::Routine Ending::StartSequence() {
  InitManagers();
  co_await mw::WaitSeconds{1};

  ads_limiter = true;  // no banner comes back in this scene
  if (ui && ui->fade) co_await ui->fade->FadeIn(2, 1, 0);

  if (btn) btn->AllBtnLimiter(true);
  if (ui && ui->tool && ui->tool->bottom.obj) {
    SetActive(ui->tool->bottom.obj, true);
    if (auto* tween = ui->tool->bottom.obj->GetComponent<mw::TweenAlpha>()) {
      tween->duration = kInstant;
      tween->PlayForward();
    }
  }
  // Waits as long as the tween lasts, so the bottom bar is in place before the buttons are
  // released and the text opens.
  co_await mw::WaitSeconds{kInstant};

  if (btn) btn->AllBtnLimiter(false);
  ScreenActive(true);
  UpscreenShow("TextUp", "upscreen");
  TextShow("Ending", 0);
}

void Ending::TapBtnAction() {
  GameManager::TapBtnAction();
  const std::string word = TriggerWord();
  if (word == "bell") Play("st_bell_02");
  if (word == "photo_up") {
    if (photo) photo->SetActive(false);
    if (auto* figure = grandfather ? grandfather->GetComponent<mw::Sprite>() : nullptr)
      figure->sprite_name = "ending_grandfather_photo";
  }
}

void Ending::BackBtnAction() {
  GameManager::BackBtnAction();
  // The else-if lets one press take one step: 0 becomes 1 and the second branch waits for another
  // press. At 2 neither branch matches, so the result screen is not started twice.
  if (ending_flg == 0) {
    ending_flg = 1;
    StartRoutine("EndingEvent", EndingEvent());
  } else if (ending_flg == 1) {
    ending_flg = 2;
    StartRoutine("ResultShow", ResultShow());
  }
}

mw::Routine Ending::EndingEvent() {
  BeginClearStep();
  // Here the fade runs from 0 to 1 and covers the screen, so the change of place is not seen. The
  // 2 s run from 1 to 0 below uncovers the new place once its music has begun.
  if (ui && ui->fade) co_await ui->fade->FadeIn(kInstant, 0, 1);

  LocationMove("0");
  co_await mw::WaitSeconds{2};

  PlayMusic("bgm_select");
  if (ui && ui->fade) co_await ui->fade->FadeIn(2, 1, 0);

  ShowClearText(14, "Ending");
}

mw::Routine Ending::ResultShow() {
  EventMode(true);
  StopMusic(2);
  SetActive(result_obj, true);
  co_await mw::WaitSeconds{2};

  PlayMusic("bgm_title");
  SetActive(top_frame, true);
  co_await mw::WaitSeconds{2};

  SetActive(center_frame, true);
  SetActive(bottom_frame, true);
  SetActive(description_frame, true);
}

void Ending::BtnResult() {
  if (btn && btn->system_limiter) return;
  LeaveByTap("Result", 1, 1);
}

void Ending::Register() {
  mw::TypeRegistry::Register<Ending>("Ending")
      .Base<GameManager>()
      .Field("result_obj", &Ending::result_obj)
      .Field("top_frame", &Ending::top_frame)
      .Field("center_frame", &Ending::center_frame)
      .Field("bottom_frame", &Ending::bottom_frame)
      .Field("description_frame", &Ending::description_frame)
      .Field("grandfather", &Ending::grandfather)
      .Field("photo", &Ending::photo)
      .Method("BtnResult", &Ending::BtnResult);
}
