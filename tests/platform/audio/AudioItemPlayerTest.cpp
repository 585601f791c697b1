// The audio item player on the silent backend: items, the music channel, fades, categories, pausing and the
// item table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/TestWav.h"

using namespace mw;

namespace {

// The fixture drives a player and a silent backend from one hand-set clock, so clip ends, fades
// and delays happen at exact times and no test sleeps. A test asks the player for something, moves
// time with Advance, then checks the result in three places: the channels' present state, the
// backend's event list, and the trace lines the player reports. The registered items cover a
// one-shot effect, two looping music tracks and a looping ambience, each kind in its own category.
class AudioItemPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    // The timing checks rest on these lengths: a click started at 0 s is over at 0.6 s, while one
    // started at 0.2 s still sounds until 0.7 s.
    backend_->SetClipLength("click", 0.5);
    backend_->SetClipLength("tune_a", 4.0);
    backend_->SetClipLength("tune_b", 4.0);
    backend_->SetClipLength("rain", 8.0);
    player_ = std::make_unique<AudioItemPlayer>(backend_, [this] { return now_; });
    // The fields are name, clip, category, volume and loop. Item and clip names differ on purpose
    // here: the player is asked for "btn", but the backend's channels and events speak of "click".
    player_->AddItem({"btn", "click", "SE", 0.8f, false});
    player_->AddItem({"bgm_a", "tune_a", "BGM", 0.5f, true});
    player_->AddItem({"bgm_b", "tune_b", "BGM", 0.5f, true});
    player_->AddItem({"bgm_rain", "rain", "BGS", 1.0f, true});
    // The two parts are joined by a space, so a stop reads "stop bgm_a 0", its last number being
    // the fade in seconds.
    player_->SetTraceHook(
        [this](const std::string& kind, const std::string& name) { trace_.push_back(kind + " " + name); });
    backend_->ClearEvents();
  }

  // The clock jumps first and the player then updates once, so a delayed play or a finished fade
  // takes effect only at the end of the whole jump, not at its own moment within it.
  void Advance(double seconds) {
    now_ += seconds;
    player_->Update();
  }
  // Channels that hold `clip` now, playing or held.
  std::vector<int> ChannelsOf(const std::string& clip) const {
    // The result is in channel order, not in order of starting, so element 0 is the lowest channel
    // holding the clip and need not be the oldest sound.
    std::vector<int> out;
    for (int ch = 0; ch < backend_->ChannelCount(); ++ch)
      if (backend_->ChannelClip(ch) == clip) out.push_back(ch);
    return out;
  }
  int Count(const std::string& action, const std::string& clip) const {
    int n = 0;
    // Each comparison adds 0 or 1, and the total runs from the last ClearEvents, so sounds that
    // have since ended still count.
    for (const auto& e : backend_->events()) n += e.action == action && e.clip == clip;
    return n;
  }

  double now_ = 0;
  std::shared_ptr<SilentAudioBackend> backend_ =
      std::make_shared<SilentAudioBackend>([this] { return now_; });
  std::unique_ptr<AudioItemPlayer> player_;
  std::vector<std::string> trace_;
};

TEST_F(AudioItemPlayerTest, EffectsOverlapAndEndWithTheirClip) {
  player_->Play("btn");
  Advance(0.2);
  player_->Play("btn");
  EXPECT_EQ(ChannelsOf("click").size(), 2u);
  EXPECT_EQ(trace_, (std::vector<std::string>{"sound btn", "sound btn"}));
  // The level is the item's 0.8 times the call's volume and the category's volume, both 1 here.
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("click")[0]), 0.8f);

  Advance(0.4);  // the first one (0.5 s) has ended, the second has not
  EXPECT_EQ(ChannelsOf("click").size(), 1u);
  EXPECT_TRUE(player_->IsPlaying("btn"));
  // The time is now 0.8 s, past the second click's end at 0.7 s.
  Advance(0.2);
  EXPECT_FALSE(player_->IsPlaying("btn"));
}

