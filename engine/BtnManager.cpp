/*
 * Turns button presses of the adventure scene into calls on GameManager, the hint window and the
 * leave question, with a flag per button group guarding against repeats. A typical handler tests
 * its flag, forwards the press, then starts the group's limiter routine, which holds the flag for
 * kPressLock seconds. LeaveStage, LeaveScene and HintTab carry the paths that several buttons
 * share. The flags are public, so a press can be refused because other code holds a lock and not
 * only because of an earlier press.
 */
#include "engine/BtnManager.h"

#include <limits>

#include "engine/GameManager.h"
#include "engine/StageProgress.h"
#include "engine/UIManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "ui/UI_Hint.h"
#include "ui/UI_LeaveConfirm.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Toolbar.h"

namespace {

// Every handler holds its group for this long: about one frame, so one press is handled once.
constexpr float kPressLock = 0.01f;

void PlaySound(const char* name) {
  if (auto* player = mw::AudioItemPlayer::Current()) player->Play(name);
}

// The tap is one more meant for the text window's button that the move buttons have just replaced.
bool MoveSettling(const GameManager* game) {
  return game && game->ui && game->ui->tool && game->ui->tool->MoveSettling(mw::Input::PointerPosition());
}

// Leaving the scene: the music and the rain ambience fade out together.
void StopMusic() {
  if (auto* player = mw::AudioItemPlayer::Current()) {
    player->StopMusic(0.5);
    player->Stop("bgm_rain", 0.5);
  }
}

}  // namespace

// ---- bottom group ----

void BtnManager::BtnMoveLeft() {
  // The sound comes before the lock test, so a refused press is still heard.
  PlaySound("btn_move");
  if (bottom_limiter || MoveSettling(game)) return;
  if (game) game->LocationMove("left");
  StartRoutine("BottomButtonLimiter", BottomButtonLimiter(kPressLock));
}

void BtnManager::BtnMoveRight() {
  PlaySound("btn_move");
  if (bottom_limiter || MoveSettling(game)) return;
  if (game) game->LocationMove("right");
  StartRoutine("BottomButtonLimiter", BottomButtonLimiter(kPressLock));
}

void BtnManager::BtnMoveCenter() {
  PlaySound("btn_move");
  if (bottom_limiter || MoveSettling(game)) return;
  if (game) game->LocationMove("center");
  StartRoutine("BottomButtonLimiter", BottomButtonLimiter(kPressLock));
}

void BtnManager::BtnTap() {
  PlaySound("btn_tap");
  // There is no MoveSettling test here: that guards only the move buttons against taps meant for
  // this one.
  if (bottom_limiter) return;
  if (game) {
    // TextChange goes first so that TapBtnAction works from the new entry; swapped, the script
    // would react to the old one.
    game->TextChange();
    game->TapBtnAction();
  }
  StartRoutine("BottomButtonLimiter", BottomButtonLimiter(kPressLock));
}

void BtnManager::BtnBack() {
  PlaySound("btn_close");
  if (bottom_limiter) return;
  if (game) {
    // The upscreen steps back before the script's hook, so the hook runs on the scene after the
    // step.
    game->UpscreenBack();
    game->BackBtnAction();
  }
  StartRoutine("BottomButtonLimiter", BottomButtonLimiter(kPressLock));
}

void BtnManager::BtnClose() {
  PlaySound("btn_close");
  if (bottom_limiter) return;
  if (game) game->BackBtnAction();
  StartRoutine("BottomButtonLimiter", BottomButtonLimiter(kPressLock));
}

// ---- clear panel ----

void BtnManager::BtnClear() {
  PlaySound("btn_clear");
  if (system_limiter) return;
  // Held before ShowJoint starts: it runs up to its first wait right away and clears the flag when the
  // between-stages panel is up, so setting it afterwards could leave the panel buttons locked for good.
  system_limiter = true;
  // No SystemButtonLimiter is started here, because it would free the group after 0.01 s while
  // ShowJoint may still be waiting.
  if (game) game->StartRoutine("ShowJoint", game->ShowJoint());
}

// ---- top group ----

void BtnManager::BtnItemSelect(mw::GameObject* item_box) {
  int slot = SlotNumber(item_box ? item_box->name : std::string());
  // Two locks apply: top_limiter closes the whole top group, item_limiter the item box alone, so a
  // script can block items and leave the menu usable.
  if (top_limiter) return;
  if (item_limiter) return;
  if (game) game->ItemSelect(slot);
  StartRoutine("TopButtonLimiter", TopButtonLimiter(kPressLock));
}

