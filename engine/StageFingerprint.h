#pragma once
// What a stage is made of, as one short text: the build of the stage scripts (a digest of their sources,
// made at build time) and the bytes of the stage's scene file with every prefab and data file it names
// (story texts, item tables, their Japanese beside them). A record of a stage in progress is kept only
// for the same fingerprint: a stage changed in any of these comes back afresh, never half-right.
#include <string>

class StageFingerprint {
 public:
  // The fingerprint of stage `stage_num` under the current data folder, worked out once a run.
  static std::string Of(int stage_num);
  // The digest of the stage scripts' sources this build was made from.
  static const char* ScriptDigest();
  // A 64-bit digest (FNV-1a) of `bytes` as 16 hex digits: enough to tell two versions apart; nothing
  // here guards against forgery.
  static std::string HexDigest(const std::string& bytes);
  // Forgets what was worked out (tests that change the data folder between runs).
  static void Forget();
};
