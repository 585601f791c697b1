// What the player has read: kept per stage and event, each entry once, whole numbers only (entry 1 is
// not read because entry 11 is), and whether the entry showing now had been read before it showed.
#include <gtest/gtest.h>

#include "platform/services/PrefsStore.h"
#include "ui/ReadText.h"

namespace {

class ReadTextTest : public ::testing::Test {
 protected:
  void SetUp() override { mw::PrefsStore::Instance().Open(":memory:"); }
  void TearDown() override {
    mw::PrefsStore::Instance().Close();
    ReadText::Forget();
  }
};

TEST_F(ReadTextTest, EntriesAreKeptPerStageAndEventOnceEach) {
  ReadText::Shown(1, "Intro", 11);
  EXPECT_FALSE(ReadText::ShownWasRead());
  ReadText::Shown(1, "Intro", 0);
  ReadText::Shown(1, "Intro", 11);  // shown again: read before, not stored twice
  EXPECT_TRUE(ReadText::ShownWasRead());
  EXPECT_EQ(mw::PrefsStore::Instance().GetString(ReadText::Key(1, "Intro")), "11 0 ");

  struct Case {
    int stage;
    const char* event;
    int entry;
    bool read;
  };
  const Case cases[] = {
      {1, "Intro", 11, true}, {1, "Intro", 0, true},
      {1, "Intro", 1, false}, {2, "Intro", 0, false},  // another stage's intro
      {1, "Item", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.entry));
    EXPECT_EQ(ReadText::Read(c.stage, c.event, c.entry), c.read);
  }
}

TEST_F(ReadTextTest, AStoredListThatIsNotOneIsReadAsNothingRead) {
  mw::PrefsStore::Instance().SetString(ReadText::Key(3, "Stage"), "x1y");
  EXPECT_FALSE(ReadText::Read(3, "Stage", 1));
  ReadText::Shown(3, "Stage", 1);
  EXPECT_TRUE(ReadText::Read(3, "Stage", 1));
}

}  // namespace
