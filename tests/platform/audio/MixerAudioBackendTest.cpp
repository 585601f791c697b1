// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed), and the fallback to silence.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/DeferredAudioBackend.h"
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
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove_all(folder_);
  }
  // The mixer on SDL's disk driver, which writes what the device receives to `recording`; null when
  // there is no disk driver.
  static std::unique_ptr<MixerAudioBackend> OpenRecording(const std::string& folder,
                                                          const std::string& recording) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(folder);
    unsetenv("SDL_DISKAUDIOFILE");
    return mixer;
  }
  // Runs `step` again and again for 400 ms (some 17 device buffers), then `close`, which closes the
  // device and so completes the recording: not one byte of what the device received may be heard.
  static void ExpectNothingHeard(const std::string& recording, const std::function<void()>& step,
                                 const std::function<void()>& close, const std::string& what) {
    const Uint32 until = SDL_GetTicks() + 400;
    int runs = 0;
    for (; !SDL_TICKS_PASSED(SDL_GetTicks(), until) && !HasFatalFailure(); ++runs) step();
    close();
    std::ifstream in(recording, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 4096u) << "the disk driver recorded nothing";
    const auto heard = std::count_if(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
    EXPECT_EQ(heard, 0) << "of " << bytes.size() << " bytes recorded over " << runs << " " << what;
  }
  std::string folder_;
};

// Pause, resume and the pause of everything on a sounding channel; `while_paused` checks more while the
// channel is held on its own.
void ExpectPauseAndResume(AudioBackend& mixer, int ch, const std::function<void()>& while_paused = {}) {
  mixer.Pause(ch);
  EXPECT_FALSE(mixer.IsPlaying(ch));
  EXPECT_TRUE(mixer.IsPaused(ch));
  if (while_paused) while_paused();
  mixer.PauseAll();
  mixer.ResumeAll();
  EXPECT_TRUE(mixer.IsPaused(ch));  // paused on its own before, so it stays paused
  mixer.Resume(ch);
  EXPECT_TRUE(mixer.IsPlaying(ch));
  mixer.PauseAll();
  EXPECT_TRUE(mixer.IsPaused(ch));
  mixer.ResumeAll();
  EXPECT_TRUE(mixer.IsPlaying(ch));
}

TEST_F(MixerAudioBackendTest, PlaysPausesAndStopsChunksOnChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(folder_);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_EQ(MixerAudioBackend::Open(folder_), nullptr);  // one device per process

  ASSERT_TRUE(mixer->LoadClip("chime"));
  EXPECT_NEAR(mixer->ClipLength("chime"), 0.5, 0.01);
  EXPECT_FALSE(mixer->LoadClip("missing"));
  EXPECT_TRUE(Log::Contains(folder_ + "/missing.wav"));

  const int ch = mixer->Play(AudioBackend::kAnyChannel, "chime", true, 1.0f);
  ASSERT_GE(ch, 0);
  EXPECT_TRUE(mixer->IsPlaying(ch));
  mixer->SetVolume(ch, 0.25f);
  EXPECT_FLOAT_EQ(mixer->Volume(ch), 0.25f);
  ExpectPauseAndResume(*mixer, ch);
  mixer->Stop(ch);
  EXPECT_FALSE(mixer->IsPlaying(ch));
  EXPECT_FALSE(mixer->IsPaused(ch));
}

