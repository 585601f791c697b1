/*
 * Runs what the stage scripts have in common: bringing a scene up, answering taps, moving between
 * locations and closing the stage. Start chooses the fresh or the resumed opening; from then on
 * Update reads the pointer every frame and passes the object hit to Gimmic, which tries doors,
 * then furniture, then spoken remarks. Which locks are open is read from StageHouse::Current(),
 * while the pictures and locations belong to the upscreen and screen managers. The later helpers
 * are building blocks for the stages' own events, and the clear steps end in StageClear. Managers
 * are tested for null before use, so a scene without one skips that part.
 */
#include "engine/GameManager.h"

#include <charconv>
#include <utility>

#include "ads/AdBanner.h"
#include "engine/BtnManager.h"
#include "engine/Buzz.h"
#include "engine/ClearManager.h"
#include "engine/ItemManager.h"
#include "engine/Language.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/StageHouse.h"
#include "engine/StageProgress.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "net/HintTextDL.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "platform/input/HitTest.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TweenAlpha.h"
#include "settings/AdUtility.h"
#include "ui/UI_Clear.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Hint.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

constexpr float kPressLock = 0.01f;  // a press that leaves the scene is handled once
constexpr float kResumeFade = 0.5f;  // a continued stage fades in quicker than a new one

// "7" or " 7 " as a location number; anything else is not one.
bool ParseLocation(const std::string& text, int& out) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  size_t last = text.find_last_not_of(" \t");
  std::string digits = text.substr(first, last - first + 1);
  // std::from_chars accepts a minus sign but no plus, so "+7" is cut to "7" first.
  if (digits[0] == '+') digits.erase(0, 1);
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // The whole text must be used up: "7a" stops at the "a" and is refused, although out already
  // holds 7, so callers must look at the result first. "-1" parses; the range is the caller's to
  // check.
  return !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
}

// The location a door object leads to, or null for any other object (the church door has its own lock).
const char* DoorLocation(const std::string& name) {
  static const std::pair<const char*, const char*> kDoors[] = {
      {"Door_Kitchen", "1"}, {"Door_Bath", "2"},  {"Door_Town", "3"},
      {"Door_Shop", "4"},    {"Door_Photo", "5"}, {"Door_Under", "7"},
  };
  for (const auto& [door, location] : kDoors)
    if (name == door) return location;
  return nullptr;
}

// A one-file list for the hint loader. (Built out here: GCC 12 cannot keep a braced list alive across a
// co_await.)
std::vector<std::string> OneFile(const std::string& name) {
  return std::vector<std::string>(1, name);
}

}  // namespace

void GameManager::Start() {
  // A stage continued from the title comes back as it was left instead of starting over.
  const bool resume = StageProgress::TakeResume(stage_num);
  StageProgress* progress = StageProgress::Attach(*this, resume);
  // Without a progress object there is nothing to restore from, so even a requested resume falls
  // back to the fresh start.
  StartRoutine("Start", resume && progress ? ResumeSequence(progress) : StartSequence());
}

void GameManager::Update() {
  UpdateToolbarLift();
  // The UI is asked first and the world only when it reports no hit, so a tap on a panel does not
  // also reach the door behind it.
  if (mw::Input::PointerDown()) {
    mw::Vec2 point = mw::Input::PointerPosition();
    if (mw::Collider* hit2d = mw::HitTest::UIAt(point)) {
      Gimmic(nullptr, hit2d->gameObject());
    } else if (mw::Collider* hit3d = mw::HitTest::WorldRay(point)) {
      Gimmic(hit3d->gameObject(), nullptr);
    }
  }
  StageUpdate();
  // Runs after the tap and StageUpdate, so a lock opened in this frame loses its mark in the same
  // frame.
  ShowLockMarks();
  UpdateItemPrompt();
}

// A way counts as open when either the house flag or the screen's flag is true; bathroom_lock and
// church_lock therefore mean "unlocked" when set. LocationMove and TapDoor use the same pair of
// tests, and all three must agree or a mark would hang on an open door.
void GameManager::ShowLockMarks() {
  if (!screen) return;
  const StageHouse& house = StageHouse::Current();
  const bool bath_locked = !house.bathroom_unlocked && !screen->bathroom_lock;
  const bool church_locked = !house.church_unlocked && !screen->church_lock;
  // SetActive is called only when the state differs, since this runs every frame.
  if (screen->bath_lock_mark && screen->bath_lock_mark->activeSelf() != bath_locked)
    screen->bath_lock_mark->SetActive(bath_locked);
  if (screen->church_lock_mark && screen->church_lock_mark->activeSelf() != church_locked)
    screen->church_lock_mark->SetActive(church_locked);
}