TEST_F(AudioItemPlayerTest, MusicHasOneTrackThatANewOneReplaces) {
  player_->PlayMusic("bgm_a");
  Advance(10);  // music loops past its clip length
  EXPECT_TRUE(player_->IsPlaying("bgm_a"));

  player_->PlayMusic("bgm_b");
  EXPECT_EQ(player_->CurrentMusic(), "bgm_b");
  EXPECT_FALSE(player_->IsPlaying("bgm_a"));
  EXPECT_EQ(Count("stop", "tune_a"), 1);
  EXPECT_EQ(ChannelsOf("tune_b").size(), 1u);

  // Asking again for the running track does not restart it.
  player_->PlayMusic("bgm_b");
  EXPECT_EQ(Count("play", "tune_b"), 1);
  // The trace records requests: the repeated "music bgm_b" gets a line although nothing was
  // restarted. A replacing request is traced before the stop it causes, and that stop has a fade
  // of 0.
  EXPECT_EQ(trace_, (std::vector<std::string>{"music bgm_a", "music bgm_b", "stop bgm_a 0", "music bgm_b"}));
}

TEST_F(AudioItemPlayerTest, TraceShowsWhatStopsAndWhatChangesVolume) {
  player_->PlayMusic("bgm_a");
  player_->Play("bgm_rain");
  player_->Play("btn", 1.0f, 2.0);  // a delayed play counts as something to stop
  trace_.clear();

  player_->SetCategoryVolume("BGS", 0.5f);
  player_->SetCategoryVolume("BGS", 0.5f);  // no change: no line
  player_->SetCategoryVolume("SE", 0.3f);   // nothing of the category sounds: no line
  player_->StopMusic(0.75);
  player_->StopMusic(0.2);  // already fading out
  player_->Stop("bgm_rain", 1);
  player_->Stop("btn");
  player_->Stop("bgm_rain");  // fading out already
  // Two seconds outlast both fades, 0.75 s and 1 s, so the next stop finds no track left and adds
  // no line.
  Advance(2);
  player_->Stop("bgm_a");  // gone
  // "stop btn 0" appears although the effect was still waiting out its delay, while stops of
  // sounds already fading or gone leave no line.
  EXPECT_EQ(trace_, (std::vector<std::string>{"volume bgm_rain 0.5", "stop bgm_a 0.75", "stop bgm_rain 1",
                                              "stop btn 0"}));
}

TEST_F(AudioItemPlayerTest, StopMusicFadesLinearlyThenEnds) {
  player_->PlayMusic("bgm_a");
  // The channel number is kept because the restarted track is later expected on this same channel.
  const int ch = ChannelsOf("tune_a").at(0);
  EXPECT_FLOAT_EQ(backend_->Volume(ch), 0.5f);
  player_->StopMusic(2.0);
  Advance(1.0);
  // Halfway through the 2 s fade the level is 0.5 x (1 - 1/2) = 0.25.
  EXPECT_NEAR(backend_->Volume(ch), 0.25f, 1e-4);
  EXPECT_EQ(player_->CurrentMusic(), "bgm_a");  // still fading out
  Advance(1.0);
  EXPECT_EQ(player_->CurrentMusic(), "");
  EXPECT_TRUE(ChannelsOf("tune_a").empty());

  // Asking for the track while it fades out starts it afresh at full volume.
  player_->PlayMusic("bgm_a");
  player_->StopMusic(2.0);
  Advance(1.5);
  // By now the fade has brought the level down to 0.125, so reading 0.5 right after this call
  // shows that the old fade no longer applies.
  player_->PlayMusic("bgm_a");
  EXPECT_FLOAT_EQ(backend_->Volume(ch), 0.5f);
  // This passes the moment, 0.5 s ahead, when the old fade would have ended the track; a leftover
  // fade would stop the new play here.
  Advance(5);
  EXPECT_TRUE(player_->IsPlaying("bgm_a"));

  // Without a fade time the music ends within the call, with no Advance needed.
  player_->StopMusic();
  EXPECT_EQ(player_->CurrentMusic(), "");
}

