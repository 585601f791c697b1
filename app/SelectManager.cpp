/*
 * Lays out the stage cards, opens those the player has reached and leaves for the chosen stage or
 * the title. StartSequence sets the order: CollectCards fills the lists that SelectInit and
 * OpenStage read, and the opening fade comes last. Progress lives in the preference store, where
 * clearing a stage opens the next one in the stage list. The card lists are indexed by stage
 * number minus one, not by position in the stage list, so numbers it skips leave null entries.
 */
#include "app/SelectManager.h"

#include "engine/BtnManager.h"
#include "engine/StageList.h"
#include "engine/UIManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Widget.h"
#include "ui/UI_Fade.h"

namespace {

constexpr float kSceneFade = 2.0f;
constexpr float kMusicFadeOut = 2.0f;
constexpr float kOpeningFade = 1.5f;
constexpr int kShakeSteps = 6;
constexpr float kShakePixels = 14;
constexpr float kShakeStep = 0.04f;

// Stage 1 is index 0; stage 0 or a number past the end gives null, which the callers check for.
mw::GameObject* At(const std::vector<mw::GameObject*>& objects, int stage) {
  const int index = stage - 1;
  return index >= 0 && index < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(index)]
                                                                : nullptr;
}

void Whiten(mw::GameObject* object) {
  if (!object) return;
  if (auto* widget = object->GetComponent<mw::Widget>()) widget->color = mw::Color{1, 1, 1, 1};
}

}  // namespace

// The key's presence is what counts: a stored "ClearStage3" of 0 still means cleared.
bool SelectManager::IsCleared(int stage) {
  return mw::PrefsStore::Instance().HasKey("ClearStage" + std::to_string(stage));
}

// The stage before is the neighbour in the list, not the number minus one: with stages 1, 2 and 5,
// clearing 2 opens 5. A number that is not listed is never open.
bool SelectManager::IsOpen(int stage) {
  const std::vector<StageEntry>& stages = StageList::Current().stages;
  for (size_t i = 0; i < stages.size(); ++i)
    if (stages[i].number == stage) return i == 0 || IsCleared(stages[i - 1].number);
  return false;
}

std::string SelectManager::SceneOf(const std::string& button_name) {
  static const std::string kPrefix = "BtnSelect_";
  std::string rest = button_name;
  // Removes the prefix wherever it occurs, so "BtnSelect_7" becomes "Stage7". The search resumes
  // at the same position because the rest of the text has moved up.
  for (size_t at = rest.find(kPrefix); at != std::string::npos; at = rest.find(kPrefix, at))
    rest.erase(at, kPrefix.size());
  return "Stage" + rest;
}

void SelectManager::CollectCards() {
  if (!cards) return;
  const std::vector<StageEntry>& stages = StageList::Current().stages;
  // Decided before the loop, since the first card stored would make the list non-empty. Lists
  // already wired in the scene are kept, but their cards are still placed.
  const bool fill = btn_select.empty();
  const int columns = card_columns > 0 ? card_columns : 1;
  // Rounds up: 10 stages in 3 columns give (10 + 2) / 3 = 4 rows.
  const int rows = (static_cast<int>(stages.size()) + columns - 1) / columns;
  // the board holds card_rows rows; more of them come closer together, the cards shrinking to match
  const float squeeze =
      rows > card_rows && card_rows > 1 ? static_cast<float>(card_rows - 1) / (rows - 1) : 1.0f;
  for (size_t i = 0; i < stages.size(); ++i) {
    const int n = stages[i].number;
    // Swaps the first five characters for the button prefix, so a scene name like "Stage7" leads
    // to the card "BtnSelect_7", the reverse of SelectManager::SceneOf.
    mw::GameObject* card = cards->Find(StageList::SceneOf(n).replace(0, 5, "BtnSelect_"));
    if (!card) {
      mw::Log::Warning("SelectManager: no card for stage " + std::to_string(n));
      continue;
    }
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // With card_rows at 4 and 6 rows needed, squeeze is 3 / 5 = 0.6, so the last row lies 5 * 0.6
    // = 3 steps from the origin, just where the fourth row would be unsqueezed.
    card->localPosition = {card_origin.x + card_step.x * col, card_origin.y + card_step.y * squeeze * row, 0};
    card->localScale = {squeeze, squeeze, 1};
    if (!fill) continue;
    const size_t at = static_cast<size_t>(n - 1);
    // Grows each list just far enough for stage n, with null for the stages in between.
    for (auto* list : {&btn_select, &text_num, &text_new, &text_clear})
      if (list->size() <= at) list->resize(at + 1, nullptr);
    btn_select[at] = card;
    text_num[at] = card->Find("Num");
    text_new[at] = card->Find("New");
    text_clear[at] = card->Find("Clear");
  }
}