void GameManager::TapBtnAction() {
  // The trigger word goes only once the entry is fully shown; a tap on a half-revealed entry
  // leaves it for TriggerWord to read.
  if (ui && ui->text && ui->text->text_completed) ui->text->text_gimmic.clear();
}

void GameManager::BackBtnAction() {
  // The text is dealt with first: over the "TextUp" backdrop every upscreen closes, over a real
  // close-up only the text goes.
  CommonText(up_screen ? up_screen->now_up : "");
  // Furniture left open is shut without sound as the player steps back, unless the house keeps it
  // open. Both shoe box drawers live in one list, and the extra argument 2 addresses the second.
  if (up_screen && !StageHouse::Current().furniture_stays_open) {
    if (PairOpen(up_screen->sc00_shoebox_open)) Sc00_ShoeBox_Open_01(kShut, kSilent);
    if (PairOpen(up_screen->sc00_shoebox_open, 2)) Sc00_ShoeBox_Open_02(kShut, kSilent);
    if (PairOpen(up_screen->sc01_shelf_01_open)) Sc01_Shelf_Open_01(kShut, kSilent);
    if (PairOpen(up_screen->sc01_shelf_02_open)) Sc01_Shelf_Open_02(kShut, kSilent);
    if (PairOpen(up_screen->sc03_garbage_open)) Sc03_Garbage_Open(kShut, kSilent);
    if (PairOpen(up_screen->sc04_showcase_open)) Sc04_ShowCase_Open(kShut, kSilent);
    if (PairOpen(up_screen->sc05_toolbox_open)) Sc05_Toolbox_Open(kShut, kSilent);
    if (PairOpen(up_screen->sc07_coffin_open)) Sc07_Coffin_Open(kShut, kSilent);
  }
  // The item box is released only if HoldItemBox took it; a limit set elsewhere stays in force.
  if (item_box_held_) {
    item_box_held_ = false;
    if (btn) btn->item_limiter = false;
  }
}

// Only locations 3 and 0 set the background volume; the others keep what the last of these two
// left. Going 3 to 4 stays at 0.5, going 0 to 1 stays at 0.3.
void GameManager::LocationEvent(int screen_num) {
  auto* audio = mw::AudioItemPlayer::Current();
  if (!audio) return;
  if (screen_num == 3)
    audio->SetCategoryVolume("BGS", 0.5f);
  else if (screen_num == 0)
    audio->SetCategoryVolume("BGS", 0.3f);
}

// Words move relative to the current location, numbers go straight there. From 0, left is 2 and
// right is 1; from 3, left is 4 and right is 5; "center" leads back one step, so 7 goes to 6, then
// 3, then 0. Only "left" from 0 checks a lock: a caller passing a number must have checked it, as
// TapDoor does.
void GameManager::LocationMove(const std::string& move) {
  if (!screen) return;
  const int now = screen->now_screen;
  if (move == "left") {
    if (now == 3) {
      screen->ScreenMove(4);
    } else if (now == 0) {
      if (StageHouse::Current().bathroom_unlocked || screen->bathroom_lock) {
        screen->ScreenMove(2);
      } else {
        // The player goes nowhere, so the move sound is cut off before the lock is shown up close.
        if (auto* audio = mw::AudioItemPlayer::Current()) audio->Stop("btn_move");
        UpscreenShow("Sc00_Lock", "upscreen");
      }
    }
  } else if (move == "right") {
    if (now == 3)
      screen->ScreenMove(5);
    else if (now == 0)
      screen->ScreenMove(1);
  } else if (move == "center") {
    if (now == 4 || now == 5 || now == 6)
      screen->ScreenMove(3);
    else if (now == 7)
      screen->ScreenMove(6);
    else if (now == 1 || now == 2 || now == 3)
      screen->ScreenMove(0);
  } else {
    int target = 0;
    if (!ParseLocation(move, target)) {
      mw::Log::Warning("LocationMove: \"" + move + "\" is neither left, right, center nor a location number");
      return;
    }
    // The number indexes the stage's own list of locations: with 8 of them, 0 to 7 pass and 8 is
    // refused. A refusal returns early and leaves the volume, label and move buttons alone.
    if (target < 0 || target >= static_cast<int>(screen->screen_set.size())) {
      mw::Log::Warning("LocationMove: the stage has no location " + std::to_string(target));
      return;
    }
    screen->ScreenMove(target);
  }

  // Read afresh, so this relies on ScreenMove having updated now_screen by the time it returns. A
  // direction with no way out, such as "left" from 1, arrives here too and just refreshes the same
  // location.
  const int shown = screen->now_screen;
  LocationEvent(shown);
  if (ui && ui->tool) {
    if (ui->tool->top.location_label && shown >= 0 && shown < static_cast<int>(screen->screen_name.size()))
      ui->tool->top.location_label->text = screen->screen_name[static_cast<size_t>(shown)];
    ui->tool->ChangeBtnMove(shown);
  }
}

