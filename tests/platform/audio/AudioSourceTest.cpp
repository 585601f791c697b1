// Audio sources: the voices the sound manager drives, each on its own channel.
#include <gtest/gtest.h>

#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"

using namespace mw;

namespace {

// Plays sources on a silent backend whose clock is the fixture's now_, so a test moves playback
// forward by assigning a time and then asks the source whether it still sounds. SetUp registers
// clip lengths by name. Volume is checked twice: on the channel, for what reached the backend, and
// on the source, for what it remembers. One test installs a current backend for the whole process
// instead of giving the source its own, and TearDown clears that again.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_->SetClipLength("se_a", 0.5);
    backend_->SetClipLength("se_b", 1.0);
    source_.SetBackend(backend_);
  }
  void TearDown() override { AudioBackend::SetCurrent(nullptr); }
  // The channel the source plays on (the one holding its clip).
  int Channel() const {
    // The lowest match wins, so this finds source_ only while no other source holds a clip.
    for (int ch = 0; ch < backend_->ChannelCount(); ++ch)
      if (backend_->IsDedicated(ch) && !backend_->ChannelClip(ch).empty()) return ch;
    return -1;
  }

  double now_ = 0;
  std::shared_ptr<SilentAudioBackend> backend_ =
      std::make_shared<SilentAudioBackend>([this] { return now_; });
  // Declared last so that it is destroyed first, while the backend and the clock value still
  // exist.
  AudioSource source_;
};

TEST_F(AudioSourceTest, PlayPauseUnPauseStop) {
  EXPECT_FALSE(source_.isPlaying());
  source_.Play();  // no clip yet: nothing
  EXPECT_FALSE(source_.isPlaying());

  source_.SetClip("se_a");
  source_.Play();
  EXPECT_TRUE(source_.isPlaying());
  now_ = 0.2;
  source_.Pause();
  EXPECT_FALSE(source_.isPlaying());
  // The 4.8 s spent paused must not count: 0.2 s had played, so the 0.5 s clip ends at 5 + 0.3.
  now_ = 5;
  source_.UnPause();
  EXPECT_TRUE(source_.isPlaying());
  now_ = 5.3;  // 0.3 s were left
  EXPECT_FALSE(source_.isPlaying());

  source_.Play();
  source_.Stop();
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_EQ(source_.clip(), "se_a");

  source_.SetLoop(true);
  source_.Play();
  now_ = 50;
  EXPECT_TRUE(source_.isPlaying());
  source_.SetClip("se_b");  // a new clip ends the old sound
  EXPECT_FALSE(source_.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheChannelAtOnce) {
  source_.SetClip("se_b");
  source_.SetVolume(0.6f);
  source_.Play();
  const int ch = Channel();
  ASSERT_GE(ch, 0);
  EXPECT_FLOAT_EQ(backend_->Volume(ch), 0.6f);
  source_.SetMute(true);
  EXPECT_FLOAT_EQ(backend_->Volume(ch), 0.0f);
  EXPECT_FLOAT_EQ(source_.volume(), 0.6f);
  source_.SetVolume(0.3f);
  // A volume set while muted is kept but held back; the channel gets 0.3 once the mute ends.
  EXPECT_FLOAT_EQ(backend_->Volume(ch), 0.0f);
  source_.SetMute(false);
  EXPECT_FLOAT_EQ(backend_->Volume(ch), 0.3f);
  source_.SetVolume(4.0f);
  EXPECT_FLOAT_EQ(source_.volume(), 1.0f);
}

TEST_F(AudioSourceTest, EachSourceKeepsItsChannelApartFromItemSounds) {
  AudioItemPlayer player(backend_, [this] { return now_; });
  player.AddItem({"blip", "se_a", "SE", 1.0f, false});
  AudioSource other;
  other.SetBackend(backend_);
  source_.SetClip("se_b");
  other.SetClip("se_b");
  source_.Play();
  other.Play();
  // The clock stands still, so no blip runs out between these plays, and neither source may lose
  // its channel to them.
  for (int i = 0; i < 30; ++i) player.Play("blip");
  EXPECT_TRUE(source_.isPlaying());
  EXPECT_TRUE(other.isPlaying());

  {
    AudioSource short_lived;
    short_lived.SetBackend(backend_);
    short_lived.SetClip("se_b");
    // A looping clip never ends by itself, so only the end of the scope can free this channel.
    short_lived.SetLoop(true);
    short_lived.Play();
  }
  // Its channel was stopped and handed back.
  int held = 0;
  for (int ch = 0; ch < backend_->ChannelCount(); ++ch)
    held += backend_->IsDedicated(ch) && backend_->ChannelClip(ch) == "se_b";
  EXPECT_EQ(held, 2);
}

TEST_F(AudioSourceTest, UsesTheCurrentBackendAndOutlivesIt) {
  AudioSource source;
  source.SetClip("se_a");
  source.Play();  // no backend anywhere: silent, no crash
  EXPECT_FALSE(source.isPlaying());

  auto current = std::make_shared<SilentAudioBackend>([this] { return now_; });
  current->SetClipLength("se_a", 0.5);
  AudioBackend::SetCurrent(current);
  // The same source sounds without further setup, so the current backend is looked up when
  // playing, not fixed at construction.
  source.Play();
  EXPECT_TRUE(source.isPlaying());

  AudioBackend::SetCurrent(nullptr);
  current.reset();  // the engine shut its audio down first
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.Stop();
}

}  // namespace
