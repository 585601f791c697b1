#pragma once
// The stage in progress, kept in the preference store ("stage_progress") as the player plays it, so that
// a stage comes back as it was left after the game was killed, crashed or closed. Each time the stage
// settles after a step (the script idle, no text up, no routine of the stage running), what play has
// changed since the stage was set up is written as one value (StageSnapshot), which is durable when the
// write returns. The title offers to continue a stored stage; leaving the stage through its menu or
// clearing it drops the record (and the stage's clue notebook pages), and starting any stage afresh
// replaces it. A record that is damaged, foreign, or made for another version of its stage
// (StageFingerprint) is dropped with one log line.
#include <string>

#include "engine/StageSnapshot.h"
#include "platform/core/Component.h"

class GameManager;

class StageProgress : public mw::Component {
 public:
  static constexpr const char* kKey = "stage_progress";

  // The stored form: the stage, its fingerprint and the changes.
  struct Record {
    int stage_num = 0;
    std::string fingerprint;
    StageSnapshot::Entries changes;
  };
  // The record as the store keeps it: a header, one "key<TAB>value" line per change, and a last line with
  // the count and a checksum of everything before it.
  static std::string Write(const Record& record);
  // Reads what Write wrote; false with `why` set for anything else (truncated, altered, foreign).
  static bool Read(const std::string& text, Record& out, std::string& why);

  // The stage (of the stage list) of the stored record when it fits this build and data, else 0. A record
  // that does not fit is dropped with one log line; the clears and every other key stay as they are.
  static int Stored();
  // Drops the stored record (`why` goes to the log) and stops the recorder of the stage being played, so
  // that nothing is offered afterwards. Called when the player leaves the stage and when it is cleared.
  static void Drop(const std::string& why);
  // The next start of stage `stage_num` restores its record instead of starting afresh (Continue).
  static void RequestResume(int stage_num);
  // Called by a stage script's start: whether this start restores (the request is used up either way).
  static bool TakeResume(int stage_num);

  // Adds the recorder to the script object of a stage of the stage list (none elsewhere). With `resume` it
  // puts the stored record back in its first frame, once every component of the scene has started; otherwise
  // it replaces any stored record with this stage's.
  static StageProgress* Attach(GameManager& game, bool resume);

  // While resuming: true once the record is back, or once it could not be (Failed: the stage is then
  // loaded again afresh).
  bool Done() const { return done_; }
  bool Failed() const { return failed_; }
  // Whether the stage is at rest: its start is over, no text is up, no routine of its scene runs, the
  // toolbars are in, no panel is open over it, no finger is down and no scene is about to load.
  bool Settled() const;

  // First frame: the stage as set up is taken as the base (and a record restored onto it). After that,
  // each frame in which the stage comes to rest after a step writes the changes when they differ from
  // those written last.
  void LateUpdate() override;
  void OnDestroy() override;

  static void Register();

 private:
  void TakeBase();
  void Store();

  GameManager* game_ = nullptr;
  bool resume_ = false;
  bool based_ = false;
  bool done_ = false;
  bool failed_ = false;
  bool finished_ = false;  // dropped (left, cleared): nothing more is written
  bool dirty_ = true;      // something may have changed since the last look
  mw::Vec3 tilt_;          // the device's acceleration at the last look
  StageSnapshot::List base_;
  std::string written_;  // the record as last written (or restored)

  static inline StageProgress* live_ = nullptr;
  static inline int resume_request_ = 0;
};