mw::Routine GameManager::StageClear() {
  UI_Toolbar* tool = ui ? ui->tool : nullptr;
  mw::TweenAlpha* top_tween = tool && tool->top.obj ? tool->top.obj->GetComponent<mw::TweenAlpha>() : nullptr;
  mw::TweenAlpha* bottom_tween =
      tool && tool->bottom.obj ? tool->bottom.obj->GetComponent<mw::TweenAlpha>() : nullptr;
  if (screen) {
    SetActive(screen->move_church, false);
    SetActive(screen->move_town, false);
  }
  UpscreenClose();
  ScreenActive(false);
  if (tool) SetActive(tool->bottom.obj, false);
  // Must follow UpscreenClose, whose banner rule can bring the banner back.
  AdBanner::Instance()->BannerHide();
  // The tweens, the rain and the music all take one second, the same as the wait below, so the
  // clear sound starts when they have run out.
  for (mw::TweenAlpha* tween : {top_tween, bottom_tween}) {
    if (!tween) continue;
    tween->duration = 1;
    tween->PlayReverse();
  }
  if (auto* audio = mw::AudioItemPlayer::Current()) {
    if (StageHouse::Current().rain) audio->Stop("bgm_rain", 1);
    audio->StopMusic(1);
  }
  co_await mw::WaitSeconds{1};
  Play("stage_clear");
  if (clear) {
    // Started on the clear manager and not awaited, so neither the save nor the clear panel waits
    // for it to finish.
    clear->StartRoutine("ServerSend", clear->ServerSend());
    clear->StageSave();
  }
  // The final events are over; view changes may bring the banner back from here on.
  ads_limiter = false;
  if (ui && ui->clear) co_await ui->clear->ClearShow(0);
}

void GameManager::StartStageClear() {
  // Register binds this under the name "StageClear", because a scene event calls a plain method
  // and a routine has to be started.
  StartRoutine("StageClear", StageClear());
}

// ---- furniture ----

void GameManager::Sc00_ShoeBox_Open_01(bool open, bool sound) {
  if (sound) Play("st_open_01");
  if (up_screen) ShowPair(up_screen->sc00_shoebox_open, open);
}

void GameManager::Sc00_ShoeBox_Open_02(bool open, bool sound) {
  if (sound) Play("st_open_01");
  if (up_screen) ShowPair(up_screen->sc00_shoebox_open, open, 2);
}

// Tries to open the first drawer; the open call is reached only when SaysLocked returns false. The
// other drawer is shut first and silently, so one tap gives one sound and the two are never left
// open together by it.
void GameManager::Sc00_ShoeBox_Lock_01() {
  if (SaysLocked(StageHouse::Current().shoebox_unlocked, "st_lock_02")) return;
  Sc00_ShoeBox_Open_02(kShut, kSilent);
  Sc00_ShoeBox_Open_01(kOpen, kWithSound);
}

void GameManager::Sc01_Shelf_Open_01(bool open, bool sound) {
  if (sound) Play("st_open_01");
  if (up_screen) ShowPair(up_screen->sc01_shelf_01_open, open);
}

void GameManager::Sc01_Shelf_Lock_01() {
  if (SaysLocked(StageHouse::Current().shelf_unlocked, "st_lock_02")) return;
  Sc01_Shelf_Open_01(kOpen, kWithSound);
}

// This shelf has no lock step; TapFurniture opens it directly.
void GameManager::Sc01_Shelf_Open_02(bool open, bool sound) {
  if (sound) Play("st_open_01");
  if (up_screen) ShowPair(up_screen->sc01_shelf_02_open, open);
}

void GameManager::Sc03_Garbage_Open(bool open, bool sound) {
  if (sound) Play("st_open_01");
  if (up_screen) ShowPair(up_screen->sc03_garbage_open, open);
}

void GameManager::Sc03_Garbage_Lock() {
  if (SaysLocked(StageHouse::Current().garbage_unlocked, "st_lock_02")) return;
  Sc03_Garbage_Open(kOpen, kWithSound);
}

void GameManager::Sc04_ShowCase_Open(bool open, bool sound) {
  if (sound) Play("st_open_02");
  // The showcase's contents stay in place; only its glass cover comes and goes.
  if (up_screen && up_screen->sc04_showcase_open.size() > 1)
    SetActive(up_screen->sc04_showcase_open[1], !open);
}

