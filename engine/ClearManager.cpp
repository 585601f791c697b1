#include "engine/ClearManager.h"

#include "platform/TypeRegistry.h"

void ClearManager::StageSave() {}
mw::Routine ClearManager::ServerSend() {
  co_return;
}

void ClearManager::Register() {
  mw::TypeRegistry::Register<ClearManager>("ClearManager");
}