TEST_F(AudioItemPlayerTest, StopEndsEveryInstanceAndDropsDelayedPlays) {
  player_->Play("btn");
  player_->Play("btn");
  player_->Play("btn", 1.0f, 0.3);
  player_->Stop("btn");
  EXPECT_TRUE(ChannelsOf("click").empty());
  // The delayed click was due at 0.3 s and would still be sounding at 0.5 s, so silence here
  // proves that Stop dropped it.
  Advance(0.5);
  EXPECT_FALSE(player_->IsPlaying("btn"));

  player_->Play("bgm_rain");
  player_->Stop("bgm_rain", 0.5);
  Advance(0.25);
  EXPECT_TRUE(player_->IsPlaying("bgm_rain"));
  EXPECT_NEAR(backend_->Volume(ChannelsOf("rain").at(0)), 0.5f, 1e-4);
  Advance(0.25);
  EXPECT_FALSE(player_->IsPlaying("bgm_rain"));
}

TEST_F(AudioItemPlayerTest, DelayedPlayStartsWhenDue) {
  player_->Play("btn", 0.5f, 0.5);
  EXPECT_EQ(trace_, std::vector<std::string>{"sound btn"});  // traced when asked
  Advance(0.4);
  // A play still waiting for its delay does not count as playing.
  EXPECT_FALSE(player_->IsPlaying("btn"));
  Advance(0.1);
  ASSERT_TRUE(player_->IsPlaying("btn"));
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("click").at(0)), 0.4f);  // 0.5 x the item's 0.8
}

TEST_F(AudioItemPlayerTest, ALoopingAmbienceIsNotDoubled) {
  player_->Play("bgm_rain");
  player_->Play("bgm_rain");
  EXPECT_EQ(Count("play", "rain"), 1);
  // Both requests are traced even though only one reached the backend.
  EXPECT_EQ(trace_.size(), 2u);

  // Once it is fading out, a new request starts a new copy.
  player_->Stop("bgm_rain", 1.0);
  player_->Play("bgm_rain");
  EXPECT_EQ(Count("play", "rain"), 2);
  // The fading copy ends here, leaving only the one started after the stop.
  Advance(1.0);
  EXPECT_EQ(ChannelsOf("rain").size(), 1u);
}

TEST_F(AudioItemPlayerTest, CategoryVolumeScalesSoundsNowAndLater) {
  player_->Play("bgm_rain");
  player_->SetCategoryVolume("BGS", 0.5f);
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("rain").at(0)), 0.5f);
  player_->Play("btn");
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("click").at(0)), 0.8f);  // other categories keep theirs

  player_->Stop("bgm_rain");
  // The volume is set while nothing of the category sounds, so the next play must pick it up from
  // the stored value.
  player_->SetCategoryVolume("BGS", 0.3f);
  player_->Play("bgm_rain");
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("rain").at(0)), 0.3f);

  // Values above 1 are clamped to 1, and a category nobody has set reads as 1.
  player_->SetCategoryVolume("BGS", 1.7f);
  EXPECT_FLOAT_EQ(player_->CategoryVolume("BGS"), 1.0f);
  EXPECT_FLOAT_EQ(player_->CategoryVolume("never_set"), 1.0f);
}

TEST_F(AudioItemPlayerTest, AMutedCategoryStaysSilentWhateverItsVolume) {
  player_->Play("bgm_rain");
  player_->SetCategoryMuted("BGS", true);
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("rain").at(0)), 0.0f);
  // the game's own volume changes, and sounds started later, stay silent
  player_->SetCategoryVolume("BGS", 0.5f);
  // Muting is held apart from the volume: the 0.5 is stored but not heard, and it comes back when
  // the category is unmuted below.
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("rain").at(0)), 0.0f);
  player_->Stop("bgm_rain");
  player_->Play("bgm_rain");
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("rain").at(0)), 0.0f);
  player_->Play("btn");
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("click").at(0)), 0.8f);
  // unmuted, the category sounds at the volume the game set last
  player_->SetCategoryMuted("BGS", false);
  EXPECT_FLOAT_EQ(backend_->Volume(ChannelsOf("rain").at(0)), 0.5f);
}

