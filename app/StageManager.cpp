/*
 * Awake only settles duplicates; surviving scene changes is left to Start, which grants it to
 * parentless objects.
 */
#include "app/StageManager.h"

void StageManager::Awake() { KeepOnlyFirst(false); }

void StageManager::Start() {
  if (gameObject()->parent() == nullptr) mw::GameObject::DontDestroyOnLoad(gameObject());
}

void StageManager::Register() { mw::TypeRegistry::Register<StageManager>("StageManager").Field("stageno", &StageManager::stageno); }
