/*
 * Saves a stage in play as one checksummed text in the preference store and puts it back on
 * request. Attach adds the recorder, and its first LateUpdate runs TakeBase, which captures the
 * stage as set up and, when resuming, applies the stored changes. In later frames LateUpdate waits
 * for Settled and then has Store write the difference from that base. Stored and TakeBase both
 * delete a record whose fingerprint no longer fits. The static live_ lets Drop reach the running
 * recorder, so that it does not write the record again.
 */
#include "engine/StageProgress.h"

#include <charconv>
#include <cstdint>
#include <sstream>

#include "engine/CluePages.h"
#include "engine/GameManager.h"
#include "engine/ItemManager.h"
#include "engine/StageFingerprint.h"
#include "engine/StageList.h"
#include "engine/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/play/Trace.h"
#include "platform/services/PrefsStore.h"
#include "ui/UI_BackLog.h"
#include "ui/UI_Clear.h"
#include "ui/UI_Gameover.h"
#include "ui/UI_Hint.h"
#include "ui/UI_Joint.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Notebook.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"
#include "ui/UI_Trophy.h"

namespace {

// Read compares this whole line, so changing it makes records stored under the old text
// unreadable.
constexpr const char* kHeader = "morwick stage progress 1";

std::string Checksum(const std::string& text) {
  return StageFingerprint::HexDigest(text);
}

std::string SceneName(int stage_num) {
  return StageList::SceneOf(stage_num);
}

// A stage of the game's stage list (the test stage has none: it keeps no record).
bool IsStage(int stage_num) {
  try {
    return stage_num >= 1 && StageList::Current().Find(stage_num) != nullptr;
  } catch (const std::exception&) {
    return false;  // no stage list: nothing to keep
  }
}

bool ParseStage(const std::string& text, int& out) {
  int n = 0;
  // The number has to fill the whole text: "7" is taken if the list has stage 7, while "7a" and
  // "+7" are refused. On refusal out keeps its value.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !IsStage(n)) return false;
  out = n;
  return true;
}

}  // namespace

// ---- the stored form ----

std::string StageProgress::Write(const Record& record) {
  std::string body = std::string(kHeader) + "\n";
  body += "stage " + std::to_string(record.stage_num) + "\n";
  body += "fingerprint " + record.fingerprint + "\n";
  // Read splits at line ends and at the first tab of a line. A value may therefore hold tabs but a
  // key may not, and neither may hold a line break.
  for (const auto& [key, value] : record.changes) body += key + "\t" + value + "\n";
  // The checksum covers the body with its last line break, but not this end line. No line break
  // follows, because Read finds the end line by the last one in the text.
  return body + "end " + std::to_string(record.changes.size()) + " " + Checksum(body);
}

bool StageProgress::Read(const std::string& text, Record& out, std::string& why) {
  const size_t last = text.rfind('\n');
  if (text.compare(0, std::string(kHeader).size() + 1, std::string(kHeader) + "\n") != 0 ||
      last == std::string::npos) {
    why = "not a record of a stage in progress";
    return false;
  }
  const std::string body = text.substr(0, last + 1);
  std::istringstream end_line(text.substr(last + 1));
  std::string end_word, checksum;
  size_t count = 0;
  if (!(end_line >> end_word >> count >> checksum) || end_word != "end" || checksum != Checksum(body)) {
    why = "its checksum does not match (the record is cut short or altered)";
    return false;
  }
  Record r;
  std::istringstream lines(body);
  std::string line;
  std::getline(lines, line);  // the header
  std::string stage_line, fingerprint_line;
  std::getline(lines, stage_line);
  std::getline(lines, fingerprint_line);
  if (stage_line.rfind("stage ", 0) != 0 || !ParseStage(stage_line.substr(6), r.stage_num)) {
    why = "it names no stage of the game";
    return false;
  }
  if (fingerprint_line.rfind("fingerprint ", 0) != 0 || fingerprint_line.size() <= 12) {
    why = "it has no fingerprint";
    return false;
  }
  r.fingerprint = fingerprint_line.substr(12);
  while (std::getline(lines, line)) {
    const size_t tab = line.find('\t');
    // Refuses an empty key (tab at 0), a line without a tab, and a key that came before. An empty
    // value is allowed.
    if (tab == 0 || tab == std::string::npos ||
        !r.changes.emplace(line.substr(0, tab), line.substr(tab + 1)).second) {
      why = "a line of it is no change";
      return false;
    }
  }
  if (r.changes.size() != count) {
    why = "it holds another number of changes than it says";
    return false;
  }
  // The only write to out, so a failed Read leaves the caller's record untouched.
  out = std::move(r);
  return true;
}