// Every sound starts at its own level, a muted category's at 0, before its first sample: an effect on a
// shared channel that an earlier sound left at another volume, the ambience loop, the music channel, a
// delayed play and a play while everything is held.
TEST_F(AudioItemPlayerTest, EverySoundStartsAtItsLevelMutedOrNot) {
  // The muted pass runs first so that it leaves channels at 0; in the second pass a sound that
  // kept its channel's old level would start silent and be caught.
  for (const bool muted : {true, false}) {
    SCOPED_TRACE(muted ? "muted" : "not muted");
    for (const char* category : {"SE", "BGS", "BGM"}) player_->SetCategoryMuted(category, muted);
    backend_->ClearEvents();
    player_->Play("btn");
    player_->Play("bgm_rain");
    player_->PlayMusic("bgm_a");
    player_->Play("btn", 0.5f, 0.2);
    // The delayed click is due at 0.2 s, so it starts within this step and comes before the held
    // one in the event list.
    Advance(0.3);
    player_->PauseAll();
    player_->Play("btn", 0.25f);
    player_->ResumeAll();
    std::vector<std::pair<std::string, float>> started;
    for (const auto& e : backend_->events())
      if (e.action == "play") started.emplace_back(e.clip, e.volume);
    const float on = muted ? 0.0f : 1.0f;
    const std::vector<std::pair<std::string, float>> expected = {{"click", 0.8f * on},
                                                                 {"rain", on},
                                                                 {"tune_a", 0.5f * on},
                                                                 {"click", 0.4f * on},
                                                                 {"click", 0.2f * on}};
    // The pairs are compared without tolerance. This works because 0.5 and 0.25 are powers of two,
    // so multiplying 0.8f by them gives exactly 0.4f and 0.2f.
    EXPECT_EQ(started, expected);
    // The loops must be gone before the next pass: a running ambience or music track is not
    // started again, so its "play" event would be missing.
    player_->Stop("btn");
    player_->Stop("bgm_rain");
    player_->StopMusic();
  }
}

TEST_F(AudioItemPlayerTest, UnknownNamesWarnAndDoNothing) {
  // Each label is also the prefix that the logged warning must carry.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"play", [&] { player_->Play("no_such_item"); }},
      {"play music", [&] { player_->PlayMusic("no_such_item"); }},
      {"stop", [&] { player_->Stop("no_such_item", 1.0); }},
  };
  for (const auto& [operation, call] : cases) {
    SCOPED_TRACE(operation);
    Log::Clear();
    call();
    EXPECT_TRUE(Log::Contains(operation + ": unknown audio item \"no_such_item\""));
  }
  EXPECT_TRUE(backend_->events().empty());
  EXPECT_TRUE(trace_.empty());
}