void GameManager::Sc04_ShowCase_Lock() {
  if (SaysLocked(StageHouse::Current().showcase_unlocked, "st_lock_03")) return;
  Sc04_ShowCase_Open(kOpen, kWithSound);
}

void GameManager::Sc05_Toolbox_Open(bool open, bool sound) {
  if (sound) Play("st_open_03");
  if (up_screen) ShowPair(up_screen->sc05_toolbox_open, open);
}

void GameManager::Sc05_Toolbox_Lock() {
  if (SaysLocked(StageHouse::Current().toolbox_unlocked, "st_lock_03")) return;
  Sc05_Toolbox_Open(kOpen, kWithSound);
}

void GameManager::Sc07_Coffin_Open(bool open, bool sound) {
  if (sound) Play("st_open_01");
  if (up_screen) ShowPair(up_screen->sc07_coffin_open, open);
}

void GameManager::Sc07_Coffin_Lock() {
  if (SaysLocked(StageHouse::Current().coffin_unlocked, "")) return;  // the coffin's lid makes no sound
  Sc07_Coffin_Open(kOpen, kWithSound);
}

// Returns true when the piece is still locked and the player has been told, so callers stop there.
// When unlocked it closes the text instead, so that an earlier "locked" line does not stay over
// the opened piece.
bool GameManager::SaysLocked(bool unlocked, const std::string& lock_sound) {
  if (unlocked) {
    TextClose();
    return false;
  }
  if (!lock_sound.empty()) Play(lock_sound);
  TextShow("Common_01", 0);
  return true;
}

// "TextUp" is only a backdrop for story text and has no use without it, so the two go together.
// Under any other name the view stays open.
void GameManager::CommonText(const std::string& obj_name) {
  if (obj_name == "TextUp")
    UpscreenClose();
  else
    TextClose();
}

void GameManager::OnApplicationPause(bool paused) {
  if (!AdUtility::IsAd()) return;
  auto* audio = mw::AudioItemPlayer::Current();
  if (!audio) return;
  if (paused)
    audio->PauseAll();
  else if (stage_num != 0)
    audio->ResumeAll();
}

// ---- start ----

void GameManager::InitManagers() {
  if (ui) ui->InitUI();
  if (item) item->InitItem();
  if (screen) screen->InitScreen();
  if (up_screen) up_screen->InitUpscreen();
  if (screen) SetActive(screen->blocker, true);
  // Passed as a number, so the stage can begin behind a locked door without the lock being asked.
  LocationMove(std::to_string(start_location));
}

mw::Routine GameManager::StartSequence() {
  InitManagers();
  co_await mw::WaitSeconds{1};

  StartRoutine("AdsInit", AdsInit());
  // Awaited while the cover is still up, so the music and the fade-in start only after the hint
  // texts have been handed over. AdsInit, by contrast, runs alongside.
  co_await HintTextInit(stage_num);

  if (auto* audio = mw::AudioItemPlayer::Current()) {
    audio->PlayMusic(opening_music);
    if (StageHouse::Current().rain) audio->Play("bgm_rain");
  }
  // The cover goes from opaque (1) to clear (0) in two seconds; the toolbars follow in half a
  // second, and ToolbarFade gives the taps back at its end.
  if (ui && ui->fade) co_await ui->fade->FadeIn(2, 1, 0);
  co_await ToolbarFade("in", 0.5f);
}

mw::Routine GameManager::ResumeSequence(StageProgress* progress) {
  InitManagers();
  co_await mw::WaitUntil{[progress] { return progress->Done(); }};
  if (progress->Failed()) co_return;  // the stage is loaded again, afresh
  StartRoutine("AdsInit", AdsInit());
  // Unlike the fresh start this is not awaited: the stage appears at once and the hint window gets
  // its texts when they arrive.
  StartRoutine("HintTextInit", HintTextInit(stage_num));
  // The banner's holder is made by the first call and takes requests once it has started, a frame later:
  // asked again after the fade-in.
  if (!ads_limiter) AdsBanner(false);
  if (ui && ui->fade) co_await ui->fade->FadeIn(kResumeFade, 1, 0);
  if (!ads_limiter) AdsBanner(false);
}

void GameManager::StageUpdate() {}

void GameManager::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  (void)obj2d;  // 2D objects are the stage scripts' own
  // Taps within about 0.05 seconds of the last handled one are dropped.
  if (gimmic_limiter) return;
  if (!obj3d) return;
  const std::string name = obj3d->name;

  if (up_screen) {
    // Copy: opening an upscreen must not disturb the walk over the layers.
    std::vector<mw::GameObject*> layers = up_screen->objects;
    // A 3D object opens the upscreen that shares its name. The lookup below still runs, so the
    // same object can open its close-up and speak a remark over it.
    for (mw::GameObject* layer : layers) {
      if (layer && layer->name == name) {
        Play("upscreen");
        UpscreenShow(name, "upscreen");
      }
    }
  }

  // The first lookup that knows the name ends the chain, so a locked door, which also returns
  // true, never adds a remark.
  if (!TapDoor(name) && !TapFurniture(name)) TapRemark(name);
  StartRoutine("GimmicLimiter", GimmicLimiter());
}

