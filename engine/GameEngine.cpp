/*
 * Drives an adventure scene: close-ups, story text, item slots, panels, ad banners and scene moves
 * all work by switching the managers and panels wired into its fields. Text runs as a coroutine,
 * while now_event and text_pointer record which entry is open, so taps, redraws and closing act on
 * the same place. Close-ups, text and panels share two blockers and the toolbar's modes, so
 * whatever one of them sets, its closing counterpart has to release with regard to what is still
 * open below. A scene move holds the buttons until the new scene replaces this one, or gives them
 * back when the load fails.
 */
#include "engine/GameEngine.h"

#include <charconv>
#include <cstdlib>

#include "ads/AdBanner.h"
#include "engine/BtnManager.h"
#include "engine/ClearManager.h"
#include "engine/ItemManager.h"
#include "engine/Language.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenPosition.h"
#include "ui/ReadText.h"
#include "ui/UI_BackLog.h"
#include "ui/UI_Character.h"
#include "ui/UI_Clear.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Gameover.h"
#include "ui/UI_Hint.h"
#include "ui/UI_ItemPrompt.h"
#include "ui/UI_Joint.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Notice.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

// The title screen writes the device kind; on an iOS tablet the banner is left alone around panels.
bool IsIosTablet() {
  return mw::PrefsStore::Instance().GetString("use_terminal", "") == "ios_tablet";
}

void BannerShow() {
  AdBanner::Instance()->BannerShow();
}
void BannerHide() {
  AdBanner::Instance()->BannerHide();
}

// The ad holder is a persistent singleton that the boot scene creates; a scene move must not create one.
void RectBannerHideIfPresent() {
  if (auto* banner = mw::SceneManager::FindComponent<AdBanner>()) banner->RectBannerHide();
}

}  // namespace

// Gives the number that follows the five letters of "Stage", or -1 for other scenes. "Stage07"
// leaves "07" and gives 7, spaces and tabs around the digits are trimmed, and "Title" gives -1
// without a warning.
int32_t GameEngine::StageNumberOf(const std::string& scene_name) {
  if (scene_name.find("Stage") == std::string::npos) return -1;
  std::string digits = scene_name.size() > 5 ? scene_name.substr(5) : "";
  size_t first = digits.find_first_not_of(" \t");
  size_t last = digits.find_last_not_of(" \t");
  digits = first == std::string::npos ? "" : digits.substr(first, last - first + 1);
  // from_chars reads a minus sign but no plus sign, so a leading plus is dropped first.
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  int32_t number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Everything left must be part of the number: "12b" stops at the b, and a value too large for 32
  // bits reports an error. Both end as -1.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    // A scene named like a stage without a number is a data error; treat it as no stage.
    mw::Log::Warning("scene " + scene_name + ": no stage number after \"Stage\"; stage_num is -1");
    return -1;
  }
  return number;
}

// An object that belongs to no scene goes by the active scene's name. With no scene at all the
// empty name gives -1.
void GameEngine::Awake() {
  mw::Scene* scene = gameObject()->scene();
  if (!scene) scene = mw::SceneManager::ActiveScene();
  stage_num = StageNumberOf(scene ? scene->name() : "");
}

// ---- views ----

void GameEngine::UpscreenShow(const std::string& upscreen_name, const std::string& situation) {
  // Blocks the scene behind and puts the toolbar into its action mode with a back button;
  // UpscreenClose reverses these steps. The situation only decides the sound: "upscreen" plays
  // one, while "item" stays silent because ItemSelect has already played its own.
  if (screen) SetActive(screen->blocker, true);
  if (ui && ui->tool) {
    ui->tool->ChangeBtnMode("action");
    ui->tool->ChangeBtnAction("back");
    SetActive(ui->tool->top.location_frame, false);
  }
  if (up_screen) up_screen->Show(upscreen_name);
  UpscreenSituation(situation);
  if (!ads_limiter) BannerShow();
}