// The stream answers for the channel that started it: length, volume, pause and stop go through the
// channel interface, effects keep their chunks beside it, and a second music clip falls back to a chunk.
TEST_F(MixerAudioBackendTest, StreamsMusicBehindTheChannelInterface) {
  test::WriteTestOgg(folder_ + "/theme.ogg", 1.0);
  test::WriteTestOgg(folder_ + "/other.ogg", 0.5);
  test::WriteTestOgg(folder_ + "/short.ogg", 0.2);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(folder_);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";

  ASSERT_TRUE(mixer->LoadClip("theme"));
  EXPECT_NEAR(mixer->ClipLength("theme"), 1.0, 1e-3);
  const int music = mixer->AcquireChannel();
  ASSERT_EQ(mixer->Play(music, "theme", true, 1.0f), music);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_FALSE(Mix_Playing(music));  // streamed, not a chunk on the channel
  EXPECT_TRUE(mixer->IsPlaying(music));
  mixer->SetVolume(music, 0.5f);
  EXPECT_FLOAT_EQ(mixer->Volume(music), 0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

  ASSERT_TRUE(mixer->LoadClip("chime"));
  const int effect = mixer->Play(AudioBackend::kAnyChannel, "chime", false, 1.0f);
  ASSERT_GE(effect, 0);
  EXPECT_TRUE(mixer->IsPlaying(effect));
  EXPECT_TRUE(mixer->IsPlaying(music));

  ExpectPauseAndResume(*mixer, music, [&] {
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(mixer->IsPlaying(effect));  // the effect beside the stream keeps sounding
  });

  const int beside = mixer->AcquireChannel();
  ASSERT_TRUE(mixer->LoadClip("other"));
  ASSERT_EQ(mixer->Play(beside, "other", true, 1.0f), beside);
  EXPECT_TRUE(Mix_Playing(beside));  // the stream is taken: decoded whole instead
  EXPECT_TRUE(mixer->IsPlaying(beside));
  EXPECT_TRUE(mixer->IsPlaying(music));
  mixer->Stop(beside);
  EXPECT_FALSE(mixer->IsPlaying(beside));
  EXPECT_TRUE(mixer->IsPlaying(music));

  mixer->Stop(music);
  EXPECT_FALSE(mixer->IsPlaying(music));
  EXPECT_FALSE(mixer->IsPaused(music));
  EXPECT_FALSE(Mix_PlayingMusic());

  // Once the stream is free the next music clip takes it, on any channel; an effect on the stream's
  // channel ends the stream.
  ASSERT_EQ(mixer->Play(beside, "other", true, 1.0f), beside);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_FALSE(Mix_Playing(beside));
  ASSERT_EQ(mixer->Play(beside, "chime", true, 1.0f), beside);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(mixer->IsPlaying(beside));
  mixer->Stop(beside);

  // A clip that does not loop plays once and ends.
  ASSERT_TRUE(mixer->LoadClip("short"));
  ASSERT_EQ(mixer->Play(music, "short", false, 1.0f), music);
  EXPECT_TRUE(mixer->IsPlaying(music));
  for (int waited = 0; waited < 3000 && mixer->IsPlaying(music); waited += 10) SDL_Delay(10);
  EXPECT_FALSE(mixer->IsPlaying(music));
  EXPECT_FALSE(mixer->IsPaused(music));
}

// The item player's music on the stream: the item volume, a fade-out and the replacement of one track
// by the next reach the stream as they reached the music chunk.
TEST_F(MixerAudioBackendTest, TheItemPlayersMusicFadesAndChangesOnTheStream) {
  test::WriteTestOgg(folder_ + "/first.ogg", 1.0);
  test::WriteTestOgg(folder_ + "/second.ogg", 1.0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::shared_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(folder_);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  double now = 0;
  AudioItemPlayer player(mixer, [&] { return now; });
  player.AddItem({"first", "first", "BGM", 0.5f, true});
  player.AddItem({"second", "second", "BGM", 0.5f, true});

  player.PlayMusic("first");
  EXPECT_TRUE(player.IsPlaying("first"));
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  player.StopMusic(2);
  now = 1;
  player.Update();
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  player.PlayMusic("second");  // replaces the fading track at once
  EXPECT_FALSE(player.IsPlaying("first"));
  EXPECT_TRUE(player.IsPlaying("second"));
  EXPECT_EQ(player.CurrentMusic(), "second");
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  player.PauseAll();
  EXPECT_TRUE(Mix_PausedMusic());
  player.ResumeAll();
  EXPECT_FALSE(Mix_PausedMusic());
  player.StopMusic(0);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(player.CurrentMusic(), "");
}

// A clip decoded ahead reads as decoding until the worker has it, then loads without decoding again;
// clips never queued, or loaded already, are not waited for.
TEST_F(MixerAudioBackendTest, AClipDecodedAheadIsReportedUntilItIsReady) {
  test::WriteTestWav(folder_ + "/rain.wav", 2.0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(folder_);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  mixer->DecodeAhead({"rain"});
  EXPECT_FALSE(mixer->DecodingAhead("chime"));
  for (int waited = 0; waited < 5000 && mixer->DecodingAhead("rain"); waited += 5) SDL_Delay(5);
  EXPECT_FALSE(mixer->DecodingAhead("rain"));
  ASSERT_TRUE(mixer->LoadClip("rain"));
  EXPECT_TRUE(Log::Contains("audio: clip rain decoded ahead, taken"));
  EXPECT_FALSE(mixer->DecodingAhead("rain"));
}

// A clip started at volume 0 never reaches the device, not even for the one buffer the device may mix
// between the start and the next call: measured on SDL's disk driver, which writes what the device
// receives to a file, while the music stream (left at full volume by an earlier track) and an effect
// channel (left at full volume by an earlier effect) are started silent again and again.
TEST_F(MixerAudioBackendTest, ASilentStartSendsNotOneSampleToTheDevice) {
  test::WriteTestOgg(folder_ + "/theme.ogg", 1.0);
  const std::string recording = folder_ + "/device.raw";
  std::unique_ptr<MixerAudioBackend> mixer = OpenRecording(folder_, recording);
  if (!mixer) GTEST_SKIP() << "SDL has no disk audio driver here";
  ASSERT_TRUE(mixer->LoadClip("theme"));
  ASSERT_TRUE(mixer->LoadClip("chime"));
  const int music = mixer->AcquireChannel();
  const int effect = mixer->AcquireChannel();
  ExpectNothingHeard(
      recording,
      [&] {
        Mix_VolumeMusic(MIX_MAX_VOLUME);  // as an earlier track left it (nothing streams now)
        ASSERT_EQ(mixer->Play(music, "theme", true, 0.0f), music);
        mixer->Stop(music);
        mixer->SetVolume(effect, 1.0f);  // as an earlier effect left it (the channel is free)
        ASSERT_EQ(mixer->Play(effect, "chime", false, 0.0f), effect);
        mixer->Stop(effect);
      },
      [&] { mixer.reset(); }, "silent starts");
}

// A sound started while everything is held (an ad or a video plays, the app is in the background)
// starts held: not one buffer of it reaches the device before the resume. Measured on the disk driver
// while effects, looping ambience, music on the stream and an audio source's clip, all at full volume,
// are started held and stopped again and again, straight on the mixer and through the backend that
// holds the window's sounds until its device opens.
TEST_F(MixerAudioBackendTest, ASoundStartedWhileEverythingIsHeldSendsNothingToTheDevice) {
  test::WriteTestOgg(folder_ + "/theme.ogg", 1.0);
  test::WriteTestWav(folder_ + "/rain.wav", 1.0);
  for (const bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "through the deferred backend" : "on the mixer");
    const std::string recording = folder_ + "/device.raw";
    std::unique_ptr<MixerAudioBackend> mixer = OpenRecording(folder_, recording);
    if (!mixer) GTEST_SKIP() << "SDL has no disk audio driver here";
    std::shared_ptr<AudioBackend> backend;
    if (deferred) {
      auto holder = std::make_shared<DeferredAudioBackend>(folder_);
      holder->Open(std::move(mixer));
      backend = holder;
    } else {
      backend = std::move(mixer);
    }
    auto player = std::make_unique<AudioItemPlayer>(backend, [] { return 0.0; });
    player->AddItem({"chime", "chime", "SE", 1.0f, false});
    player->AddItem({"rain", "rain", "BGS", 1.0f, true});
    player->AddItem({"theme", "theme", "BGM", 1.0f, true});
    auto voice = std::make_unique<AudioSource>();
    voice->SetBackend(backend);
    voice->SetClip("chime");
    player->PauseAll();
    ExpectNothingHeard(
        recording,
        [&] {
          player->Play("chime");
          player->Play("rain");
          player->PlayMusic("theme");
          voice->PlayPaused();
          ASSERT_FALSE(player->IsPlaying("chime") || player->IsPlaying("rain") ||
                       player->IsPlaying("theme") || voice->isPlaying());
          player->Stop("chime");
          player->Stop("rain");
          player->StopMusic();
          voice->Stop();
        },
        [&] {
          player.reset();
          voice.reset();
          backend.reset();
        },
        "held starts");
  }
}

// A sound started held waits at its beginning, on its channel, until Resume starts it: an effect's
// chunk and the music stream alike; a stop lets it go.
TEST_F(MixerAudioBackendTest, ASoundStartedPausedSoundsOnlyFromItsResume) {
  test::WriteTestOgg(folder_ + "/theme.ogg", 1.0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(folder_);
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  for (const char* clip : {"chime", "theme"}) {
    SCOPED_TRACE(clip);
    ASSERT_TRUE(mixer->LoadClip(clip));
    const int ch = mixer->AcquireChannel();
    ASSERT_EQ(mixer->Play(ch, clip, true, 1.0f, true), ch);
    EXPECT_FALSE(Mix_Playing(ch) || Mix_PlayingMusic());  // the mixer does not have it yet
    EXPECT_TRUE(mixer->IsPaused(ch));
    EXPECT_FALSE(mixer->IsPlaying(ch));
    mixer->PauseAll();
    mixer->ResumeAll();  // held on its own, not by the pause of everything
    EXPECT_TRUE(mixer->IsPaused(ch));
    mixer->Resume(ch);
    EXPECT_TRUE(mixer->IsPlaying(ch));
    EXPECT_TRUE(Mix_Playing(ch) || Mix_PlayingMusic());
    ASSERT_EQ(mixer->Play(ch, clip, true, 1.0f, true), ch);  // held again: what sounded ends
    EXPECT_FALSE(Mix_Playing(ch) || Mix_PlayingMusic());
    mixer->Stop(ch);
    EXPECT_FALSE(mixer->IsPaused(ch) || mixer->IsPlaying(ch));
    mixer->Resume(ch);
    EXPECT_FALSE(mixer->IsPlaying(ch));
    mixer->ReleaseChannel(ch);
  }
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