bool GameManager::TapDoor(const std::string& name) {
  // The main room's front door goes out as its sign does, once the sign shows the way.
  const bool front_open =
      name == "FrontDoor" && screen && screen->move_town && screen->move_town->activeInHierarchy();
  // While the town sign is hidden, "FrontDoor" is in no list here, so false is returned and a
  // remark can answer for it.
  if (const char* location = front_open ? "3" : DoorLocation(name)) {
    Play("btn_move");
    LocationMove(location);
    return true;
  }
  if (name == "BathDoor") {
    // The bathroom door's picture answers as the way left does: in, or its chained lock up close.
    if (screen && (StageHouse::Current().bathroom_unlocked || screen->bathroom_lock)) {
      Play("btn_move");
      // The number is used because "left" depends on where the player stands: from location 3 it
      // would lead to 4.
      LocationMove("2");
    } else {
      UpscreenShow("Sc00_Lock", "upscreen");
    }
    return true;
  }
  if (name != "Door_Church") return false;
  if (StageHouse::Current().church_unlocked || (screen && screen->church_lock)) {
    Play("btn_move");
    LocationMove("6");
  } else {
    UpscreenShow("Sc03_Lock", "upscreen");
  }
  return true;
}

bool GameManager::TapFurniture(const std::string& name) {
  // Each piece's closed object tries to open it, its open object shuts it; the shoe box's drawers
  // exclude each other, so touching one shuts the other silently.
  using Tap = void (*)(GameManager&);
  // The lambdas capture nothing, which lets them be plain function pointers in a table built once;
  // the script they act on is passed in with each tap.
  static const std::pair<const char*, Tap> kPieces[] = {
      {"Sc00_ShoeBox_Close_01", [](GameManager& g) { g.Sc00_ShoeBox_Lock_01(); }},
      {"Sc00_ShoeBox_Open_01",
       [](GameManager& g) {
         g.Sc00_ShoeBox_Open_02(kShut, kSilent);
         g.Sc00_ShoeBox_Open_01(kShut, kWithSound);
       }},
      {"Sc00_ShoeBox_Close_02",
       [](GameManager& g) {
         // The second drawer has no lock, so it must close the text itself, which SaysLocked does
         // for the lockable pieces.
         g.TextClose();
         g.Sc00_ShoeBox_Open_01(kShut, kSilent);
         g.Sc00_ShoeBox_Open_02(kOpen, kWithSound);
       }},
      {"Sc00_ShoeBox_Open_02",
       [](GameManager& g) {
         g.Sc00_ShoeBox_Open_01(kShut, kSilent);
         g.Sc00_ShoeBox_Open_02(kShut, kWithSound);
       }},
      {"Sc01_Shelf_01_Close", [](GameManager& g) { g.Sc01_Shelf_Lock_01(); }},
      {"Sc01_Shelf_01_Open", [](GameManager& g) { g.Sc01_Shelf_Open_01(kShut, kWithSound); }},
      {"Sc01_Shelf_02_Close",
       [](GameManager& g) {
         g.TextClose();
         g.Sc01_Shelf_Open_02(kOpen, kWithSound);
       }},
      {"Sc01_Shelf_02_Open", [](GameManager& g) { g.Sc01_Shelf_Open_02(kShut, kWithSound); }},
      {"Sc03_Garbage_Close", [](GameManager& g) { g.Sc03_Garbage_Lock(); }},
      {"Sc03_Garbage_Open", [](GameManager& g) { g.Sc03_Garbage_Open(kShut, kWithSound); }},
      {"Sc04_ShowCase_Close", [](GameManager& g) { g.Sc04_ShowCase_Lock(); }},
      {"Sc04_ShowCase_Open", [](GameManager& g) { g.Sc04_ShowCase_Open(kShut, kWithSound); }},
      {"Sc05_Toolbox_Close", [](GameManager& g) { g.Sc05_Toolbox_Lock(); }},
      {"Sc05_Toolbox_Open", [](GameManager& g) { g.Sc05_Toolbox_Open(kShut, kWithSound); }},
      {"Sc07_Coffin_Close", [](GameManager& g) { g.Sc07_Coffin_Lock(); }},
      {"Sc07_Coffin_Open", [](GameManager& g) { g.Sc07_Coffin_Open(kShut, kWithSound); }},
  };
  for (const auto& [piece, tap] : kPieces) {
    if (name != piece) continue;
    tap(*this);
    return true;
  }
  return false;
}