void GameEngine::UpscreenChange(const std::string& upscreen_name) {
  if (!up_screen) return;
  // The first close-up needs the blocker and toolbar set up, so it goes through UpscreenShow. With
  // one open already these are in place and only the view is swapped.
  if (up_screen->now_up.empty())
    UpscreenShow(upscreen_name, "upscreen");
  else
    up_screen->Change(upscreen_name);
  // the portraits were placed for the close-up the entry began over
  const TextEvent* event =
      ui && ui->text && ui->chara && ui->chara->over_close_up ? ui->text->now_event : nullptr;
  // TextUp and TextShow do not count as close-ups, so TextCharacter works out over_close_up again
  // and places the entry's portraits anew. The pointer is checked against the entry list before it
  // is used as an index.
  if (event && (upscreen_name == "TextUp" || upscreen_name == "TextShow") && text_pointer >= 0 &&
      static_cast<size_t>(text_pointer) < event->parameters.size()) {
    const TextParameter& entry = event->parameters[static_cast<size_t>(text_pointer)];
    TextCharacter(entry.character, entry.situation);
  }
}

void GameEngine::UpscreenBack() {
  if (!up_screen) return;
  // With no earlier view to return to, back means close, which also frees the scene and ends the
  // text.
  if (up_screen->prev_up.empty())
    UpscreenClose();
  else
    up_screen->Back();
}

void GameEngine::UpscreenClose() {
  if (screen) SetActive(screen->blocker, false);
  if (ui && ui->tool) {
    ui->tool->ChangeBtnAction("all");
    ui->tool->ChangeBtnMode("move");
    SetActive(ui->tool->top.location_frame, true);
  }
  if (up_screen) up_screen->Close();
  // Text over a close-up ends with it: the entry pointer returns to 0 and the portraits go.
  TextClose();
  if (!ads_limiter) BannerShow();
}

void GameEngine::ScreenActive(bool enable) {
  // A blocker is on when input is off, hence the negation; both the scene's and the close-up's are
  // switched together.
  if (screen) SetActive(screen->blocker, !enable);
  if (up_screen) SetActive(up_screen->blocker, !enable);
}

void GameEngine::EventMode(bool enabled) {
  // With ads_limiter set, the close-up and menu methods leave the banner alone and it follows
  // events here instead. Without it, an event does not touch the banner.
  if (ads_limiter && !IsIosTablet()) {
    if (enabled)
      BannerHide();
    else
      BannerShow();
  }
  if (ui && ui->tool) {
    SetActive(ui->tool->top.obj, !enabled);
    SetActive(ui->tool->bottom.obj, !enabled);
  }
  ScreenActive(!enabled);
}

void GameEngine::AdsBanner(bool pause) {
  if (IsIosTablet()) return;
  if (pause)
    BannerHide();
  else
    BannerShow();
}

// ---- text ----

void GameEngine::TextShow(const std::string& text_name, int text_num) {
  // Minus one means from the first entry. Any other number is taken as it is, and TextRun checks
  // it against the event's entries.
  text_pointer = text_num == -1 ? 0 : text_num;
  if (ui && ui->tool) {
    SetActive(ui->tool->bottom.text_frame, true);
    SetActive(ui->tool->bottom.chara_frame, true);
    ui->tool->ChangeBtnAction("tap");
  }
  if (up_screen) SetActive(up_screen->blocker, true);
  for (const TextEvent& event : stage_text) {
    if (event.event_name == text_name) {
      // The run and now_event keep a pointer into stage_text, so that list must not be changed or
      // replaced while a text is open.
      StartRoutine("TextRun", TextRun(&event, text_pointer, "scroll"));
      return;
    }
  }
}

