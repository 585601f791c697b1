/*
 * Builds the result scene's display from keys in the preference store. StartSequence prepares the
 * UI holder, lets RecordInit set the clear marks and the three count lines, starts the music and
 * then waits for the fade. The three counters keep no state and read the store again on every
 * call.
 */
#include "stages/ResultManager.h"

#include <string>
#include <utility>

#include "engine/Language.h"
#include "engine/SceneOps.h"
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
  // With count 3 and of 8, a translation that keeps the English wording ends as "3 / 8 stages
  // cleared".
  std::string line = Language::Text(std::string("{count} / {of} ") + what);
  // Places are found by name, so a translation may swap them or leave one out; only the first
  // occurrence of each is replaced.
  for (const auto& [place, value] : {std::pair<std::string, int>{"{count}", count}, {"{of}", of}})
    if (size_t at = line.find(place); at != std::string::npos)
      line.replace(at, place.size(), std::to_string(value));
  label->SetText(line);
}

}  // namespace

int ResultManager::ClearedStages() {
  int count = 0;
  // The key's presence alone counts, whatever its value.
  for (int n = 1; n <= kStages; ++n)
    if (mw::PrefsStore::Instance().HasKey("ClearStage" + std::to_string(n))) ++count;
  return count;
}

int ResultManager::UnlockedHints() {
  int count = 0;
  // Stages count from 1 but tabs from 0, giving "Hint1_0" to "Hint8_2"; a missing key reads as
  // "lock".
  for (int n = 1; n <= kStages; ++n)
    for (int tab = 0; tab < kHintTabs; ++tab)
      if (mw::PrefsStore::Instance().GetString("Hint" + std::to_string(n) + "_" + std::to_string(tab),
                                               "lock") == "unlock")
        ++count;
  return count;
}

int ResultManager::EarnedTrophies() {
  int count = 0;
  for (int i = 0; i < kTrophies; ++i)
    if (mw::PrefsStore::Instance().GetString("Trophy_" + std::to_string(i), "non") == "get") ++count;
  return count;
}

void ResultManager::RecordInit() {
  // Bounded by the list as well, so a scene with fewer marks than stages is not overrun.
  for (int n = 1; n <= kStages && n <= static_cast<int>(stage_clear.size()); ++n)
    scene_ops::SetActive(stage_clear[static_cast<size_t>(n - 1)],
                         mw::PrefsStore::Instance().HasKey("ClearStage" + std::to_string(n)));
  Write(stage_label, ClearedStages(), kStages, "stages cleared");
  Write(hint_label, UnlockedHints(), kStages * kHintTabs, "hints opened");
  Write(trophy_label, EarnedTrophies(), kTrophies, "trophies earned");
}

mw::Routine ResultManager::StartSequence() {
  if (ui) ui->InitUI();
  RecordInit();
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->PlayMusic("bgm_end");
  if (ui && ui->fade) co_await ui->fade->FadeOut(kOpeningFade, 1, 0);
}

void ResultManager::Register() {
  mw::TypeRegistry::Register<ResultManager>("ResultManager")
      .Base<GameManager>()
      .Field("stage_clear", &ResultManager::stage_clear)
      .Field("stage_label", &ResultManager::stage_label)
      .Field("hint_label", &ResultManager::hint_label)
      .Field("trophy_label", &ResultManager::trophy_label);
}