// ---- what the title and the menu ask ----

int StageProgress::Stored() {
  auto& prefs = mw::PrefsStore::Instance();
  if (!prefs.HasKey(kKey)) return 0;
  Record record;
  std::string why;
  if (!Read(prefs.GetString(kKey), record, why)) {
    mw::Log::Warning(std::string("stage progress: the stored record is dropped: ") + why);
    prefs.DeleteKey(kKey);
    return 0;
  }
  if (record.fingerprint != StageFingerprint::Of(record.stage_num)) {
    mw::Log::Warning("stage progress: the record of " + SceneName(record.stage_num) +
                     " was made by another version of the stage; it is dropped");
    // With the key gone, the next call returns 0 at once and does not warn again.
    prefs.DeleteKey(kKey);
    return 0;
  }
  return record.stage_num;
}

void StageProgress::Drop(const std::string& why) {
  // Comes before the check for a stored key, so the recorder stops even if it has not written
  // anything yet.
  if (live_) live_->finished_ = true;
  // the clue notebook's pages go with the stage's progress
  if (GameEngine::stage_num >= 1) CluePages::Clear(GameEngine::stage_num);
  auto& prefs = mw::PrefsStore::Instance();
  if (!prefs.HasKey(kKey)) return;
  prefs.DeleteKey(kKey);
  mw::Log::Info("stage progress: dropped (" + why + ")");
}

void StageProgress::RequestResume(int stage_num) {
  resume_request_ = stage_num;
}

bool StageProgress::TakeResume(int stage_num) {
  const bool resume = resume_request_ != 0 && resume_request_ == stage_num;
  // Cleared whether or not it matched: after a request for stage 3, starting stage 5 returns
  // false, and a later start of stage 3 is not a resume either.
  resume_request_ = 0;
  return resume;
}

StageProgress* StageProgress::Attach(GameManager& game, bool resume) {
  if (!IsStage(GameEngine::stage_num)) return nullptr;
  // Has to come before live_ is set below; afterwards, Drop would mark the new recorder as
  // finished and it would never write.
  if (!resume) Drop("a stage started afresh");
  auto* progress = game.gameObject()->AddComponent<StageProgress>();
  progress->game_ = &game;
  progress->resume_ = resume;
  live_ = progress;
  return progress;
}

// ---- the recorder ----

bool StageProgress::Settled() const {
  if (!game_ || mw::Input::PointerHeld() || mw::SceneManager::LoadPending()) return false;
  UIManager* ui = game_->ui;
  if (ui && ui->text && ui->text->now_event) return false;
  if (ui && ui->tool) {
    for (mw::GameObject* bar : {ui->tool->top.obj, ui->tool->bottom.obj})
      if (bar && !bar->activeSelf()) return false;
  }
  // A panel over the stage (menu, hints, story log, trophies, notebook, game over, clear) changes nothing of
  // the stage itself: the stage is kept as it was before the panel opened, and comes back without it.
  if (ui) {
    auto open = [](mw::GameObject* panel) { return panel && panel->activeInHierarchy(); };
    if ((ui->menu && open(ui->menu->obj)) || (ui->hint && open(ui->hint->obj)) ||
        (ui->log && open(ui->log->obj)) || (ui->trophy && open(ui->trophy->obj)) ||
        (ui->over && open(ui->over->obj)) || (ui->clear && open(ui->clear->obj)) ||
        (ui->joint && open(ui->joint->obj)) || (ui->notebook && ui->notebook->Busy()))
      return false;
  }
  const mw::Scene* scene = gameObject()->scene();
  // Counts only routines owned by an object of this scene; those without an owner or of another
  // scene do not hold the record back.
  return !mw::RoutineScheduler::AnyLive([scene](const mw::Component* owner) {
    return owner && owner->gameObject() && owner->gameObject()->scene() == scene;
  });
}

