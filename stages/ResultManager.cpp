/*
 * Builds the closing record from the preference store and the current stage list. The four
 * counters keep nothing: each walks the list again and builds its store keys from the entries'
 * numbers, so totals follow the list. StartSequence drives the rest, and CollectBadges has to run
 * before RecordInit, which pairs stage_clear with the stage list by index.
 */
#include "stages/ResultManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Language.h"
#include "engine/SceneOps.h"
#include "engine/StageList.h"
#include "engine/UIManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "ui/UI_Fade.h"

namespace {

constexpr float kOpeningFade = 1.5f;

// One count line: the line is translated with its places, then the numbers go in, so one table entry
// serves every count.
void Write(mw::Label* label, int count, int of, const char* what) {
  if (!label) return;
  // The places are part of the lookup key, so a translation may put them in another order. With 3
  // and 8 the untranslated line becomes "3 / 8 stages cleared"; a place absent from the
  // translation is skipped.
  std::string line = Language::Text(std::string("{count} / {of} ") + what);
  for (const auto& [place, value] : {std::pair<std::string, int>{"{count}", count}, {"{of}", of}})
    if (size_t at = line.find(place); at != std::string::npos)
      line.replace(at, place.size(), std::to_string(value));
  label->SetText(line);
}

bool Cleared(int stage) {
  // The key's presence is the record; its value is not read.
  return mw::PrefsStore::Instance().HasKey("ClearStage" + std::to_string(stage));
}

}  // namespace

int ResultManager::ClearedStages() {
  int count = 0;
  for (const StageEntry& stage : StageList::Current().stages)
    if (Cleared(stage.number)) ++count;
  return count;
}

int ResultManager::UnlockedHints() {
  int count = 0;
  // A tab with no stored value reads as "lock" and is not counted. Stage 2 is looked up as
  // Hint2_0, Hint2_1 and Hint2_2.
  for (const StageEntry& stage : StageList::Current().stages)
    for (int tab = 0; tab < kHintTabs; ++tab)
      if (mw::PrefsStore::Instance().GetString(
              "Hint" + std::to_string(stage.number) + "_" + std::to_string(tab), "lock") == "unlock")
        ++count;
  return count;
}

int ResultManager::Trophies() {
  int count = 0;
  // A negative trophy number marks a stage without one; 0 is a valid trophy.
  for (const StageEntry& stage : StageList::Current().stages)
    if (stage.trophy >= 0) ++count;
  return count;
}

int ResultManager::EarnedTrophies() {
  int count = 0;
  for (const StageEntry& stage : StageList::Current().stages)
    if (stage.trophy >= 0 &&
        mw::PrefsStore::Instance().GetString("Trophy_" + std::to_string(stage.trophy), "non") == "get")
      ++count;
  return count;
}

void ResultManager::CollectBadges() {
  if (!badges) return;
  const std::vector<StageEntry>& stages = StageList::Current().stages;
  // Decided before the loop, because the first push_back makes the vector non-empty and would stop
  // the filling after one badge.
  const bool fill = stage_clear.empty();
  const float count = static_cast<float>(stages.size());
  // With the default 980 and 140, 8 stages get 140 and 11 get 98. A lone stage takes 0, which
  // avoids dividing by zero.
  const float step = count > 1 ? std::min(badge_step, badge_row / (count - 1)) : 0;
  for (size_t i = 0; i < stages.size(); ++i) {
    mw::GameObject* badge = badges->Find("Stage_" + std::to_string(stages[i].number));
    // A missing badge still adds a null entry, so later marks keep their stage's index.
    if (fill) stage_clear.push_back(badge ? badge->Find("Clear") : nullptr);
    // Offsets are symmetric about the parent: three stages at step 140 land on -140, 0 and 140.
    if (badge) badge->localPosition = {step * (static_cast<float>(i) - (count - 1) / 2), 0, 0};
  }
}

void ResultManager::RecordInit() {
  const StageList& list = StageList::Current();
  // Bounded by both sizes, since a list filled by the scene may be shorter than the stage list.
  for (size_t i = 0; i < list.stages.size() && i < stage_clear.size(); ++i)
    scene_ops::SetActive(stage_clear[i], Cleared(list.stages[i].number));
  Write(stage_label, ClearedStages(), list.Count(), "stages cleared");
  Write(hint_label, UnlockedHints(), list.Count() * kHintTabs, "hints opened");
  Write(trophy_label, EarnedTrophies(), Trophies(), "trophies earned");
}

mw::Routine ResultManager::StartSequence() {
  if (ui) ui->InitUI();
  CollectBadges();
  RecordInit();
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->PlayMusic("bgm_end");
  // Awaited last, so marks and counts are already in place when the fade begins.
  if (ui && ui->fade) co_await ui->fade->FadeOut(kOpeningFade, 1, 0);
}

void ResultManager::Register() {
  mw::TypeRegistry::Register<ResultManager>("ResultManager")
      .Base<GameManager>()
      .Field("badges", &ResultManager::badges)
      .Field("badge_row", &ResultManager::badge_row)
      .Field("badge_step", &ResultManager::badge_step)
      .Field("stage_clear", &ResultManager::stage_clear)
      .Field("stage_label", &ResultManager::stage_label)
      .Field("hint_label", &ResultManager::hint_label)
      .Field("trophy_label", &ResultManager::trophy_label);
}