void BtnManager::BtnMenuShow() {
  // The lock is tested before the sound, so a refused press is silent here, unlike in
  // BtnMenuClose.
  if (top_limiter) return;
  PlaySound("btn_menu");
  if (game) game->MenuShow();
  StartRoutine("TopButtonLimiter", TopButtonLimiter(kPressLock));
}

void BtnManager::BtnHintMenuShow() {
  if (top_limiter) return;
  PlaySound("btn_hint");
  if (game) game->HintMenuShow();
  StartRoutine("TopButtonLimiter", TopButtonLimiter(kPressLock));
}

// ---- system group ----

void BtnManager::BtnMenuClose() {
  PlaySound("btn_cancel");
  // Opening the menu takes the top lock and closing it the system lock, so the close button is not
  // blocked by the press that opened the menu.
  if (system_limiter) return;
  if (game) game->MenuClose();
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnTitle() {
  LeaveStage("Title");
}
void BtnManager::BtnSelect() {
  LeaveStage("Select");
}

// The question is asked only when this object has a UI_LeaveConfirm, the menu is open in the
// hierarchy and stage_num is 0 or more. Otherwise, for example from the game-over panel with the
// menu closed, the press goes straight to LeaveScene with a 1 s fade.
void BtnManager::LeaveStage(const char* scene_name) {
  auto* confirm = gameObject()->GetComponent<UI_LeaveConfirm>();
  const bool from_menu =
      game && game->ui && game->ui->menu && game->ui->menu->obj && game->ui->menu->obj->activeInHierarchy();
  if (confirm && from_menu && GameEngine::stage_num >= 0) {
    PlaySound("btn_tap");
    if (system_limiter) return;
    confirm->Ask(scene_name);
    StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
    return;
  }
  LeaveScene(scene_name, "btn_title", 1.0f);
}

// Does not start the limiter itself: LeaveScene tests system_limiter, so a lock taken here would
// make it return without moving. Asking() turns away a press with no question open, which would
// otherwise drop the stage's progress.
void BtnManager::BtnLeaveYes() {
  auto* confirm = gameObject()->GetComponent<UI_LeaveConfirm>();
  if (system_limiter || !confirm || !confirm->Asking()) return;
  const std::string scene = confirm->Answer();
  // Left on purpose, the stage is not offered to continue.
  StageProgress::Drop("the player left the stage");
  LeaveScene(scene.c_str(), "btn_title", 1.0f);
}

void BtnManager::BtnLeaveNo() {
  PlaySound("btn_cancel");
  if (system_limiter) return;
  // The returned scene name is ignored, so no move follows.
  if (auto* confirm = gameObject()->GetComponent<UI_LeaveConfirm>()) confirm->Answer();
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}
void BtnManager::BtnNext() {
  LeaveScene("Next", "btn_tap", 2.0f);
}
void BtnManager::BtnRetry() {
  LeaveScene("Retry", "btn_tap", 2.0f);
}

void BtnManager::LeaveScene(const char* scene_name, const char* sound, float fade_time) {
  StopMusic();
  PlaySound(sound);
  if (system_limiter) return;
  if (game) game->MoveSceneBehindFade(scene_name, fade_time);
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnContinueYes() {
  PlaySound("btn_tap");
  if (system_limiter) return;
  if (game) game->SelectContinue("yes");
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnContinueNo() {
  PlaySound("btn_tap");
  if (system_limiter) return;
  if (game) game->SelectContinue("no");
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnHintMenuClose() {
  PlaySound("btn_cancel");
  if (system_limiter) return;
  if (game) game->HintMenuClose();
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnHint() {
  HintTab(0);
}
void BtnManager::BtnHint2() {
  HintTab(1);
}
void BtnManager::BtnAnswer() {
  HintTab(2);
}

// Tabs are numbered from 0: BtnHint sends 0, BtnHint2 sends 1 and BtnAnswer sends 2.
void BtnManager::HintTab(int tab) {
  PlaySound("btn_tap");
  if (system_limiter) return;
  if (game) game->HintTabChange(tab);
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnHintYes() {
  if (system_limiter) return;
  // Goes straight to the hint window and not through a GameManager method; with no window the
  // press only takes the short lock.
  if (UI_Hint* hint = Hint()) hint->HintAds();
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnHintNo() {
  if (system_limiter) return;
  if (UI_Hint* hint = Hint()) hint->HintAdsCansel();
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnBackLogShow() {
  PlaySound("btn_tap");
  if (system_limiter) return;
  if (game) game->BackLogShow();
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnBackLogClose() {
  PlaySound("btn_close");
  if (system_limiter) return;
  if (game) game->BackLogClose();
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

void BtnManager::BtnMoreApp() {
  if (system_limiter) return;
  StartRoutine("SystemButtonLimiter", SystemButtonLimiter(kPressLock));
}

UI_Hint* BtnManager::Hint() const {
  return game && game->ui ? game->ui->hint : nullptr;
}

// ---- locks ----

void BtnManager::AllBtnLimiter(bool state) {
  top_limiter = state;
  bottom_limiter = state;
  system_limiter = state;
  item_limiter = state;
}

// The limiter routines clear their flag unconditionally at the end: a lock set by a script in between
// does not outlive a press made before it.
mw::Routine BtnManager::TopButtonLimiter(float wait_time) {
  // Runs before the first wait, so the group is already locked when the handler that started the
  // routine returns.
  top_limiter = true;
  co_await mw::WaitSeconds{wait_time};
  top_limiter = false;
}

mw::Routine BtnManager::BottomButtonLimiter(float wait_time) {
  bottom_limiter = true;
  co_await mw::WaitSeconds{wait_time};
  bottom_limiter = false;
}

mw::Routine BtnManager::SystemButtonLimiter(float wait_time) {
  system_limiter = true;
  co_await mw::WaitSeconds{wait_time};
  system_limiter = false;
}

// Digits are gathered from the whole name, even when other characters stand between them: "Item07"
// gives 7 and "Box1_2" gives 12.
int BtnManager::SlotNumber(const std::string& object_name) {
  // Built as a wider number so a name with too many digits reads as "nothing parseable" (0) instead of
  // wrapping around.
  long long number = 0;
  bool any = false;
  for (char c : object_name) {
    if (c < '0' || c > '9') continue;
    any = true;
    number = number * 10 + (c - '0');
    // Tested after every digit, so number never exceeds 21474836479 and cannot overflow a long
    // long. "2147483648" is one above the limit of a 32-bit int and gives 0.
    if (number > std::numeric_limits<int>::max()) return 0;
  }
  return any ? static_cast<int>(number) : 0;
}

// The compiler checks the member pointers but not the strings, so a renamed handler needs its
// string looked at too. The limiter routines and the private helpers are not registered.
void BtnManager::Register() {
  mw::TypeRegistry::Register<BtnManager>("BtnManager")
      .State("item_limiter", &BtnManager::item_limiter)
      .Field("game", &BtnManager::game)
      .Field("top_limiter", &BtnManager::top_limiter)
      .Field("bottom_limiter", &BtnManager::bottom_limiter)
      .Field("system_limiter", &BtnManager::system_limiter)
      .Field("item_limiter", &BtnManager::item_limiter)
      .Method("BtnMoveLeft", &BtnManager::BtnMoveLeft)
      .Method("BtnMoveRight", &BtnManager::BtnMoveRight)
      .Method("BtnMoveCenter", &BtnManager::BtnMoveCenter)
      .Method("BtnTap", &BtnManager::BtnTap)
      .Method("BtnBack", &BtnManager::BtnBack)
      .Method("BtnClose", &BtnManager::BtnClose)
      .Method("BtnClear", &BtnManager::BtnClear)
      .Method("BtnItemSelect", &BtnManager::BtnItemSelect)
      .Method("BtnMenuShow", &BtnManager::BtnMenuShow)
      .Method("BtnMenuClose", &BtnManager::BtnMenuClose)
      .Method("BtnTitle", &BtnManager::BtnTitle)
      .Method("BtnSelect", &BtnManager::BtnSelect)
      .Method("BtnLeaveYes", &BtnManager::BtnLeaveYes)
      .Method("BtnLeaveNo", &BtnManager::BtnLeaveNo)
      .Method("BtnNext", &BtnManager::BtnNext)
      .Method("BtnRetry", &BtnManager::BtnRetry)
      .Method("BtnContinueYes", &BtnManager::BtnContinueYes)
      .Method("BtnContinueNo", &BtnManager::BtnContinueNo)
      .Method("BtnHintMenuShow", &BtnManager::BtnHintMenuShow)
      .Method("BtnHintMenuClose", &BtnManager::BtnHintMenuClose)
      .Method("BtnHint", &BtnManager::BtnHint)
      .Method("BtnHint2", &BtnManager::BtnHint2)
      .Method("BtnAnswer", &BtnManager::BtnAnswer)
      .Method("BtnHintYes", &BtnManager::BtnHintYes)
      .Method("BtnHintNo", &BtnManager::BtnHintNo)
      .Method("BtnBackLogShow", &BtnManager::BtnBackLogShow)
      .Method("BtnBackLogClose", &BtnManager::BtnBackLogClose)
      .Method("BtnMoreApp", &BtnManager::BtnMoreApp)
      .Method("AllBtnLimiter", &BtnManager::AllBtnLimiter);
}