void GameEngine::TextChange() {
  if (!ui || !ui->text || !ui->text->now_event) return;  // no text is open: nothing to advance
  const TextEvent* event = ui->text->now_event;
  // One tap has three meanings: it steps on from a finished entry, works the pages of a paged one,
  // or shows the rest of an entry that is still scrolling.
  if (ui->text->text_completed) {
    // The run hands over to "back" a frame after the reveal ends; a tap in that frame must not step
    // onto the End entry, which is never shown.
    const size_t next = static_cast<size_t>(text_pointer) + 1;
    // The sum is unsigned, so a pointer of -1 wraps round to 0 and needs its own test. With four
    // entries of which the last is End, pointer 2 gives next 3, and the text is over instead of
    // stepping on.
    if (text_pointer < 0 || next >= event->parameters.size() ||
        event->parameters[next].character == SelectCharacter::End) {
      if (up_screen) SetActive(up_screen->blocker, false);
      if (ui->tool) ui->tool->ChangeBtnAction("back");
      return;
    }
    ++text_pointer;
    StartRoutine("TextRun", TextRun(event, text_pointer, "scroll"));
  } else if (ui->text->Paged()) {
    ui->text->PageTap(ui->text->text_labels);  // the page at once, or the next page
  } else {
    StartRoutine("TextRun", TextRun(event, text_pointer, "skip"));
  }
}

void GameEngine::TextRedraw() {
  const TextEvent* open = ui && ui->text ? ui->text->now_event : nullptr;
  // The skip mode shows the current entry at once, without a second backlog line or read mark, and
  // leaves the pointer where it is.
  if (open) StartRoutine("TextRun", TextRun(open, text_pointer, "skip"));
}

void GameEngine::TextResize() {
  // An item description is not an entry of a text event, so a redraw would put the open event's
  // entry in its place.
  if (ui && ui->text && !ui->text->DescriptionShown()) TextRedraw();
}

void GameEngine::TextClose() {
  text_pointer = 0;
  if (!ui) return;
  if (ui->tool) {
    SetActive(ui->tool->bottom.text_frame, false);
    SetActive(ui->tool->bottom.chara_frame, false);
  }
  // TextChange and TextRedraw take a null now_event to mean that no text is open, and do nothing
  // until the next run sets it.
  if (ui->text) ui->text->now_event = nullptr;
  if (ui->chara) ui->chara->CharacterHide("all");
}

// Shows one entry and, when it was the last, hands the buttons over from tap to back. The mode is
// taken by value because the coroutine lives on after the caller's statement, when a reference to
// a temporary string would dangle.
mw::Routine GameEngine::TextRun(const TextEvent* text_event, int text_num, std::string mode) {
  const int count = static_cast<int>(text_event->parameters.size());
  if (text_num < 0 || text_num >= count) {
    mw::Log::Warning("text " + text_event->event_name + " has no entry " + std::to_string(text_num));
    co_return;
  }
  const TextParameter& param = text_event->parameters[static_cast<size_t>(text_num)];
  TextCharacter(param.character, param.situation);
  UI_Text* text = ui ? ui->text : nullptr;
  mw::Label* label = text ? text->text_labels : nullptr;
  if (text) text->now_event = text_event;
  if (label) {
    label->color = param.text_color;
    // Positions 0, 1 and 2 all give the same centred pivot; other values keep the one the label
    // has.
    if (param.text_position >= 0 && param.text_position <= 2) label->pivot = {0.5f, 0.5f};
  }
  if (text && label) {
    if (mode == "scroll") {
      // each entry reaches the backlog once, when it starts to show (a skip re-shows the same one), and
      // counts as read from then on
      TextLog(*text_event, text_num);
      ReadText::Shown(stage_num, text_event->event_name, text_num);
      // Waits here until the scrolling is over, so the code below sees the entry as it stands
      // after that, perhaps already replaced by a tap.
      co_await text->TextScrollShow(label, text_event, text_num);
    } else if (mode == "skip") {
      text->TextSkipShow(label, text_event, text_num);
    }
    // an entry in pages is over with its last page; a later entry or a skip takes over from this run
    const unsigned entry = text->EntrySerial();
    if (!text->text_completed) {
      mw::WaitUntil last_page{[text, entry] { return text->text_completed || text->EntrySerial() != entry; }};
      co_await std::move(last_page);
    }
    // A changed serial means that another run owns the label now. Going on would let this stale
    // run bring up the back button under the newer entry.
    if (text->EntrySerial() != entry) co_return;
  }
  // An event that lacks its closing End entry ends after its last entry all the same.
  bool next_is_end =
      text_num + 1 >= count ||
      text_event->parameters[static_cast<size_t>(text_num + 1)].character == SelectCharacter::End;
  // While further entries follow, the tap button stays and leads to TextChange. With three entries
  // of which the last is End, entry 1 finds End at index 2 and finishes the text here.
  if (next_is_end) {
    if (up_screen) SetActive(up_screen->blocker, false);
    if (ui && ui->tool) ui->tool->ChangeBtnAction("back");
  }
}