bool GameManager::TapRemark(const std::string& name) {
  const Remark* remark = StageHouse::Current().RemarkOf(name);
  if (!remark) return false;
  // A silent remark counts as handled: nothing is played or shown.
  if (remark->silent) return true;
  if (!remark->sound.empty()) Play(remark->sound);
  if (remark->backdrop) UpscreenShow("TextUp", "upscreen");
  TextShow(remark->event, remark->entry);
  return true;
}

void GameManager::InitStage() {}

mw::Routine GameManager::AdsInit() {
  co_await mw::WaitFrame{};
}

mw::Routine GameManager::HintTextInit(int num) {
  EscapeSystem::HintTextDL* loader = ui ? ui->text_dl : nullptr;
  if (loader) {
    // One after another, because all three share one loader: GetData reads what the latest Init
    // left, and parallel loads would mix their texts.
    co_await StartRoutine("HintTextLoad", HintTextLoad(loader, num, "hint01", "hint", &hint_dl));
    co_await StartRoutine("HintTextLoad", HintTextLoad(loader, num, "answer", "answer", &answer_dl));
    co_await StartRoutine("HintTextLoad", HintTextLoad(loader, num, "hint02", "hint", &hint2_dl));
  } else {
    // A scene without the loader has no hint texts; the window shows what a missing file would.
    hint_dl = answer_dl = hint2_dl = "None";
  }
  if (ui && ui->hint) ui->hint->SetHintText(hint_dl, answer_dl, hint2_dl);
}

// The strings are taken by value because the routine outlives the call that made it. The out
// pointer must stay valid until the end, as the members passed by HintTextInit do.
mw::Routine GameManager::HintTextLoad(EscapeSystem::HintTextDL* loader, int num, std::string file,
                                      std::string key, std::string* out) {
  co_await loader->Init(num, OneFile(file));
  *out = loader->GetData(key);
  if (Language::Current() != Language::Kind::Japanese) co_return;
  // The Japanese file beside it overwrites the entries it has; the stage's entry left as it was means
  // the Japanese file lacks it (or could not be read), and the English one is shown.
  const std::string english = *out;
  co_await loader->Init(num, OneFile(file + ".ja"));
  const std::string japanese = loader->GetData(key);
  if (japanese == english || japanese == "None")
    mw::Log::Info("hint: " + file + ".ja.txt has no entry for stage " + std::to_string(num) +
                  "; it shows in English");
  else
    *out = japanese;
}

// The open text changes at once; the hint window keeps the old language until the reload is done.
void GameManager::LanguageRedraw() {
  TextRedraw();
  StopRoutine("HintTextInit");  // a switch back and forth reloads once, in the last language
  StartRoutine("HintTextInit", HintTextInit(stage_num));
}

mw::Routine GameManager::ToolbarFade(std::string mode, float fade_time) {
  if (mode != "in" && mode != "out") co_return;
  const bool in = mode == "in";
  UI_Toolbar* tool = ui ? ui->tool : nullptr;
  UI_Fade* top_fade = tool && tool->top.obj ? tool->top.obj->GetComponent<UI_Fade>() : nullptr;
  UI_Fade* bottom_fade = tool && tool->bottom.obj ? tool->bottom.obj->GetComponent<UI_Fade>() : nullptr;
  if (btn) btn->AllBtnLimiter(true);
  if (tool) {
    // Switched on for "out" as well, so that there is something visible to fade.
    SetActive(tool->top.obj, true);
    SetActive(tool->bottom.obj, true);
  }
  // "in" runs from 0 to 1 and "out" from 1 to 0. Both bars fade side by side, so one wait of
  // fade_time covers them, and a bar without a fade does not stall the sequence.
  const float from = in ? 0.0f : 1.0f;
  if (top_fade) StartRoutine("ToolbarFadeTop", top_fade->FadeIn(fade_time, from, 1.0f - from));
  if (bottom_fade) StartRoutine("ToolbarFadeBottom", bottom_fade->FadeIn(fade_time, from, 1.0f - from));
  co_await mw::WaitSeconds{fade_time};
  if (!in && tool) {
    // Fading out ends with the toolbars gone, as EventMode would leave them.
    SetActive(tool->top.obj, false);
    SetActive(tool->bottom.obj, false);
  }
  if (btn) btn->AllBtnLimiter(false);
  // Taps on the location are released in both modes, so a caller that wants them blocked after
  // "out" must block them again.
  ScreenActive(true);
}