void StageProgress::LateUpdate() {
  // The first call only takes the base; recording begins with the next frame.
  if (!based_) {
    TakeBase();
    return;
  }
  if (finished_ || !done_) return;
  // A finger, or the device turned (a tilt may move what the stage shows without starting anything).
  if (mw::Input::PointerDown() || mw::Input::PointerUp() || !(mw::Input::acceleration() == tilt_))
    dirty_ = true;
  tilt_ = mw::Input::acceleration();
  if (!Settled()) {
    // Keeps the need to look alive while the stage is busy. A tap that brings up text for 30
    // frames marks each of them, and the first settled frame after them calls Store once. Idle
    // frames then stop at the check below without capturing the scene.
    dirty_ = true;
    return;
  }
  if (!dirty_) return;
  dirty_ = false;
  Store();
}

void StageProgress::TakeBase() {
  based_ = true;
  mw::Scene* scene = gameObject()->scene();
  // Captured before the stored changes are applied, because Store compares with the stage as set
  // up. Taken afterwards, the restored changes would be part of the base and missing from the next
  // record.
  base_ = StageSnapshot::CaptureList(*scene);
  if (!resume_) {
    done_ = true;
    return;
  }
  auto& prefs = mw::PrefsStore::Instance();
  const std::string scene_name = SceneName(GameEngine::stage_num);
  Record record;
  std::string why;
  if (!Read(prefs.GetString(kKey), record, why)) {
    why = "the stored record is unreadable: " + why;
  } else if (record.stage_num != GameEngine::stage_num) {
    why = "the stored record is of " + SceneName(record.stage_num);
  } else if (record.fingerprint != StageFingerprint::Of(record.stage_num)) {
    why = "the record was made by another version of the stage";
  } else {
    // Leaves an empty reason on success; any text here is treated below as a failed restore.
    why = StageSnapshot::Apply(*scene, record.changes);
  }
  done_ = true;
  if (!why.empty()) {
    // finished_ keeps this recorder from writing while the scene is loaded again, and the key is
    // deleted first so that the new start does not meet the same record.
    failed_ = finished_ = true;
    prefs.DeleteKey(kKey);
    mw::Log::Warning("stage progress: " + scene_name + " starts afresh: " + why);
    mw::SceneManager::LoadScene(scene_name);
    return;
  }
  // Lets Store recognise the restored state, so an unchanged stage is not written a second time.
  written_ = prefs.GetString(kKey);
  mw::Trace::Emit("resume " + scene_name);
  if (game_->item)
    for (const std::string& name : game_->item->box_state)
      if (name != "none") mw::Trace::Emit("item+ " + name);
  mw::Log::Info("stage progress: " + scene_name + " restored (" + std::to_string(record.changes.size()) +
                " changes)");
}

void StageProgress::Store() {
  Record record;
  record.stage_num = GameEngine::stage_num;
  record.fingerprint = StageFingerprint::Of(record.stage_num);
  // The changes are counted from the base, not from the last write, so each record is complete by
  // itself and simply replaces the one before.
  record.changes = StageSnapshot::Changes(base_, StageSnapshot::CaptureList(*gameObject()->scene()));
  std::string text = Write(record);
  if (text == written_) return;
  mw::PrefsStore::Instance().SetString(kKey, text);
  written_ = std::move(text);
}

void StageProgress::OnDestroy() {
  // The recorder of a newly started stage may already have taken live_, and the old one must not
  // clear it.
  if (live_ == this) live_ = nullptr;
}

void StageProgress::Register() {
  mw::TypeRegistry::Register<StageProgress>("StageProgress");
}