void GameEngine::TextCharacter(SelectCharacter select_chara, SelectSituation select_situ) {
  if (!ui || !ui->chara) return;
  UI_Character* chara = ui->chara;
  // Over a close-up the portraits step aside, so the picture the text talks about stays in view.
  chara->over_close_up = CloseUpOpen();
  // The Single cases clear all portraits before showing one, the Multi cases clear only their own
  // place so that the others stay, and None clears nothing. TextOnly also empties all places
  // first.
  switch (select_situ) {
    case SelectSituation::None:
      chara->CharacterShow(select_chara, "None");
      break;
    case SelectSituation::Single_Left:
      chara->CharacterHide("all");
      chara->CharacterShow(select_chara, "Left");
      break;
    case SelectSituation::Single_Right:
      chara->CharacterHide("all");
      chara->CharacterShow(select_chara, "Right");
      break;
    case SelectSituation::Single_Center:
      chara->CharacterHide("all");
      chara->CharacterShow(select_chara, "Center");
      break;
    case SelectSituation::Multi_Left:
      chara->CharacterHide("left");
      chara->CharacterShow(select_chara, "Left");
      break;
    case SelectSituation::Multi_Right:
      chara->CharacterHide("right");
      chara->CharacterShow(select_chara, "Right");
      break;
    case SelectSituation::Multi_Center:
      chara->CharacterHide("center");
      chara->CharacterShow(select_chara, "Center");
      break;
    case SelectSituation::TextOnly:
      chara->CharacterHide("all");
      chara->CharacterShow(select_chara, "TextOnly");
      break;
  }
}

void GameEngine::TextLog(const TextEvent& text_event, int text_num) {
  // The event decides as a whole whether it is logged; an entry cannot opt out by itself.
  if (!text_event.text_log) return;
  if (text_num < 0 || text_num >= static_cast<int>(text_event.parameters.size())) return;
  if (!ui || !ui->log || !ui->log->label_log) return;
  const TextParameter& param = text_event.parameters[static_cast<size_t>(text_num)];
  // Stays empty for System entries and in scenes without a portrait panel.
  std::string speaker;
  if (param.character != SelectCharacter::System && ui->chara)
    speaker = ui->chara->CharacterName(param.character);
  ui->log->Add(text_event, text_num, speaker);
}

// Empty, but Register binds it by name, so removing it means removing that binding and whatever
// calls it by that name.
void GameEngine::LogLimit() {}

// ---- items ----

void GameEngine::ItemGet(const std::string& item_name, bool use) {
  if (use) Play("item_get");
  if (item) item->ItemEnable(item_name, use);
}

void GameEngine::ItemUse(const std::string& item_name) {
  if (item) item->ItemDisable(item_name);
}