TEST_F(AudioItemPlayerTest, PauseAllHoldsSoundsFadesAndDelaysUntilResume) {
  player_->Play("btn");
  player_->PlayMusic("bgm_a");
  player_->StopMusic(2.0);
  player_->Play("bgm_rain", 1.0f, 1.0);
  // A channel somebody else paused on their own stays paused through our resume.
  const int other = backend_->AcquireChannel();
  backend_->Play(other, "tune_b", true, 1.0f);
  backend_->Pause(other);
  // At the pause the first click has 0.3 s left, the music fade 1.8 s and the delayed rain 0.8 s;
  // these remainders must survive the long hold.
  Advance(0.2);

  player_->PauseAll();
  EXPECT_TRUE(player_->IsPaused());
  player_->Play("btn");  // starts held: no moment of it sounds before the pause
  EXPECT_TRUE(backend_->events().back().action == "play" && backend_->events().back().paused);
  Advance(30);
  // Held sounds do not count as playing, yet they keep their channels, as the two clicks below
  // show.
  EXPECT_FALSE(player_->IsPlaying("btn"));
  EXPECT_FALSE(player_->IsPlaying("bgm_rain"));
  EXPECT_EQ(player_->CurrentMusic(), "bgm_a");
  EXPECT_EQ(ChannelsOf("click").size(), 2u);

  player_->ResumeAll();
  EXPECT_FALSE(player_->IsPaused());
  EXPECT_TRUE(backend_->IsPaused(other));
  EXPECT_EQ(ChannelsOf("click").size(), 2u);
  Advance(0.3);  // the first click had 0.3 s left, the held one its whole 0.5 s
  EXPECT_EQ(ChannelsOf("click").size(), 1u);
  // Only unpaused time counts for the fade: 0.2 s before the hold and 0.3 s after it make 0.5 s of
  // 2 s, so the level is 0.375.
  EXPECT_NEAR(backend_->Volume(ChannelsOf("tune_a").at(0)), 0.5f * (1 - 0.5f / 2), 1e-4);
  EXPECT_FALSE(player_->IsPlaying("bgm_rain"));
  Advance(0.5);  // the delayed rain was due 0.8 s after the pause began
  EXPECT_TRUE(player_->IsPlaying("bgm_rain"));
  // The fade has now run 2.5 s of unpaused time, past its 2 s.
  Advance(1.5);
  EXPECT_EQ(player_->CurrentMusic(), "");
}

// ---------------------------------------------------------------- the item table

class AudioItemTableTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::MakeTempFolder("mw-audio-items"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& text) {
    const std::string path = folder_ + "/items.yaml";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to LoadItems. Each call overwrites the same file.
    std::ofstream(path) << text;
    return path;
  }

  double now_ = 0;
  std::shared_ptr<SilentAudioBackend> backend_ =
      std::make_shared<SilentAudioBackend>([this] { return now_; });
  // Members are initialised in declaration order, so backend_ has to stay declared above player_,
  // which takes it here.
  AudioItemPlayer player_{backend_, [this] { return now_; }};
  std::string folder_;
};

TEST_F(AudioItemTableTest, ReadsItemsWithDefaultsAndBundles) {
  player_.LoadItems(
      Write("items:\n"
            "  - {name: bgm_stage, category: BGM, volume: 0.7, loop: true}\n"
            "  - name: ボタン\n"
            "    clip: btn\n"
            "bundles:\n"
            "  se: [hako_open, pura_btn]\n"));
  const AudioItem* music = player_.FindItem("bgm_stage");
  ASSERT_NE(music, nullptr);
  // An item without a clip field uses its own name as the clip.
  EXPECT_EQ(music->clip, "bgm_stage");
  EXPECT_EQ(music->category, "BGM");
  EXPECT_FLOAT_EQ(music->volume, 0.7f);
  EXPECT_TRUE(music->loop);
  const AudioItem* button = player_.FindItem("ボタン");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->clip, "btn");
  // Category and loop were left out of this item, so they fall back to "SE" and no looping.
  EXPECT_EQ(button->category, "SE");
  EXPECT_FALSE(button->loop);
  EXPECT_FALSE(backend_->HasClip("btn"));  // a clip loads when its item first plays
  player_.Play("ボタン");
  EXPECT_TRUE(backend_->HasClip("btn"));
  ASSERT_NE(player_.BundleClips("se"), nullptr);
  EXPECT_EQ(*player_.BundleClips("se"), (std::vector<std::string>{"hako_open", "pura_btn"}));
  EXPECT_EQ(player_.BundleClips("bgm"), nullptr);
}

