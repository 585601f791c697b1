// The silent backend: what headless runs and tests hear, on the engine's clock.
#include <gtest/gtest.h>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/TestWav.h"

using namespace mw;

namespace {

// Checks the silent backend against a clock the tests set by hand. The fixture gives the backend a
// callback that reads now_, so a test starts a sound, assigns a new time and asks what the channel
// reports, without waiting. Clip lengths come from SetUp here, and from files in a temp folder in
// the last test.
class SilentAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_.SetClipLength("click", 0.5);
    backend_.SetClipLength("tune", 3.0);
  }
  double now_ = 0;
  // The callback reads now_ at each call, so now_ is declared first and initialised before the
  // backend.
  SilentAudioBackend backend_{[this] { return now_; }};
};

TEST_F(SilentAudioBackendTest, ClipsSoundForTheirLengthUnlessTheyLoop) {
  const int once = backend_.Play(AudioBackend::kAnyChannel, "click", false, 1.0f);
  const int looped = backend_.Play(AudioBackend::kAnyChannel, "tune", true, 1.0f);
  ASSERT_GE(once, 0);
  ASSERT_NE(once, looped);
  now_ = 0.49;
  EXPECT_TRUE(backend_.IsPlaying(once));
  // The end is exclusive: a 0.5 s clip started at 0 still sounds at 0.49 and is over at exactly
  // 0.5.
  now_ = 0.5;
  EXPECT_FALSE(backend_.IsPlaying(once));
  EXPECT_EQ(backend_.ChannelClip(once), "");
  now_ = 100;
  EXPECT_TRUE(backend_.IsPlaying(looped));
  backend_.Stop(looped);
  EXPECT_FALSE(backend_.IsPlaying(looped));
  // A clip without a known length gets no channel, and the play returns -1.
  EXPECT_EQ(backend_.Play(AudioBackend::kAnyChannel, "not_loaded", false, 1.0f), -1);
}

TEST_F(SilentAudioBackendTest, PauseHoldsThePosition) {
  const int ch = backend_.Play(AudioBackend::kAnyChannel, "click", false, 1.0f);
  now_ = 0.2;
  backend_.Pause(ch);
  EXPECT_FALSE(backend_.IsPlaying(ch));
  EXPECT_TRUE(backend_.IsPaused(ch));
  now_ = 10;
  EXPECT_TRUE(backend_.IsPaused(ch));
  backend_.Resume(ch);
  // 0.2 s had sounded before the pause, so 0.3 s remain from the resume at 10 and the end falls at
  // 10.3.
  now_ = 10.29;
  EXPECT_TRUE(backend_.IsPlaying(ch));
  now_ = 10.3;
  EXPECT_FALSE(backend_.IsPlaying(ch));
  EXPECT_FALSE(backend_.IsPaused(ch));

  // Playing again on a paused channel starts the new clip sounding.
  backend_.Play(ch, "tune", false, 1.0f);
  backend_.Pause(ch);
  backend_.Play(ch, "click", false, 1.0f);
  EXPECT_TRUE(backend_.IsPlaying(ch));
}

TEST_F(SilentAudioBackendTest, ResumeAllResumesOnlyWhatPauseAllHeld) {
  const int a = backend_.Play(AudioBackend::kAnyChannel, "tune", true, 1.0f);
  const int b = backend_.Play(AudioBackend::kAnyChannel, "tune", true, 1.0f);
  // Paused on its own first, so the pause of everything must not claim it.
  backend_.Pause(b);
  backend_.PauseAll();
  EXPECT_TRUE(backend_.IsPaused(a));
  backend_.ResumeAll();
  EXPECT_TRUE(backend_.IsPlaying(a));
  EXPECT_TRUE(backend_.IsPaused(b));

  std::vector<std::string> actions;
  for (const auto& e : backend_.events()) actions.push_back(e.action);
  // After pause_all and after resume_all one channel follows, the one that was sounding; the other
  // adds no event.
  EXPECT_EQ(actions, (std::vector<std::string>{"play", "play", "pause", "pause_all", "pause", "resume_all",
                                               "resume"}));
}

TEST_F(SilentAudioBackendTest, SharedPlaysNeverTakeADedicatedChannelAndTheTableGrows) {
  const int mine = backend_.AcquireChannel();
  ASSERT_GE(mine, 0);
  EXPECT_TRUE(backend_.IsDedicated(mine));
  std::vector<int> used;
  // Looping plays never free their channels, so 40 of them beside the dedicated one need at least
  // 41.
  for (int i = 0; i < 40; ++i) used.push_back(backend_.Play(AudioBackend::kAnyChannel, "tune", true, 1.0f));
  for (int ch : used) {
    EXPECT_GE(ch, 0);
    EXPECT_NE(ch, mine);
  }
  EXPECT_GE(backend_.ChannelCount(), 41);

  const unsigned long serial = backend_.PlaySerial(used[0]);
  // Replacing the sound on a channel raises its serial by exactly one, which tells the new play
  // from the old.
  backend_.Play(used[0], "click", false, 1.0f);
  EXPECT_EQ(backend_.PlaySerial(used[0]), serial + 1);

  backend_.ReleaseChannel(mine);
  EXPECT_FALSE(backend_.IsDedicated(mine));
}

TEST(SilentAudioBackendFiles, LengthsComeFromTheClipFiles) {
  const std::string folder = test::MakeTempFolder("mw-silent-audio");
  test::WriteTestWav(folder + "/door.wav", 0.75);
  std::ofstream(folder + "/broken.wav") << "not a wav file";
  test::WriteTestOgg(folder + "/theme.ogg", 1.25);
  test::WriteTestWav(folder + "/theme.wav", 3.0);  // a stale .wav beside the music: the .ogg wins
  std::ofstream(folder + "/noise.ogg") << "not an ogg file";
  double now = 0;
  SilentAudioBackend backend([&] { return now; }, folder);
  Log::Clear();

  ASSERT_TRUE(backend.LoadClip("door"));
  EXPECT_NEAR(backend.ClipLength("door"), 0.75, 1e-3);
  const int ch = backend.Play(AudioBackend::kAnyChannel, "door", false, 1.0f);
  now = 0.74;
  EXPECT_TRUE(backend.IsPlaying(ch));
  now = 0.76;
  EXPECT_FALSE(backend.IsPlaying(ch));

  ASSERT_TRUE(backend.LoadClip("theme"));
  // One sample at 44100 Hz lasts about 2.3e-5 s, so this tolerance catches a length off by a
  // single sample.
  EXPECT_NEAR(backend.ClipLength("theme"), 1.25, 1e-6);  // to the sample, as the decoded .wav was

  for (const char* bad : {"missing.wav", "broken.wav", "noise.ogg"}) {
    // The clip name is the part before the dot, while the log must show the path with its
    // extension.
    const std::string name = std::string(bad).substr(0, std::string(bad).find('.'));
    EXPECT_FALSE(backend.LoadClip(name)) << bad;
    EXPECT_TRUE(Log::Contains(folder + "/" + bad)) << bad;
    EXPECT_FALSE(backend.HasClip(name));
  }
  // Refused for the form of the name, although door itself loaded above.
  EXPECT_FALSE(backend.LoadClip("../door"));
  EXPECT_TRUE(Log::Contains("not a plain file name"));
  std::filesystem::remove_all(folder);
}

}  // namespace