mw::Routine GameManager::GimmicLimiter() {
  gimmic_limiter = true;
  co_await mw::WaitSeconds{0.05};
  gimmic_limiter = false;
}

void GameManager::Register() {
  // The strings are the names under which scene data finds these members, so renaming a member
  // must leave its string unchanged.
  mw::TypeRegistry::Register<GameManager>("GameManager")
      .Base<GameEngine>()
      .Field("start_location", &GameManager::start_location)
      .State("intro_flg", &GameManager::intro_flg)
      .State("clear_flg", &GameManager::clear_flg)
      .State("clear_event_flg", &GameManager::clear_event_flg)
      .State("talk_flg", &GameManager::talk_flg)
      .State("item_box_held", &GameManager::item_box_held_)
      .Method("TapBtnAction", &GameManager::TapBtnAction)
      .Method("BackBtnAction", &GameManager::BackBtnAction)
      .Method("LocationEvent", &GameManager::LocationEvent)
      .Method("LocationMove", &GameManager::LocationMove)
      .Method("StageClear", &GameManager::StartStageClear)
      .Method("Sc00_ShoeBox_Lock_01", &GameManager::Sc00_ShoeBox_Lock_01)
      .Method("Sc01_Shelf_Lock_01", &GameManager::Sc01_Shelf_Lock_01)
      .Method("Sc03_Garbage_Lock", &GameManager::Sc03_Garbage_Lock)
      .Method("Sc04_ShowCase_Lock", &GameManager::Sc04_ShowCase_Lock)
      .Method("Sc05_Toolbox_Lock", &GameManager::Sc05_Toolbox_Lock)
      .Method("Sc07_Coffin_Lock", &GameManager::Sc07_Coffin_Lock)
      .Method("CommonText", &GameManager::CommonText);
}

// ---- the shape every stage script shares ----

void GameManager::ShowIntro() {
  AdsBanner(false);  // refuses by itself on an iOS tablet
  UpscreenShow("TextUp", "upscreen");
  TextShow("Intro", 0);
}

bool GameManager::ItemSelected(const std::string& item_name) const {
  // A substring match, so no item's name may be contained in another's or the wrong item would
  // pass.
  return item && item->item_state.find(item_name) != std::string::npos;
}

bool GameManager::ItemFits(const std::string& item_name) {
  if (ItemSelected(item_name)) return true;
  // The buzz is for a wrong item only; with nothing selected the tap is simply not a fit.
  if (item && !item->item_state.empty()) Buzz::RefusedItem();
  return false;
}

void GameManager::TakeItem(mw::GameObject* shown, const std::string& item_name, int entry) {
  TakeItems(shown, {item_name}, item_name, entry);
}

void GameManager::TakeItems(mw::GameObject* shown, const std::vector<std::string>& item_names,
                            const std::string& closeup, int entry) {
  SetActive(shown, false);
  for (const std::string& item_name : item_names) ItemGet(item_name, true);
  // UpscreenClose also closes the text, so the close-up and its description must come after it.
  // The "item" situation keeps the close-up silent, as ItemGet has already played the pick-up
  // sound.
  UpscreenClose();
  UpscreenShow(closeup, "item");
  TextShow("Item", entry);
}

void GameManager::MoveSceneBehindFade(const std::string& scene_name, float fade_time) {
  mw::Routine fade;  // none when the scene has no cover
  // Here FadeIn darkens: the cover goes from clear (0) to opaque (1), and SceneMove waits for it
  // before loading.
  if (ui && ui->fade) fade = ui->fade->FadeIn(fade_time, 0, 1);
  StartRoutine("SceneMove", SceneMove(scene_name, std::move(fade)));
}

void GameManager::LeaveByTap(const std::string& scene_name, float music_fade, float fade_time) {
  if (auto* audio = mw::AudioItemPlayer::Current()) {
    audio->Play("btn_tap");
    audio->StopMusic(music_fade);
  }
  MoveSceneBehindFade(scene_name, fade_time);
  if (btn) btn->StartRoutine("SystemButtonLimiter", btn->SystemButtonLimiter(kPressLock));
}

mw::Routine GameManager::PushButton(std::vector<mw::GameObject*> buttons, int num, std::string sound) {
  Play(sound);
  // A number outside the list tints nothing, but the buttons still go dead for the dip.
  mw::GameObject* pressed = num >= 0 && num < static_cast<int>(buttons.size()) ? buttons[num] : nullptr;
  // Every button goes dead for the dip, so a second finger cannot step another switch meanwhile.
  for (mw::GameObject* b : buttons) SetCollider(b, false);
  Tint(pressed, {0.5f, 0.5f, 0.5f, 1});
  co_await mw::WaitSeconds{0.1};
  // All of them are switched on again whatever they were before, so the list must not contain a
  // button meant to stay dead.
  for (mw::GameObject* b : buttons) SetCollider(b, true);
  Tint(pressed, {1, 1, 1, 1});
}

