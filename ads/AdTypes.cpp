/*
 * Registers the folder's component types once and connects the play script to the ad service.
 */
#include "ads/AdTypes.h"

#include <memory>

#include "ads/AdBanner.h"
#include "ads/VideoAds.h"
#include "platform/play/PlayScriptRunner.h"
#include "platform/providers/SimulatedAdMediation.h"

void RegisterAdTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  AdBanner::Register();
  VideoAds::Register();
}

void InstallAdScriptHook() {
  mw::PlayScriptRunner::SetAdsHook([](const std::string& mode) -> std::optional<std::string> {
    // Looked up on every command, so steering follows the current service; the cast gives null for
    // any other kind.
    auto simulated = std::dynamic_pointer_cast<mw::SimulatedAdMediation>(mw::AdMediation::Current());
    if (!simulated) return std::string("the ad service in use is not the simulated one");
    return simulated->ApplyMode(mode);
  });
}
