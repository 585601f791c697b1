#pragma once
// The two view formats of the ad-mediation service: a banner at the bottom centre and a rectangle banner
// (MREC) at the top centre. The stage controller and the stage scripts show and hide them as panels open
// and close; while the restriction switch (AdConfig::ApplyCheck) is on, show requests are ignored and
// hide requests still work. Reached through Instance, which creates the holder; it sets both views up
// when it starts.
#include <memory>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/providers/AdMediation.h"

class AdBanner : public Singleton<AdBanner> {
 public:
  static constexpr const char* kTypeName = "AdBanner";
  // Where the views sit: the banner along the bottom edge, the rectangle banner along the top.
  static constexpr mw::AdViewPosition kBannerPosition = mw::AdViewPosition::BottomCenter;
  static constexpr mw::AdViewPosition kMRecPosition = mw::AdViewPosition::TopCenter;

  std::string bannerAdUnitId;       // bottom banner unit, from AdConfig when the holder starts
  std::string mrec_bannerAdUnitId;  // rectangle banner unit, from AdConfig when the holder starts

  // Creation: only logs; the views are made when it starts.
  void Awake() override;
  // Takes both ad unit ids, creates the banner (adaptive, then hidden) and the rectangle banner.
  void Start() override;

  // Shows the banner unless the restriction switch is on.
  void BannerShow();
  // Hides the banner.
  void BannerHide();
  // Shows the rectangle banner unless the restriction switch is on.
  void RectBannerShow();
  // Hides the rectangle banner.
  void RectBannerHide();
  // Kept for scene bindings; they do nothing.
  void BannerDisp() {}
  void DestroyBanner() {}
  void DestroyRectBanner() {}

  static void Register();

 private:
  mw::AdMediation& Service();
  // Traces "ad KIND SHOW|HIDE" when what the service was last asked for changes.
  static void TraceChange(bool& shown, bool now, const char* kind);

  std::shared_ptr<mw::AdMediation> service_;
  bool bannerShown_ = false;
  bool mrecShown_ = false;
};