mw::Routine GameManager::PushOpenButton(mw::GameObject* ok, std::string sound) {
  std::vector<mw::GameObject*> only{ok};
  co_await PushButton(std::move(only), 0, std::move(sound));
}

std::string GameManager::TriggerWord() const {
  return ui && ui->text ? ui->text->text_gimmic : std::string();
}

// Returns true when the word was about music and is dealt with. It does not clear the word;
// TapBtnAction does.
bool GameManager::MusicWord(const std::string& word) {
  if (word == "bgm_stop") {
    StopStageMusic();
  } else if (word == "bgm_event") {
    PlayMusic("bgm_event");
  } else {
    return false;
  }
  return true;
}

void GameManager::StopStageMusic() {
  auto* audio = mw::AudioItemPlayer::Current();
  if (!audio) return;
  audio->StopMusic();
  // The rain plays as an ordinary sound, not as music, so it needs its own stop.
  audio->Stop("bgm_rain");
}

// Starts the rain without asking the house, where StartSequence plays it only if the house has
// rain.
void GameManager::ResumeStageMusic() {
  PlayMusic("bgm_stage");
  Play("bgm_rain");
}

// Works once per stage: intro_flg blocks later calls, so a second call with church set would not
// add the church sign. Showing the town sign also makes the front door lead out in TapDoor.
void GameManager::ShowWaysOut(bool church) {
  if (intro_flg) return;
  intro_flg = true;
  if (!screen) return;
  SetActive(screen->move_town, true);
  if (church) SetActive(screen->move_church, true);
}

mw::Routine GameManager::EventSound(std::string sound, double seconds) {
  EventMode(true);
  Play(sound);
  co_await mw::WaitSeconds{seconds};
  EventMode(false);
}

void GameManager::ShowStoryText(const std::string& event_name, int entry) {
  // Leaves no earlier close-up under the backdrop for a step back to return to.
  UpscreenClose();
  UpscreenShow("TextUp", "upscreen");
  TextShow(event_name, entry);
}

mw::Routine GameManager::DoorBellEvent() {
  co_await EventSound("st_bell_01", 1);
  // The item box stays locked through the story text until BackBtnAction releases it.
  HoldItemBox();
  ShowStoryText("Event_01", 0);
}

// Plays the unlocking and makes the piece tappable, but does not set its flag in StageHouse;
// unless the caller does, the next tap still says it is locked.
mw::Routine GameManager::UnlockPiece(std::string sound, std::string upscreen, mw::GameObject* panel,
                                     mw::GameObject* closed) {
  co_await EventSound(std::move(sound), 1);
  UpscreenClose();
  UpscreenShow(upscreen, "upscreen");
  TextShow("Common_01", 2);
  SetActive(panel, false);
  SetCollider(closed, true);
}

// The banner is hidden before ads_limiter is set, and stays away through the later view changes
// until StageClear lifts the limit. Event mode is left on for the steps that follow.
void GameManager::BeginClearStep() {
  EventMode(true);
  AdsBanner(true);
  ads_limiter = true;
}

// The move happens behind the closed cover so it is not seen: one second to darken, one held, one
// to clear, three in all. Without a cover only the middle second remains.
mw::Routine GameManager::ClearMoveTo(int screen_num) {
  UI_Fade* cover = ui ? ui->fade : nullptr;
  if (cover) co_await cover->FadeOut(1, 0, 1);
  LocationMove(std::to_string(screen_num));
  co_await mw::WaitSeconds{1};
  if (cover) co_await cover->FadeIn(1, 1, 0);
}

void GameManager::ShowClearText(int entry, const std::string& event_name) {
  // Event mode hid both toolbars; only the bottom one returns for the text.
  if (ui && ui->tool) SetActive(ui->tool->bottom.obj, true);
  ScreenActive(true);
  UpscreenShow("TextUp", "upscreen");
  TextShow(event_name, entry);
}

void GameManager::ShowClearNow(bool backdrop) {
  if (ui && ui->tool) SetActive(ui->tool->top.obj, false);
  AdsBanner(true);
  ads_limiter = true;
  if (backdrop) UpscreenShow("TextUp", "upscreen");
  TextShow("Clear", 0);
  // Tells the script that the closing text is up.
  clear_flg = true;
}

void GameManager::HoldItemBox() {
  // Remembered separately from item_limiter so that BackBtnAction undoes only this hold.
  item_box_held_ = true;
  if (btn) btn->item_limiter = true;
}
