// The record of a stage in progress: its stored form and what a damaged or foreign one does, the values
// written as text, and the snapshot that brings a scene back (or leaves it alone when it does not fit).
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/StageFingerprint.h"
#include "engine/StageProgress.h"
#include "engine/StageSnapshot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateText.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

namespace {

using mw::StateText;

// A component with play state of each kind a record keeps.
class SnapshotProbe : public mw::Component {
 public:
  // BuildRoom leaves these at their defaults, so any other value in a fresh scene was put there by
  // Apply. The snapshot test never changes flag, which shows that an untouched field makes no
  // entry among the changes.
  int count = 0;
  std::vector<std::string> names;
  bool flag = false;
  static void Register() {
    // Fields registered with State appear in a record's keys with an equals sign after the @, as
    // in Room#0:SnapshotProbe@=count.
    mw::TypeRegistry::Register<SnapshotProbe>("SnapshotProbe")
        .State("count", &SnapshotProbe::count)
        .State("names", &SnapshotProbe::names)
        .State("flag", &SnapshotProbe::flag);
  }
};

// Counts the warnings now in the log. rfind with start 0 can match only at the very beginning, so
// a message that merely mentions the prefix later on is not counted.
size_t StageProgressWarnings() {
  size_t n = 0;
  for (const auto& e : mw::Log::Entries())
    if (e.level == mw::LogLevel::Warning && e.text.rfind("stage progress:", 0) == 0) ++n;
  return n;
}

StageProgress::Record SomeRecord(int stage, std::string fingerprint) {
  StageProgress::Record r;
  r.stage_num = stage;
  r.fingerprint = std::move(fingerprint);
  // A key is the object's path, then # and a number, the component type, and the field after the
  // @. The second value holds a line feed, a tab and a bar, so a record also has to survive the
  // characters that Write keeps out of its text.
  r.changes = {{"House/Screen#0:ScreenManager@=now_screen", "3"},
               {"UIRoot/Label#0:Label@text", StateText::Write(std::string("two\nlines\tand | a bar"))}};
  return r;
}

TEST(StateTextTest, ValuesComeBackExactlyAndForeignTextIsRefused) {
  const std::string odd = "tab\there\nnew line | bar \\ backslash \"quote";
  std::string s;
  ASSERT_TRUE(StateText::Parse(StateText::Write(odd), s));
  EXPECT_EQ(s, odd);
  // A written value holds no raw tab, line feed or bar, so these stay free to separate values.
  // Lists depend on it: their elements are joined with bars.
  EXPECT_EQ(StateText::Write(odd).find_first_of("\t\n|"), std::string::npos);
  // The comparison below is exact, so the text needs enough digits to give back the same float:
  // 1/3 has no finite decimal form, and the others are very large or very small.
  for (float f : {0.1f, -3.75e-7f, FLT_MAX, 1.0f / 3}) {
    float back = 0;
    ASSERT_TRUE(StateText::Parse(StateText::Write(f), back));
    EXPECT_EQ(back, f);
  }
  // Has an empty element in the middle and one with a bar inside, the two that a plain split at
  // the bars would get wrong.
  std::vector<std::string> list{"a", "", "c|d"}, list_back;
  ASSERT_TRUE(StateText::Parse(StateText::Write(list), list_back));
  EXPECT_EQ(list_back, list);
  // Starts with one element, so the check fails if Parse appends to the target instead of
  // replacing its contents.
  std::vector<int> empty{7};
  ASSERT_TRUE(StateText::Parse(StateText::Write(std::vector<int>{}), empty));
  EXPECT_TRUE(empty.empty());

  int i = 5;
  bool b = true;
  mw::Vec3 v{1, 2, 3};
  // Parse has to use up the whole text: 1.5 and a trailing space are refused although both start
  // with a number. The last one is above 2147483647, the largest 32-bit int.
  for (const char* bad : {"", "x", "1.5", "2 ", "99999999999"}) EXPECT_FALSE(StateText::Parse(bad, i)) << bad;
  // A refused text leaves the target as it was; the list is checked for the same below.
  EXPECT_EQ(i, 5);
  EXPECT_FALSE(StateText::Parse("yes", b));
  EXPECT_FALSE(StateText::Parse("1,2", v));
  EXPECT_FALSE(StateText::Parse("no quote", s));
  EXPECT_FALSE(StateText::Parse("3|a|b", list_back));    // says three, holds two
  EXPECT_FALSE(StateText::Parse("2|\"a|b", list_back));  // an element that is no text
  EXPECT_EQ(list_back, list);
}

TEST(StageProgressRecordTest, ReadTakesWhatWriteWroteAndNothingElse) {
  const std::string good = StageProgress::Write(SomeRecord(4, "0123456789abcdef"));
  StageProgress::Record back;
  std::string why;
  ASSERT_TRUE(StageProgress::Read(good, back, why)) << why;
  EXPECT_EQ(back.stage_num, 4);
  EXPECT_EQ(back.changes, SomeRecord(4, "").changes);

  std::string altered = good;
  // Overwrites one character in place, so the length and the number of lines stay the same and
  // only the content can give the change away.
  altered[altered.find("now_screen") + 12] = '5';
  // Written by Write itself, so the text is well formed and only the stage number is left to
  // refuse it for. The rows for stage 0 and for the missing fingerprint work the same way.
  const std::string body_of_nine = StageProgress::Write(SomeRecord(9, "0123456789abcdef"));
  const struct {
    const char* what;
    std::string text;
  } bad[] = {
      {"empty", ""},
      {"another program's text", "{\"stage\": 4}"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"its last line lost", good.substr(0, good.rfind('\n'))},
      {"one value altered", altered},
      {"a stage outside 1-8", body_of_nine},
      {"stage 0", StageProgress::Write(SomeRecord(0, "0123456789abcdef"))},
      {"no fingerprint", StageProgress::Write(SomeRecord(3, ""))},
  };
  for (const auto& c : bad) {
    // Emptied each time, or a reason left from the case before would satisfy the second check.
    why.clear();
    EXPECT_FALSE(StageProgress::Read(c.text, back, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

class StageProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
    // Stands for a player's earlier clears. The tests read these values back to show that dropping
    // a record touches its own key only.
    mw::PrefsStore::Instance().SetString("ClearStage2", "Clear");
    mw::PrefsStore::Instance().SetInt("LastStage", 2);
  }
  void TearDown() override {
    mw::Engine::Shutdown();
    // A static that outlives the engine; without the reset the next test would start with this
    // one's stage number.
    GameEngine::stage_num = -1;
  }
};

TEST_F(StageProgressStoreTest, ADamagedForeignOrOutdatedRecordIsDroppedWithOneLineAndTheClearsStay) {
  auto& prefs = mw::PrefsStore::Instance();
  // Whole and readable, but its fingerprint is not the one StageFingerprint gives for stage 3, so
  // it counts as made by another build.
  const std::string outdated = StageProgress::Write(SomeRecord(3, "0123456789abcdef"));
  for (const std::string& text :
       {std::string("garbage"), std::string("morwick stage progress 1\nstage 3\n"), outdated}) {
    prefs.SetString(StageProgress::kKey, text);
    // Cleared in each round, so the count below is one warning for this text and not a running
    // total.
    mw::Log::Clear();
    // Stored does more than answer: for a record it cannot use it returns 0, removes the key and
    // logs one warning.
    EXPECT_EQ(StageProgress::Stored(), 0);
    EXPECT_FALSE(prefs.HasKey(StageProgress::kKey));
    EXPECT_EQ(StageProgressWarnings(), 1u);
    EXPECT_EQ(prefs.GetString("ClearStage2"), "Clear");
    EXPECT_EQ(prefs.GetInt("LastStage"), 2);
  }
  // a record of this very stage and build is offered and stays
  prefs.SetString(StageProgress::kKey, StageProgress::Write(SomeRecord(3, StageFingerprint::Of(3))));
  EXPECT_EQ(StageProgress::Stored(), 3);
  EXPECT_TRUE(prefs.HasKey(StageProgress::kKey));
  // the fingerprint tells the stages apart
  EXPECT_NE(StageFingerprint::Of(3), StageFingerprint::Of(4));
}

TEST_F(StageProgressStoreTest, DropRemovesOnlyTheRecordAndAResumeRequestIsForItsStageOnce) {
  auto& prefs = mw::PrefsStore::Instance();
  prefs.SetString(StageProgress::kKey, StageProgress::Write(SomeRecord(3, StageFingerprint::Of(3))));
  StageProgress::Drop("the player left the stage");
  EXPECT_FALSE(prefs.HasKey(StageProgress::kKey));
  EXPECT_EQ(prefs.GetString("ClearStage2"), "Clear");

  StageProgress::RequestResume(3);
  EXPECT_FALSE(StageProgress::TakeResume(4));  // another stage loads: the request is gone
  EXPECT_FALSE(StageProgress::TakeResume(3));
  // Asked again and taken by the right stage, the request is used up by the first call, so a
  // second load of stage 3 is not taken for a resume.
  StageProgress::RequestResume(3);
  EXPECT_TRUE(StageProgress::TakeResume(3));
  EXPECT_FALSE(StageProgress::TakeResume(3));
}

// Builds the same small scene each time: a room with a picture and a probe, and a door.
struct Room {
  // Plain pointers into the active scene. They are good only until BuildRoom runs again, since
  // that starts a new scene.
  mw::GameObject* room = nullptr;
  mw::GameObject* door = nullptr;
  mw::Sprite* picture = nullptr;
  SnapshotProbe* probe = nullptr;
};
// Has to give the same objects, names and order each time: the test applies changes taken in one
// room to another and compares the whole captures.
Room BuildRoom() {
  mw::testing::StartEmptyScene();
  Room r;
  r.room = mw::SceneManager::CreateObject("Room");
  r.picture = r.room->AddChild("Picture")->AddComponent<mw::Sprite>();
  r.picture->sprite_name = "closed";
  r.probe = r.room->AddComponent<SnapshotProbe>();
  r.door = r.room->AddChild("Door");
  r.room->AddChild("Door");  // a second of the same name has a path of its own
  return r;
}

TEST(StageSnapshotTest, ChangesPutBackIntoAFreshSceneGiveTheSameSceneAndAMisfitChangesNothing) {
  // Comes before the first Capture, which can learn of the probe's fields only from the registry.
  SnapshotProbe::Register();
  Room played = BuildRoom();
  const StageSnapshot::Entries base = StageSnapshot::Capture(*mw::SceneManager::ActiveScene());
  played.door->SetActive(false);
  played.room->localPosition = {1.5f, -2, 10};
  played.picture->sprite_name = "open";
  played.picture->color.a = 0.25f;
  played.probe->count = 3;
  played.probe->names = {"item_key_01", "none"};
  const StageSnapshot::Entries now = StageSnapshot::Capture(*mw::SceneManager::ActiveScene());
  const StageSnapshot::Entries changes = StageSnapshot::Changes(base, now);
  const std::vector<std::string> names = played.probe->names;  // the played scene goes with the next build
  // The door's active state, the room's position, the picture's sprite and colour, and the probe's
  // count and names. The colour makes one entry although only its alpha changed.
  EXPECT_EQ(changes.size(), 6u);

  Room fresh = BuildRoom();
  EXPECT_EQ(StageSnapshot::Apply(*mw::SceneManager::ActiveScene(), changes), "");
  // Compares the whole scene with the played one, so a field that Changes left out by mistake
  // shows here too.
  EXPECT_EQ(StageSnapshot::Capture(*mw::SceneManager::ActiveScene()), now);
  EXPECT_FALSE(fresh.door->activeSelf());
  EXPECT_EQ(fresh.probe->names, names);

  // An entry the scene has no place for, or cannot read: nothing at all is put back.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"Room/Window@a", "1"},
           {"Room#0:SnapshotProbe@=gone", "1"},
           {"Room#0:Sprite@sprite", "\"x"},
           {"Room#0:SnapshotProbe@=count", "three"},
       }) {
    Room other = BuildRoom();
    // The other entries are known to apply, as shown above. If the scene still stays as it was,
    // Apply refused the set as a whole and did not stop halfway.
    StageSnapshot::Entries misfit = changes;
    // Adds an entry, or replaces the value of one that is already under this key.
    misfit[key] = value;
    const StageSnapshot::Entries before = StageSnapshot::Capture(*mw::SceneManager::ActiveScene());
    EXPECT_NE(StageSnapshot::Apply(*mw::SceneManager::ActiveScene(), misfit), "") << key;
    EXPECT_EQ(StageSnapshot::Capture(*mw::SceneManager::ActiveScene()), before) << key;
    EXPECT_EQ(other.probe->count, 0) << key;
  }
  // This test has no fixture to shut the engine down, so it does it itself once the last scene has
  // been compared.
  mw::Engine::Shutdown();
}

}  // namespace
