/*
 * Runs the boot sequence as a routine: tests for a network, writes two preference entries, waits
 * for the settings refresh and then adds the next scene. Without a network it only shows the
 * notice, so neither the refresh nor the scene load takes place.
 */
#include "net/ServerCheck.h"

#include "net/LoadXmlUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/Reachability.h"

void ServerCheck::Start() {
  StartRoutine("BootCheck", BootCheck());
}

mw::Routine ServerCheck::BootCheck() {
  if (mw::Reachability::IsReachable()) {
    mw::PrefsStore& prefs = mw::PrefsStore::Instance();
    prefs.SetString("servercheck", "on");
    prefs.SetString("title_events", "servercheck");
    co_await StartRoutine("ICheck", ICheck());
    // The refresh routine has ended by here, so the next scene is loaded after it and not
    // alongside it.
    if (!movescene.empty()) {
      auto load = mw::SceneManager::LoadScene(movescene, mw::LoadMode::Additive);
      co_await load;
      // Without the scene the boot leads to there is no game to play: say so and end the run.
      if (load->failed())
        mw::Engine::RequestExit(2, "the boot scene's next scene \"" + movescene + "\" did not load");
    }
  } else {
    co_await mw::WaitFrame{};
    if (popup) popup->SetActive(true);
  }
}

mw::Routine ServerCheck::ICheck() {
  co_await LoadXmlUtility::ILoad(true);
  co_await mw::WaitFrame{};
}

void ServerCheck::Register() {
  mw::TypeRegistry::Register<ServerCheck>(kTypeName)
      .Field("movescene", &ServerCheck::movescene)
      .Field("popup", &ServerCheck::popup);
}
