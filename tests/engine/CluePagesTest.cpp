// The clue notebook's stored pages: each close-up once, in the order first seen, per stage; a damaged
// value loses no page it still holds and takes new ones after what it has.
#include <gtest/gtest.h>

#include "engine/CluePages.h"
#include "platform/services/PrefsStore.h"

namespace {

class CluePagesTest : public ::testing::Test {
 protected:
  void SetUp() override { mw::PrefsStore::Instance().Open(":memory:"); }
  void TearDown() override { mw::PrefsStore::Instance().Close(); }
};

using Pages = std::vector<CluePages::Page>;

TEST_F(CluePagesTest, PagesAreKeptPerStageOnceEachAndClearedWithTheirStage) {
  EXPECT_TRUE(CluePages::Add(4, "item_flyer_01", 0));
  EXPECT_TRUE(CluePages::Add(4, "item_calendar_01", 1));
  EXPECT_FALSE(CluePages::Add(4, "item_flyer_01", 3));  // seen again, from elsewhere: the first page stays
  EXPECT_TRUE(CluePages::Add(7, "item_memo_01", 0));
  EXPECT_EQ(mw::PrefsStore::Instance().GetString(CluePages::Key(4)), "item_flyer_01@0 item_calendar_01@1");
  EXPECT_EQ(CluePages::Read(4), (Pages{{"item_flyer_01", 0}, {"item_calendar_01", 1}}));
  CluePages::Clear(4);
  EXPECT_TRUE(CluePages::Read(4).empty());
  EXPECT_FALSE(mw::PrefsStore::Instance().HasKey(CluePages::Key(4)));
  EXPECT_EQ(CluePages::Read(7), (Pages{{"item_memo_01", 0}}));
  // names a page could not be read back as
  EXPECT_FALSE(CluePages::Add(7, "two words", 0));
  EXPECT_FALSE(CluePages::Add(7, "a@b", 0));
  EXPECT_FALSE(CluePages::Add(7, "", 0));
}

TEST_F(CluePagesTest, ADamagedValueKeepsItsGoodPages) {
  struct Case {
    const char* value;
    Pages pages;
    std::vector<std::string> bad;
  };
  const Case cases[] = {
      {"", {}, {}},
      {"a@1 b@x c@ @2 d e@-1 f@2", {{"a", 1}, {"f", 2}}, {"b@x", "c@", "@2", "d", "e@-1"}},
      {"  a@1\n\ta@2  ", {{"a", 1}}, {}},  // a page twice: the first counts
      {"x@y@3", {{"x@y", 3}}, {}},
      {"a@99999999999999999999", {}, {"a@99999999999999999999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::vector<std::string> bad;
    EXPECT_EQ(CluePages::Parse(c.value, &bad), c.pages);
    EXPECT_EQ(bad, c.bad);
  }
  mw::PrefsStore::Instance().SetString(CluePages::Key(2), "a@1 b@x");
  EXPECT_TRUE(CluePages::Add(2, "c", 0));
  EXPECT_EQ(mw::PrefsStore::Instance().GetString(CluePages::Key(2)), "a@1 b@x c@0");
}

}  // namespace
