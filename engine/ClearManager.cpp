#include "engine/ClearManager.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/StageProgress.h"
#include "net/DataTransmission.h"
#include "net/PostData.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"

void ClearManager::StageSave() {
  const int32_t stage = GameEngine::stage_num;
  auto& prefs = mw::PrefsStore::Instance();
  prefs.SetString("ClearStage" + std::to_string(stage), "Clear");
  prefs.SetInt("LastStage", stage);
  // Cleared, the stage is no longer in progress: nothing is offered to continue afterwards.
  StageProgress::Drop("the stage is cleared");
  on_save.Invoke();
}

mw::Routine ClearManager::ServerSend() {
  std::vector<RynTransmission::PostData> form;
  form.emplace_back("clearstage", static_cast<int32_t>(GameEngine::stage_num));
  // Nothing depends on the answer: a failed upload ends the wait like a successful one.
  co_await RynTransmission::DataTransmission::LogToServer(std::move(form));
  co_await mw::WaitFrame{};
}

void ClearManager::Register() {
  mw::TypeRegistry::Register<ClearManager>("ClearManager").Field("on_save", &ClearManager::on_save);
}
