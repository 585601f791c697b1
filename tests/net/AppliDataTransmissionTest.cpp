// The usage counter's request and its in-memory session store.
#include "net/AppliDataTransmission.h"
#include "net/Session.h"
#include "tests/net/NetServerTest.h"

namespace morwick_net_testing {
namespace {

// The counter instance and the session store are static and outlive a test, so both are emptied
// before and after each one; otherwise a URL or a stage name set by one test would show up in the
// next test's keys.
class AppliDataTransmissionTest : public NetServerTest {
 protected:
  void SetUp() override {
    NetServerTest::SetUp();
    AppliDataTransmission::ResetInstance();
    Session::AllDelete();
  }
  void TearDown() override {
    NetServerTest::TearDown();
    AppliDataTransmission::ResetInstance();
    Session::AllDelete();
  }
  // Sets the address on the shared instance, which the static DataTransmission calls then use;
  // data_url keeps the last address built, whether or not it was sent.
  AppliDataTransmission* Counter(const std::string& url) {
    AppliDataTransmission* counter = AppliDataTransmission::Instance();
    counter->URL = url;
    return counter;
  }
  static bool Idle() { return !ActivityIndicator::IsVisible(); }
};

// The key is the current day as eight digits. The expected text is fixed, so the test needs a
// clock that stands on that day.
TEST_F(AppliDataTransmissionTest, DailyLoginIsCountedWithTodaysDate) {
  Serve();
  AppliDataTransmission* counter = Counter(server_->GameRoot() + "count.php");
  AppliDataTransmission::DataTransmission(DataType::日別ログインカウント, true);
  EXPECT_EQ(counter->data_url, server_->GameRoot() + "count.php?mode=login&key=20240611&count=1");
  EXPECT_TRUE(ActivityIndicator::IsVisible());
  // The server sees the request before the client has handled the reply, so waiting for the
  // request alone could check the log too early.
  ASSERT_TRUE(RunUntil([this] { return RequestsTo("/count.php").size() == 1 && Idle(); }));
  const auto query = RequestsTo("/count.php")[0]["query"];
  EXPECT_EQ(query, (nlohmann::json{{"mode", "login"}, {"key", "20240611"}, {"count", "1"}}));
  EXPECT_EQ(LogCount("AppliDataTransmission: HTTP 404"), 1);  // errors are only logged
}

TEST_F(AppliDataTransmissionTest, KeysComeFromTheSessionAndNothingIsSentWhenSwitchedOff) {
  Serve();
  // Nothing is meant to answer here: a request sent by mistake would fail and leave a log entry,
  // which the last check would catch.
  AppliDataTransmission* counter = Counter("https://127.0.0.1:1/c");
  const struct {
    DataType type;
    const char* data_url;
  } cases[] = {
      {DataType::ステージ別プレイカウント,
       "https://127.0.0.1:1/c?mode=play&key=&count=1"},  // no session value yet
      {DataType::ステージ別クリアカウント, "https://127.0.0.1:1/c?mode=goal&key=Goal&count=1"},
  };
  // These cases must run before the session values are set. The play key is then empty, while the
  // goal key keeps its fixed prefix Goal.
  for (const auto& c : cases) {
    AppliDataTransmission::DataTransmission(c.type, false);
    EXPECT_EQ(counter->data_url, c.data_url);
  }
  Session::SetString("プレイステージ", "Stage03");
  Session::SetString("武器購入", "sword");
  AppliDataTransmission::DataTransmission(DataType::ステージ別クリアカウント, false);
  EXPECT_EQ(counter->data_url, "https://127.0.0.1:1/c?mode=goal&key=GoalStage03&count=1");
  AppliDataTransmission::DataTransmission(DataType::武器所持ユーザーカウント, false);
  EXPECT_EQ(counter->data_url, "https://127.0.0.1:1/c?mode=weapon&key=sword&count=1");
  EXPECT_EQ(AppliDataTransmission::データ送信, TransmissionType::しない);
  // The condition is never met, so this runs to its limit and gives a stray request time to show
  // itself.
  RunUntil([] { return false; }, 1.0f / 60, 10);
  // Two calls in the loop and two after it: the indicator is shown for each call even with sending
  // off.
  EXPECT_EQ(ActivityIndicator::TimesShown(), 4);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(mw::Log::Entries().empty());  // nothing was sent, so nothing failed
}

TEST(SessionTest, TypedValuesDefaultsAndDeletion) {
  Session::AllDelete();
  // A default given for an absent key is stored, so the later default of 99 is ignored.
  EXPECT_EQ(Session::GetInt("coins", 25), 25);  // stored, then read
  EXPECT_EQ(Session::GetInt("coins"), 25);
  EXPECT_EQ(Session::GetInt("coins", 99), 25);
  Session::SetInt("low", INT32_MIN);  // the shift wraps both ways
  Session::SetInt("high", INT32_MAX);
  EXPECT_EQ(Session::GetInt("low"), INT32_MIN);
  EXPECT_EQ(Session::GetInt("high"), INT32_MAX);
  Session::SetFloat("speed", 1.5f);
  Session::SetBoolean("seen", true);
  Session::SetString("stage", "Stage02");
  EXPECT_FLOAT_EQ(Session::GetFloat("speed"), 1.5f);
  EXPECT_TRUE(Session::GetBoolean("seen"));
  EXPECT_EQ(Session::GetString("stage"), "Stage02");
  EXPECT_EQ(Session::GetString("coins"), "");  // read with another type's getter
  EXPECT_EQ(Session::GetString("absent"), "");
  EXPECT_FALSE(Session::GetBoolean("absent"));

  mw::Log::Clear();
  Session::Delete("low");
  Session::Delete("high");
  // Rows come sorted by key, not in the order they were set. The key absent has no row: reading
  // without a default stores nothing.
  Session::ShowTable();
  EXPECT_EQ(mw::Log::Entries().back().text,
            "ShowTable Session\n\ncoins -> 25\nseen -> True\nspeed -> 1.5\nstage -> Stage02");
  Session::AllDelete();
  EXPECT_EQ(Session::GetInt("coins"), 0);
}

}  // namespace
}  // namespace morwick_net_testing