void GameEngine::ItemSelect(int item_num) {
  if (!item) return;
  if (item_num < 0 || item_num >= static_cast<int>(item->box_state.size())) {
    mw::Log::Warning("item box has no slot " + std::to_string(item_num));
    return;
  }
  const size_t slot = static_cast<size_t>(item_num);
  const int32_t held = item->HeldSlot();
  const bool meeting_open = up_screen && item->Takes(up_screen->now_up);
  // With slot 0 in hand, a tap on slot 2 takes this way if the item there takes others. A second
  // tap on slot 0, or a tap with nothing in hand, goes on to ChangeItemState.
  if (held >= 0 && held != item_num && item->Takes(item->box_state[slot]) && !meeting_open) {
    // One item meets another: the second's close-up opens with the first still in hand, and the
    // prompt over it asks for a tap on its picture. Over a close-up where items already meet, a tap on
    // a slot only takes that item in hand, as always.
    item->HoldSlot(held);
    Play("btn_item");
    ZoomItem(slot);
    return;
  }
  item->ChangeItemState(item_num, "");
  Play("btn_item");
  // Only a state that contains "_up" asks for the close-up. Otherwise the tap has just changed the
  // selection and nothing opens.
  if (item->item_state.find("_up") == std::string::npos) return;
  ZoomItem(slot);
}

void GameEngine::ZoomItem(size_t slot) {
  // the close-up is named after the item, whichever picture of it the box shows now
  const std::string upscreen_name = slot < item->box_state.size() ? item->box_state[slot] : "";
  // From another item's close-up this steps back, which closes everything only when no earlier
  // view is left. Any other view is closed outright together with its text, and UpscreenShow then
  // sets the blocker and toolbar again.
  if (up_screen && up_screen->now_up.find("item") != std::string::npos)
    UpscreenBack();
  else
    UpscreenClose();
  UpscreenShow(upscreen_name, "item");

  // The first record whose sprite name equals the slot's content wins; without a match the
  // description stays empty.
  std::string description;
  for (const ItemData& data : item->item_setting.data) {
    if (data.sprite_name == item->box_state[slot]) {
      description = data.TextNow();
      break;
    }
  }
  // With item_text_hide set the picture opens without a description, and the toolbar keeps the
  // back button that UpscreenShow gave it.
  if (item_text_hide || !ui) return;
  if (ui->text) {
    ui->text->DescriptionShow(ui->text->text_labels, description);
    if (mw::Label* label = ui->text->text_labels) label->pivot = {0.5f, 0.5f};
  }
  if (ui->tool) {
    SetActive(ui->tool->bottom.text_frame, true);
    SetActive(ui->tool->bottom.chara_frame, true);
  }
  TextCharacter(SelectCharacter::Servant, SelectSituation::Single_Left);
  // A description is told, not said by the Servant: no name over it.
  if (ui->chara) ui->chara->ClearSpeaker();
  if (ui->tool) ui->tool->ChangeBtnAction("back");
}

bool GameEngine::CloseUpOpen() const {
  const std::string up = up_screen ? up_screen->now_up : std::string();
  // The two text views fill now_up as well but are not close-ups: "TextUp" gives false here, an
  // item's name gives true.
  return !up.empty() && up != "TextUp" && up != "TextShow";
}

void GameEngine::UpdateToolbarLift() {
  if (!ui || !ui->tool) return;
  mw::GameObject* frame = ui->tool->bottom.text_frame;
  // Passed on with every call, false included, so the toolbar also learns when the text window or
  // the close-up has gone.
  ui->tool->LiftOverText(CloseUpOpen() && frame && frame->activeInHierarchy());
}

void GameEngine::UpdateItemPrompt() {
  if (!ui || !ui->item_prompt) return;
  const std::string open = up_screen ? up_screen->now_up : "";
  // the plate stands in the top toolbar's band, and goes with it during events
  const bool toolbar_up = !ui->tool || !ui->tool->top.obj || ui->tool->top.obj->activeInHierarchy();
  // The prompt belongs to an open view that takes items; for any other view, or when the top
  // toolbar is hidden, it is taken down.
  if (!item || !item->Takes(open) || !toolbar_up) {
    ui->item_prompt->Hide();
    return;
  }
  const std::string held = item->HeldItem();
  // An item cannot be used on its own close-up, so when the open item is the one in hand the
  // prompt gets an empty name, as it does with no item.
  ui->item_prompt->Show(held == open ? "" : held);
}

// ---- panels ----

