/*
 * Fills the type registry in one pass, the game's own types first and then the registrations
 * queued by AddExtraTypes. The queue has to be complete before that pass, because later calls to
 * RegisterGameTypes return at once.
 */
#include "app/AppTypes.h"

#include <vector>

#include "ads/AdTypes.h"
#include "ads/AppTracking.h"
#include "ads/MyLarkPost.h"
#include "ads/MyVintra.h"
#include "app/AdManager.h"
#include "app/AppInit.h"
#include "app/FadeManagerQox.h"
#include "app/JishaAds.h"
#include "app/JishaAdsView.h"
#include "app/MainController.h"
#include "app/MyWebview.h"
#include "app/Review.h"
#include "app/SelectManager.h"
#include "app/Social.h"
#include "app/StageManager.h"
#include "app/TitleManager.h"
#include "app/qoxSns.h"
#include "audio/SoundManager.h"
#include "platform/widgets/myFade.h"
#include "platform/widgets/myFadeSprite.h"
#include "gimmicks/GimmickTypes.h"
#include "net/NetTypes.h"
#include "platform/providers/SimulatedWebView.h"
#include "platform/widgets/PlatformTypes.h"
#include "stages/StageTypes.h"

namespace {
std::vector<void (*)()>& ExtraTypes() {
  // Built on first use, so a static initialiser in another source file can add to it whatever
  // order the initialisers run in.
  static std::vector<void (*)()> extra;
  return extra;
}
}  // namespace

void AddExtraTypes(void (*register_types)()) {
  ExtraTypes().push_back(register_types);
}

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call from one of the registrations returns instead of
  // running the list again.
  done = true;
  mw::RegisterPlatformTypes();
  RegisterAdTypes();
  RegisterNetTypes();
  MainController::Register();
  StageManager::Register();
  SoundManager::Register();
  RegisterGimmickTypes();
  RegisterStageTypes();
  mw::SimulatedWebView::Register();
  AppTracking::Register();
  MyVintra::Register();
  MyLarkPost::Register();
  myFade::Register();
  myFadeSprite::Register();
  AppInit::Register();
  JishaAdsView::Register();
  JishaAds::Register();
  AdManager::Register();
  TitleManager::Register();
  SelectManager::Register();
  FadeManagerQox::Register();
  Review::Register();
  qoxSns::Register();
  Social::Register();
  MyWebview::Register();
  // A registration run here must not call AddExtraTypes: push_back may move the vector's storage
  // while this loop walks it.
  for (auto* register_types : ExtraTypes()) register_types();
}
