#pragma once
// The ad unit ids and the restriction switch, as the application frame configures them at start-up (it
// owns the configuration; this folder may not read it directly). Read on the main thread when the ad
// holders start.
#include <functional>
#include <string>

struct AdConfig {
  static inline std::string rewardAdUnitId;        // rewarded video (the Android rewarded unit)
  static inline std::string interstitialAdUnitId;  // interstitial video
  static inline std::string bannerAdUnitId;        // bottom banner
  static inline std::string mrecAdUnitId;          // top rectangle banner
  // Answers whether the restriction switch is on now (it can change after the boot reply); empty: off.
  static inline std::function<bool()> applyCheck;

  // The restriction switch at this moment.
  static bool ApplyCheck() { return applyCheck && applyCheck(); }
  // Fills everything at once (the application frame, after reading its configuration).
  static void Set(std::string reward, std::string interstitial, std::string banner, std::string mrec,
                  std::function<bool()> apply_check) {
    rewardAdUnitId = std::move(reward);
    interstitialAdUnitId = std::move(interstitial);
    bannerAdUnitId = std::move(banner);
    mrecAdUnitId = std::move(mrec);
    applyCheck = std::move(apply_check);
  }
};