void GameEngine::MenuShow() {
  if (!ads_limiter && !IsIosTablet()) BannerHide();
  if (screen) SetActive(screen->blocker, true);
  if (up_screen) SetActive(up_screen->blocker, true);
  if (ui && ui->menu) ui->menu->MenuChange(true);
}

void GameEngine::MenuClose() {
  if (!ads_limiter && !IsIosTablet()) BannerShow();
  if (up_screen) SetActive(up_screen->blocker, false);
  // A close-up below the menu still needs the scene blocked: UpscreenShow put this blocker on and
  // UpscreenClose takes it off. Only with no close-up open is it released here.
  if (screen && (!up_screen || up_screen->now_up.empty())) SetActive(screen->blocker, false);
  if (ui && ui->menu) ui->menu->MenuChange(false);
}

void GameEngine::HintMenuShow() {
  if (!ads_limiter && !IsIosTablet()) BannerHide();
  if (screen) SetActive(screen->blocker, true);
  if (up_screen) SetActive(up_screen->blocker, true);
  if (ui && ui->hint) SetActive(ui->hint->obj, true);
  ScreenActive(false);
  // Each opening starts on tab 0, whichever tab was shown last.
  if (ui && ui->hint) ui->hint->TabChange(0);
}

void GameEngine::HintMenuClose() {
  if (!ads_limiter && !IsIosTablet()) BannerShow();
  if (up_screen) SetActive(up_screen->blocker, false);
  if (screen && (!up_screen || up_screen->now_up.empty())) SetActive(screen->blocker, false);
  ScreenActive(true);
  if (ui && ui->hint) SetActive(ui->hint->obj, false);
}

void GameEngine::HintTabChange(int tab_name) {
  if (ui && ui->hint) ui->hint->TabChange(tab_name);
}

void GameEngine::BackLogShow() {
  BannerHide();
  if (!ui || !ui->log) return;
  ui->log->BackLogActive(true);
  if (ui->log->view) ui->log->view->ResetPosition();
}

void GameEngine::BackLogClose() {
  // The log opens from the menu too: the banner waits until the menu below it has closed as well.
  const bool menu_open = ui && ui->menu && ui->menu->obj && ui->menu->obj->activeSelf();
  if (!ads_limiter && !menu_open) BannerShow();
  if (ui && ui->log) ui->log->BackLogActive(false);
}

mw::Routine GameEngine::ShowJoint() {
  if (ui && ui->clear) {
    // The clear_mode preference picks which of the two ways the clear banner leaves. Both are
    // awaited, so the panel between the stages and its rectangle banner appear only after it has
    // gone.
    if (mw::PrefsStore::Instance().GetInt("clear_mode", 0) != 0)
      co_await ui->clear->ClearHide_B(-1);
    else
      co_await ui->clear->ClearHide_A(-1);
  }
  if (btn) btn->system_limiter = false;
  if (ui && ui->joint) SetActive(ui->joint->obj, true);
  if (!ads_limiter) AdBanner::Instance()->RectBannerShow();
}

mw::Routine GameEngine::GameOver() {
  mw::TweenPosition* tween = screen ? screen->gameObject()->GetComponent<mw::TweenPosition>() : nullptr;
  // This routine never turns event mode off again; the player leaves through SelectContinue, which
  // moves to another scene.
  EventMode(true);
  // The scene's desaturation effect: an overlay object under the main camera, off until the game is over.
  if (main_camera) SetActive(main_camera->Find("Grayscale"), true);
  if (tween) tween->PlayForward();
  // Waits for the tween plus half a second: a duration of 1.5 gives 2 seconds, and without a tween
  // the wait is 0.5.
  co_await mw::WaitSeconds{(tween ? tween->duration : 0.0) + 0.5};
  if (ui && ui->over) StartRoutine("GameOverShow", ui->over->GameOverShow());
}

// Register binds this one as "GameOver", because calling the coroutine by itself would only create
// a routine, while a handler needs it started.
void GameEngine::StartGameOver() {
  StartRoutine("GameOver", GameOver());
}

