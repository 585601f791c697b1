#pragma once
// Carries the stage number a scene declares; the fade manager reads it after a scene load.
#include "platform/core/Singleton.h"

class StageManager : public Singleton<StageManager> {
 public:
  static constexpr const char* kTypeName = "StageManager";
  int stageno = 0;  // set in the scene data

  // Duplicate check: a copy in a later scene destroys its own object.
  void Awake() override;
  // Survives scene changes from its first frame on.
  void Start() override;
  static void Register();
};
