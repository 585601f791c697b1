/*
 * Drives the bottom banner and the rectangle banner through one cached ad service. Start has to
 * run first, because it fills the unit ids that the show and hide calls pass on. Each show or hide
 * goes to the service every time, while the two shown flags only keep the trace free of repeats.
 */
#include "ads/AdBanner.h"

#include "ads/AdConfig.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/play/Trace.h"

mw::AdMediation& AdBanner::Service() {
  // Looked up on first use and then kept, so both views stay with one service object.
  if (!service_) service_ = mw::AdMediation::Current();
  return *service_;
}

void AdBanner::TraceChange(bool& shown, bool now, const char* kind) {
  // Two BannerShow calls in a row trace "ad banner SHOW" once, since the second finds the flag
  // already true.
  if (shown == now) return;
  shown = now;
  mw::Trace::Emit(std::string("ad ") + kind + (now ? " SHOW" : " HIDE"));
}

void AdBanner::Awake() {
  mw::Log::Info("バナー初期化");
}

void AdBanner::Start() {
  bannerAdUnitId = AdConfig::bannerAdUnitId;
  mrec_bannerAdUnitId = AdConfig::mrecAdUnitId;

  Service().CreateBanner(bannerAdUnitId, kBannerPosition);
  Service().SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
  // The banner must not appear until BannerShow asks for it, which matches bannerShown_ starting
  // as false.
  Service().HideBanner(bannerAdUnitId);
  bannerShown_ = false;

  mw::Log::Info("mrec init");
  Service().CreateMRec(mrec_bannerAdUnitId, kMRecPosition);
}

void AdBanner::BannerShow() {
  mw::Log::Info("バナー表示");
  if (AdConfig::ApplyCheck()) return;
  Service().ShowBanner(bannerAdUnitId);
  // Before the holder has started there is no banner yet, and the service ignores the request.
  if (!bannerAdUnitId.empty()) TraceChange(bannerShown_, true, "banner");
}

void AdBanner::BannerHide() {
  mw::Log::Info("バナー非表示");
  Service().HideBanner(bannerAdUnitId);
  TraceChange(bannerShown_, false, "banner");
}

void AdBanner::RectBannerShow() {
  mw::Log::Info("レクタングルバナー表示");
  if (AdConfig::ApplyCheck()) return;
  Service().ShowMRec(mrec_bannerAdUnitId);
  if (!mrec_bannerAdUnitId.empty()) TraceChange(mrecShown_, true, "mrec");
}

void AdBanner::RectBannerHide() {
  mw::Log::Info("レクタングルバナー非表示");
  Service().HideMRec(mrec_bannerAdUnitId);
  TraceChange(mrecShown_, false, "mrec");
}

void AdBanner::Register() {
  // No scene fields: both ad unit ids come from AdConfig when the holder starts.
  mw::TypeRegistry::Register<AdBanner>("AdBanner")
      .Method("BannerShow", &AdBanner::BannerShow)
      .Method("BannerHide", &AdBanner::BannerHide)
      .Method("RectBannerShow", &AdBanner::RectBannerShow)
      .Method("RectBannerHide", &AdBanner::RectBannerHide)
      .Method("BannerDisp", &AdBanner::BannerDisp)
      .Method("DestroyBanner", &AdBanner::DestroyBanner)
      .Method("DestroyRectBanner", &AdBanner::DestroyRectBanner);
}
