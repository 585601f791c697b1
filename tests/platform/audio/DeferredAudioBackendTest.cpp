// The backend that holds what sounds until the audio device opens, with a silent backend standing in for
// the device: held sounds start on it at open as they were asked for, and a clip still decoding ahead
// holds its sound instead of the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/TestWav.h"

using namespace mw;

namespace {

// A device that says which clips it is still decoding ahead.
class DecodingDevice : public SilentAudioBackend {
 public:
  using SilentAudioBackend::SilentAudioBackend;
  bool DecodingAhead(const std::string& name) const override { return decoding.count(name) > 0; }
  void DecodeAhead(const std::vector<std::string>& clips) override { asked_ahead = clips; }
  std::set<std::string> decoding;
  std::vector<std::string> asked_ahead;
};

class DeferredAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::MakeTempFolder("mw-deferred-audio");
    for (const char* clip : {"click", "rain", "tune"}) test::WriteTestWav(folder_ + "/" + clip + ".wav", 0.5);
    Log::Clear();
    deferred_ = std::make_unique<DeferredAudioBackend>(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The device's plays as (clip, channel, loop, volume).
  std::vector<std::tuple<std::string, int, bool, float>> Plays() const {
    std::vector<std::tuple<std::string, int, bool, float>> out;
    for (const auto& e : device_->events())
      if (e.action == "play") out.emplace_back(e.clip, e.channel, e.loop, e.volume);
    return out;
  }
  void Open() {
    auto device = std::make_unique<DecodingDevice>([this] { return now_; }, folder_);
    device_ = device.get();
    device_->decoding = decoding_;
    deferred_->Open(std::move(device));
  }

  std::string folder_;
  double now_ = 0;
  std::set<std::string> decoding_;
  std::unique_ptr<DeferredAudioBackend> deferred_;
  DecodingDevice* device_ = nullptr;
};

TEST_F(DeferredAudioBackendTest, HeldSoundsStartOnTheDeviceAsTheyWereAskedFor) {
  const int music = deferred_->AcquireChannel();
  deferred_->SetVolume(music, 0.0f);  // a muted music channel
  ASSERT_TRUE(deferred_->LoadClip("tune") && deferred_->LoadClip("click") && deferred_->LoadClip("rain"));
  EXPECT_FALSE(deferred_->LoadClip("missing"));
  EXPECT_TRUE(Log::Contains(folder_ + "/missing.wav"));
  ASSERT_EQ(deferred_->Play(music, "tune", true, 0.0f), music);
  const int effect = deferred_->Play(AudioBackend::kAnyChannel, "click", false, 0.8f);
  const int rain = deferred_->Play(AudioBackend::kAnyChannel, "rain", true, 1.0f);
  deferred_->Pause(rain);
  const int stopped = deferred_->Play(AudioBackend::kAnyChannel, "click", false, 1.0f);
  deferred_->Stop(stopped);
  ASSERT_TRUE(effect >= 0 && rain >= 0 && stopped >= 0);
  EXPECT_NE(effect, rain);
  // held, the sounds answer as they will once they sound
  EXPECT_TRUE(deferred_->IsPlaying(music) && deferred_->IsPlaying(effect));
  EXPECT_TRUE(deferred_->IsPaused(rain));
  EXPECT_FALSE(deferred_->IsPlaying(stopped) || deferred_->IsPaused(stopped));
  const int held_early = deferred_->Play(AudioBackend::kAnyChannel, "click", false, 1.0f, true);
  ASSERT_GE(held_early, 0);
  EXPECT_TRUE(deferred_->IsPaused(held_early));

  Open();
  using Play = std::tuple<std::string, int, bool, float>;
  std::vector<Play> started = Plays();
  std::sort(started.begin(), started.end());
  EXPECT_EQ(started, (std::vector<Play>{{"click", effect, false, 0.8f}, {"tune", music, true, 0.0f}}));
  EXPECT_FLOAT_EQ(device_->Volume(music), 0.0f);
  EXPECT_TRUE(device_->IsPlaying(effect));
  // the paused one starts from its beginning when it is resumed; from now on calls go straight through
  deferred_->Resume(rain);
  EXPECT_EQ(Plays().back(), (Play{"rain", rain, true, 1.0f}));
  deferred_->Stop(effect);
  EXPECT_FALSE(device_->IsPlaying(effect));
  deferred_->SetVolume(rain, 0.5f);
  EXPECT_FLOAT_EQ(device_->Volume(rain), 0.5f);
  const int later = deferred_->Play(AudioBackend::kAnyChannel, "click", false, 1.0f);
  EXPECT_EQ(Plays().back(), (Play{"click", later, false, 1.0f}));
  // a pause of everything before the device opened holds on the device as it would have
  deferred_->PauseAll();
  EXPECT_TRUE(device_->IsPaused(rain));
  deferred_->ResumeAll();
  EXPECT_TRUE(device_->IsPlaying(rain));
  // a sound started held reaches the device with its resume, not before, asked before the open or after
  const int held_late = deferred_->Play(AudioBackend::kAnyChannel, "click", false, 1.0f, true);
  EXPECT_TRUE(deferred_->IsPaused(held_late));
  EXPECT_EQ(Plays().back(), (Play{"click", later, false, 1.0f}));
  for (const int held : {held_early, held_late}) {
    deferred_->Resume(held);
    EXPECT_EQ(Plays().back(), (Play{"click", held, false, 1.0f}));
    EXPECT_TRUE(device_->IsPlaying(held));
  }
}

TEST_F(DeferredAudioBackendTest, AClipStillDecodingAheadHoldsItsSoundNotTheFrame) {
  deferred_->DecodeAhead({"rain"});
  ASSERT_TRUE(deferred_->LoadClip("rain"));
  const int rain = deferred_->Play(AudioBackend::kAnyChannel, "rain", true, 1.0f);
  deferred_->PauseAll();  // held by a pause of everything, then let go before the device opens
  deferred_->ResumeAll();
  decoding_ = {"rain"};
  Open();
  EXPECT_EQ(device_->asked_ahead, std::vector<std::string>{"rain"});
  EXPECT_FALSE(device_->HasClip("rain"));  // not read now: that would wait for the decode
  EXPECT_TRUE(deferred_->IsPlaying(rain));
  deferred_->Update();
  EXPECT_TRUE(Plays().empty());
  device_->decoding.clear();
  deferred_->Update();
  using Play = std::tuple<std::string, int, bool, float>;
  EXPECT_EQ(Plays(), (std::vector<Play>{{"rain", rain, true, 1.0f}}));
  EXPECT_TRUE(device_->IsPlaying(rain));
}

}  // namespace