void GameEngine::SelectContinue(const std::string& btn_name) {
  std::string highlighted;
  mw::Sprite* button = nullptr;
  if (!ui || !ui->over) return;
  if (btn_name == "yes") {
    button = ui->over->btn_yes;
    highlighted = "btn_overyes_01";
  } else if (btn_name == "no") {
    button = ui->over->btn_no;
    highlighted = "btn_overno_01";
  } else {
    return;
  }
  // The sprite name is the only record of the choice: a button that does not show its highlighted
  // sprite goes to ChangeBtn, and a tap on one that does confirms it. Yes leads to "Retry" and no
  // to "Title".
  if (button && button->sprite_name == highlighted)
    StartRoutine("SceneMove", SceneMove(btn_name == "yes" ? "Retry" : "Title", mw::Routine{}));
  else
    ui->over->ChangeBtn(btn_name);
}

// ---- scene moves and ads ----

mw::Routine GameEngine::SceneMove(std::string scene_name, mw::Routine fade) {
  if (btn) btn->AllBtnLimiter(true);  // held until the scene is replaced
  RectBannerHideIfPresent();
  // An empty routine, such as SelectContinue passes, means there is no fade to wait for.
  if (fade.valid()) co_await std::move(fade);
  std::shared_ptr<mw::SceneLoadOperation> load;
  // A name containing "Stage" is loaded as it stands. "Start", "Retry" and "Next" are commands
  // that are turned into a stage name: the first stage, the present one or the one after it.
  if (scene_name.find("Stage") != std::string::npos) {
    load = mw::SceneManager::LoadScene(scene_name);
  } else if (scene_name == "Start") {
    load = mw::SceneManager::LoadScene("Stage01");
  } else if (scene_name == "Title" || scene_name == "Select" || scene_name == "Result" ||
             scene_name == "Ending") {
    load = mw::SceneManager::LoadScene(scene_name);
  } else if (scene_name == "Retry") {
    load = Next_Retry("retry");
  } else if (scene_name == "Next") {
    load = Next_Retry("next");
    // Asked for only on the way to the next stage, and after its load has been started; a retry
    // shows no ad.
    InterstitialCall();
  }
  if (!load) co_return;
  co_await load;
  if (load->failed()) co_await SceneMoveFailed(load->sceneName());
}

mw::Routine GameEngine::SceneMoveFailed(std::string scene_name) {
  // This scene is still the one shown: give it back to the player as it was before the move.
  mw::Log::Error("GameEngine: scene " + scene_name + " could not be opened; staying in this scene");
  UI_Notice::Show(kSceneMoveFailedNotice);
  // The fade back is awaited before the buttons are released, so the player cannot tap a scene
  // that is still covered.
  if (ui && ui->fade) co_await ui->fade->FadeOut(kFailedMoveFadeBack, 1, 0);
  if (btn) btn->AllBtnLimiter(false);
  // the between-stages panel shows its rectangle banner again, as when it opened
  if (ui && ui->joint && ui->joint->obj && ui->joint->obj->activeInHierarchy() && !ads_limiter)
    AdBanner::Instance()->RectBannerShow();
  SceneMoveReturned();
}

void GameEngine::SceneMoveReturned() {}

std::shared_ptr<mw::SceneLoadOperation> GameEngine::Next_Retry(const std::string& mode) {
  int n = mode == "next" ? stage_num + 1 : mode == "retry" ? stage_num : 0;
  // Keeps the name well formed outside a stage: a retry with stage_num -1 gives 1 and so loads
  // "Stage01".
  n = std::abs(n);
  // Two digits, padded with a zero: next from stage 7 gives "Stage08", next from 11 gives
  // "Stage12". Only the last two digits are used, so 100 would come out as "Stage00".
  std::string name = "Stage" + std::to_string(n / 10 % 10) + std::to_string(n % 10);
  return mw::SceneManager::LoadScene(name);
}

