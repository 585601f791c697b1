// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed), and the fallback to silence.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/TestWav.h"

using namespace mw;

namespace {

class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::MakeTempFolder("mw-mixer-audio");
    test::WriteTestWav(folder_ + "/chime.wav", 0.5);
    Log::Clear();
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

TEST_F(MixerAudioBackendTest, PlaysPausesAndStopsChunksOnChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(folder_);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_EQ(MixerAudioBackend::Open(folder_), nullptr);  // one device per process

  ASSERT_TRUE(mixer->LoadClip("chime"));
  EXPECT_NEAR(mixer->ClipLength("chime"), 0.5, 0.01);
  EXPECT_FALSE(mixer->LoadClip("missing"));
  EXPECT_TRUE(Log::Contains(folder_ + "/missing.wav"));

  const int ch = mixer->Play(AudioBackend::kAnyChannel, "chime", true);
  ASSERT_GE(ch, 0);
  EXPECT_TRUE(mixer->IsPlaying(ch));
  mixer->SetVolume(ch, 0.25f);
  EXPECT_FLOAT_EQ(mixer->Volume(ch), 0.25f);
  mixer->Pause(ch);
  EXPECT_FALSE(mixer->IsPlaying(ch));
  EXPECT_TRUE(mixer->IsPaused(ch));
  mixer->PauseAll();
  mixer->ResumeAll();
  EXPECT_TRUE(mixer->IsPaused(ch));  // paused on its own before, so it stays paused
  mixer->Resume(ch);
  EXPECT_TRUE(mixer->IsPlaying(ch));
  mixer->PauseAll();
  EXPECT_TRUE(mixer->IsPaused(ch));
  mixer->ResumeAll();
  EXPECT_TRUE(mixer->IsPlaying(ch));
  mixer->Stop(ch);
  EXPECT_FALSE(mixer->IsPlaying(ch));
  EXPECT_FALSE(mixer->IsPaused(ch));
}

TEST_F(MixerAudioBackendTest, WithoutADeviceTheGamePlaysSilently) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  double now = 0;
  std::unique_ptr<AudioBackend> backend = MixerAudioBackend::OpenOrSilent(folder_, [&] { return now; });
  ASSERT_NE(backend, nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
  EXPECT_TRUE(Log::Contains("audio: no audio output, playing silently"));
  EXPECT_TRUE(backend->LoadClip("chime"));  // the silent one still reads the clip folder
}

}  // namespace