// With stages 1, 2 and 3 and only 1 cleared, this marks 1 as cleared and opens 1 and 2. It applies
// the same rule as IsOpen, so the two have to change together.
void SelectManager::SelectInit() {
  const std::vector<StageEntry>& stages = StageList::Current().stages;
  for (size_t i = 0; i < stages.size(); ++i) {
    const int n = stages[i].number;
    if (i == 0) OpenStage(n);
    if (!IsCleared(n)) continue;
    if (mw::GameObject* mark = At(text_clear, n)) mark->SetActive(true);
    if (i + 1 < stages.size()) OpenStage(stages[i + 1].number);
  }
}

void SelectManager::OpenStage(int stage) {
  mw::GameObject* button = At(btn_select, stage);
  if (!button) {
    mw::Log::Warning("SelectManager: no button for stage " + std::to_string(stage));
    return;
  }
  Whiten(button);
  Whiten(At(text_num, stage));
  if (mw::GameObject* lock = button->Find("Lock")) lock->SetActive(false);
  if (auto* collider = button->GetComponent<mw::Collider>()) collider->SetEnabled(true);
}

// The steps before the fade run without a wait, so the cards are in their final state when it
// begins. SelectInit needs the lists from CollectCards; run earlier, it would find no buttons and
// only log warnings.
mw::Routine SelectManager::StartSequence() {
  if (ui) ui->InitUI();
  CollectCards();
  SelectInit();
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->PlayMusic("bgm_select");
  if (ui && ui->fade) co_await ui->fade->FadeOut(kOpeningFade, 1, 0);
}

void SelectManager::BtnHome() {
  // While system_limiter is set, taps are dropped, not queued; without a BtnManager nothing holds
  // them back.
  if (btn && btn->system_limiter) return;
  LeaveTo("Title");
}

void SelectManager::BtnSelect(mw::GameObject* obj) {
  if (btn && btn->system_limiter) return;
  if (!obj) {
    mw::Log::Warning("SelectManager: BtnSelect without its button");
    return;
  }
  LeaveTo(SceneOf(obj->name));
}

void SelectManager::BtnLocked(mw::GameObject* tile) {
  if (!tile) return;
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->Play("st_lock_02");
  // One flag covers all tiles, so tapping a second locked tile during a shake plays the sound but
  // does not move it.
  if (shaking_) return;  // a tile still shaking finishes its shake; it must come back to rest where it was
  StartRoutine("ShakeLocked", ShakeLocked(tile));
}

mw::Routine SelectManager::ShakeLocked(mw::GameObject* tile) {
  shaking_ = true;
  const mw::Vec3 home = tile->localPosition;
  for (int i = 0; i < kShakeSteps; ++i) {
    // From x = 100 the tile goes to 114, 86, 114, 86, 114, 86, each held for 0.04 s, so the shake
    // lasts about 0.24 s.
    tile->localPosition = {home.x + (i % 2 == 0 ? kShakePixels : -kShakePixels), home.y, home.z};
    co_await mw::WaitSeconds{kShakeStep};
  }
  // Offsets are taken from home and not added up, and this puts the tile back exactly, so repeated
  // shakes cause no drift.
  tile->localPosition = home;
  shaking_ = false;
}

void SelectManager::LeaveTo(const std::string& scene) {
  LeaveByTap(scene, kMusicFadeOut, kSceneFade);
}

// LeaveTo passes a music fade-out along with the scene change, so the scene's music has to be
// started again here.
void SelectManager::SceneMoveReturned() {
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->PlayMusic("bgm_select");
}

void SelectManager::Register() {
  mw::TypeRegistry::Register<SelectManager>("SelectManager")
      .Base<GameManager>()
      .Field("cards", &SelectManager::cards)
      .Field("card_origin", &SelectManager::card_origin)
      .Field("card_step", &SelectManager::card_step)
      .Field("card_columns", &SelectManager::card_columns)
      .Field("card_rows", &SelectManager::card_rows)
      .Field("btn_select", &SelectManager::btn_select)
      .Field("text_num", &SelectManager::text_num)
      .Field("text_new", &SelectManager::text_new)
      .Field("text_clear", &SelectManager::text_clear)
      .Method("BtnHome", &SelectManager::BtnHome)
      .Method("BtnSelect", &SelectManager::BtnSelect)
      .Method("BtnLocked", &SelectManager::BtnLocked);
}