void GameEngine::InterstitialCall() {
  VideoAds* video = VideoAds::Instance();
  if (!video->isAvailable_Interstitial()) {
    mw::Log::Info("インタースティシャル動画在庫なし");
    return;
  }
  VideoAds::InterstitialShow();
  // The address serves purely as a key for adding and removing the handler. The handler never
  // follows it, because the scene move may have destroyed this engine by the time the ad reports
  // its result.
  const void* owner = this;
  video->onInterstitialHandler.Add(owner, [owner](VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result) {
    LogInterstitialResult(sender, owner, result);
  });
}

void GameEngine::InterstitialHandler(VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result) {
  LogInterstitialResult(sender, this, result);
}

void GameEngine::LogInterstitialResult(VideoAds* sender, const void* owner,
                                       VideoAds::INTERSTITIAL_RESULT result) {
  // Removing the handler by its key makes one registration log one result, and leaves the key free
  // for the next ad.
  if (sender) sender->onInterstitialHandler.Remove(owner);
  mw::Log::Info(std::string("INTERSTITIAL_RESULT === ") + VideoAds::NameOf(result));
  if (result == VideoAds::INTERSTITIAL_RESULT::FAILED)
    mw::Log::Info("Interstitial動画再生できません。");
  else if (result == VideoAds::INTERSTITIAL_RESULT::CLOSE)
    mw::Log::Info("Interstitial動画再生 Close。");
}

void GameEngine::UpscreenSituation(const std::string& situation) {
  if (situation == "upscreen") Play("upscreen");
}

void GameEngine::Register() {
  // The stage number must be right before any component of a new scene awakes, whichever class it is.
  mw::SceneManager::SetBeforeAwakeHook(
      [](const std::string& scene_name) { stage_num = StageNumberOf(scene_name); });
  // The strings are the registered names and need not equal the C++ ones: "GameOver" leads to
  // StartGameOver. Changing a string breaks whatever looks the member up by that name.
  mw::TypeRegistry::Register<GameEngine>("GameEngine")
      .State("item_text_hide", &GameEngine::item_text_hide)
      .State("ads_limiter", &GameEngine::ads_limiter)
      .Field("main_camera", &GameEngine::main_camera)
      .Field("ui_camera", &GameEngine::ui_camera)
      .Field("ui", &GameEngine::ui)
      .Field("btn", &GameEngine::btn)
      .Field("screen", &GameEngine::screen)
      .Field("up_screen", &GameEngine::up_screen)
      .Field("item", &GameEngine::item)
      .Field("clear", &GameEngine::clear)
      .Field("stage_text", &GameEngine::stage_text)
      .Field("item_text_hide", &GameEngine::item_text_hide)
      .Field("ads_limiter", &GameEngine::ads_limiter)
      .Method("UpscreenChange", &GameEngine::UpscreenChange)
      .Method("UpscreenBack", &GameEngine::UpscreenBack)
      .Method("UpscreenClose", &GameEngine::UpscreenClose)
      .Method("ScreenActive", &GameEngine::ScreenActive)
      .Method("EventMode", &GameEngine::EventMode)
      .Method("AdsBanner", &GameEngine::AdsBanner)
      .Method("TextChange", &GameEngine::TextChange)
      .Method("TextClose", &GameEngine::TextClose)
      .Method("ItemUse", &GameEngine::ItemUse)
      .Method("ItemSelect", &GameEngine::ItemSelect)
      .Method("MenuShow", &GameEngine::MenuShow)
      .Method("MenuClose", &GameEngine::MenuClose)
      .Method("HintMenuShow", &GameEngine::HintMenuShow)
      .Method("HintMenuClose", &GameEngine::HintMenuClose)
      .Method("HintTabChange", &GameEngine::HintTabChange)
      .Method("BackLogShow", &GameEngine::BackLogShow)
      .Method("BackLogClose", &GameEngine::BackLogClose)
      .Method("GameOver", &GameEngine::StartGameOver)
      .Method("SelectContinue", &GameEngine::SelectContinue)
      .Method("InterstitialCall", &GameEngine::InterstitialCall)
      .Method("LogLimit", &GameEngine::LogLimit);
}
