#pragma once
// An ad service under the test's control: it records what the game asks of it (with the frame of each
// load request) and lets the test fire any callback from a thread of its own, as the SDK would.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Time.h"
#include "platform/providers/AdMediation.h"

namespace ads_testing {

class FakeAdMediation : public mw::AdMediation {
 public:
  enum Format { kRewarded, kInterstitial };

  // Runs `fn` on a new thread and waits for it: the callbacks it fires come from outside the frame loop.
  static void FromServiceThread(const std::function<void()>& fn) {
    std::thread t(fn);
    t.join();
  }

  // Frames (Time::frameCount) at which loads of a format were requested.
  std::vector<long> Loads(Format f) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loads_[f];
  }
  size_t LoadCount(Format f) const { return Loads(f).size(); }

  mw::RewardedAdCallbacks rewarded;
  mw::InterstitialAdCallbacks interstitial;
  bool rewarded_ready = false;
  bool interstitial_ready = false;
  int rewarded_shows = 0;
  int interstitial_shows = 0;
  std::vector<std::string> view_calls;  // banner operations in order, "ShowBanner unit"
  std::map<std::string, bool> banner_visible, mrec_visible;

  void SetSdkKey(const std::string&) override {}
  void Initialize(std::function<void()> done) override {
    if (done) done();
  }
  bool IsInitialized() const override { return true; }

  void CreateBanner(const std::string& u, mw::AdViewPosition p) override {
    View("CreateBanner " + u + Where(p));
    banner_visible[u] = false;
  }
  void SetBannerExtraParameter(const std::string& u, const std::string& n, const std::string& v) override {
    View("SetBannerExtraParameter " + u + " " + n + " " + v);
  }
  void ShowBanner(const std::string& u) override {
    View("ShowBanner " + u);
    if (banner_visible.count(u)) banner_visible[u] = true;
  }
  void HideBanner(const std::string& u) override {
    View("HideBanner " + u);
    if (banner_visible.count(u)) banner_visible[u] = false;
  }
  void DestroyBanner(const std::string& u) override { View("DestroyBanner " + u); }
  void CreateMRec(const std::string& u, mw::AdViewPosition p) override {
    View("CreateMRec " + u + Where(p));
    mrec_visible[u] = false;
  }
  void ShowMRec(const std::string& u) override {
    View("ShowMRec " + u);
    if (mrec_visible.count(u)) mrec_visible[u] = true;
  }
  void HideMRec(const std::string& u) override {
    View("HideMRec " + u);
    if (mrec_visible.count(u)) mrec_visible[u] = false;
  }
  void DestroyMRec(const std::string& u) override { View("DestroyMRec " + u); }

  void SetRewardedCallbacks(mw::RewardedAdCallbacks c) override { rewarded = std::move(c); }
  void LoadRewardedAd(const std::string&) override { RecordLoad(kRewarded); }
  bool IsRewardedAdReady(const std::string&) const override { return rewarded_ready; }
  void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {
    ++rewarded_shows;
  }
  void SetInterstitialCallbacks(mw::InterstitialAdCallbacks c) override { interstitial = std::move(c); }
  void LoadInterstitial(const std::string&) override { RecordLoad(kInterstitial); }
  bool IsInterstitialReady(const std::string&) const override { return interstitial_ready; }
  void ShowInterstitial(const std::string&, const std::string&) override { ++interstitial_shows; }

  // Fires a format's load failure / success from the service thread.
  void FailLoad(Format f) {
    FromServiceThread([&] {
      if (f == kRewarded)
        rewarded.load_failed("u", mw::AdMediation::kErrorNoFill);
      else
        interstitial.load_failed("u", mw::AdMediation::kErrorNoFill);
    });
  }
  void SucceedLoad(Format f) {
    FromServiceThread([&] {
      if (f == kRewarded)
        rewarded.loaded("u");
      else
        interstitial.loaded("u");
    });
  }

 private:
  static std::string Where(mw::AdViewPosition p) {
    return p == mw::AdViewPosition::TopCenter ? " top-centre" : " bottom-centre";
  }
  void View(std::string call) { view_calls.push_back(std::move(call)); }
  void RecordLoad(Format f) {
    std::lock_guard<std::mutex> lock(mutex_);
    loads_[f].push_back(mw::Time::frameCount());
  }

  mutable std::mutex mutex_;
  std::vector<long> loads_[2];
};

}  // namespace ads_testing