TEST_F(AudioItemTableTest, BadTablesNameTheFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* problem;
  };
  const Case cases[] = {
      {"items:\n  - {name: a\n  - {name: b}\n", 3, ""},  // malformed YAML
      {"items:\n  - {name: a}\n  - {clip: b, category: SE}\n", 3, "audio item without a name"},
      {"items:\n  - {name: \"\"}\n", 2, "audio item without a name"},
      {"items:\n  - {name: a}\n  - {name: a}\n", 3, "'a' is defined twice"},
      {"items:\n  - {name: a, volume: 2}\n", 2, "must be a number from 0 to 1"},
      {"items:\n  - {name: a, volume: loud}\n", 2, "must be a number from 0 to 1"},
      {"items:\n  - {name: a, loop: sometimes}\n", 2, "must be true or false"},
      {"items:\n  - {name: a,\n     colour: red}\n", 3, "unknown field 'colour'"},
      {"items:\n  - {name: a, clip: ../../etc/passwd}\n", 2, "plain clip name"},
      {"items: {name: a}\n", 1, "'items' must be a list"},
      {"sounds: []\n", 1, "unknown section 'sounds'"},
      {"bundles:\n  se: [a]\n", 1, "no 'items' list"},
      {"- a\n- b\n", 1, "must be a map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = Write(c.text);
    try {
      player_.LoadItems(path);
      // This records a failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), path);
      EXPECT_EQ(e.line(), c.line) << e.what();
      // An empty problem is found in any message, so for the malformed YAML only the file and line
      // are really checked.
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
  // Some of the tables hold a good item before the bad one, so an empty list shows that items are
  // not added one by one as they are read.
  EXPECT_TRUE(player_.ItemNames().empty());  // a bad table adds nothing

  try {
    player_.LoadItems(folder_ + "/missing.yaml");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.yaml: cannot read"), std::string::npos);
  }
}

TEST_F(AudioItemTableTest, ShippedTableHasEveryItemTheGamePlays) {
  // The macro must expand to a string literal, since it is joined to the path at compile time.
  player_.LoadItems(MW_DATA_DIR "/audio/items.yaml");
  const std::vector<std::string> music = {"title",     "bgm_title", "bgm_select",
                                          "bgm_stage", "bgm_event", "bgm_end"};
  const std::vector<std::string> effects = {
      "btn",          "btn_cancel",   "btn_clear",     "btn_close",    "btn_hint",     "btn_item",
      "btn_menu",     "btn_move",     "btn_start",     "btn_tap",      "btn_title",    "common_btn02",
      "item_get",     "stage_clear",  "upscreen",      "st_bell_01",   "st_bell_02",   "st_chaim_01",
      "st_cut_01",    "st_dial_01",   "st_drink_01",   "st_eat_01",    "st_equip_01",  "st_fire_01",
      "st_fire_02",   "st_lock_01",   "st_lock_02",    "st_lock_03",   "st_mixier_01", "st_open_01",
      "st_open_02",   "st_open_03",   "st_paper_01",   "st_ping_01",   "st_set_01",    "st_shine_01",
      "st_shine_02",  "st_shower_01", "st_shutter_01", "st_switch_01", "st_switch_02", "st_switch_03",
      "st_unlock_01", "st_unlock_02", "st_zipper_01",  "ボタン"};
  for (const auto& name : music) {
    const AudioItem* item = player_.FindItem(name);
    // A missing item ends the test here because the pointer is used next; a wrong category or loop
    // flag is only recorded, and the loop goes on.
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->category, "BGM") << name;
    EXPECT_TRUE(item->loop) << name;
  }
  for (const auto& name : effects) {
    const AudioItem* item = player_.FindItem(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->category, "SE") << name;
  }
  const AudioItem* rain = player_.FindItem("bgm_rain");
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(rain->category, "BGS");  // the category the locations turn down
  EXPECT_TRUE(rain->loop);
  ASSERT_NE(player_.BundleClips("se"), nullptr);
  // The comparison is exact, so adding, removing or reordering a clip in the shipped bundle means
  // changing this list too.
  EXPECT_EQ(*player_.BundleClips("se"), (std::vector<std::string>{"hako_open", "hako_open2", "pura_btn",
                                                                  "serif_tap", "keyboard1", "stage10_err"}));
}

}  // namespace
