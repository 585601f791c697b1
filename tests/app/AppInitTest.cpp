// The boot request against the reference server: the install marker across launches, how replies are
// applied, and the 10-second retry after failures and malformed replies.
#include <gtest/gtest.h>

#include "app/AppInit.h"
#include "tests/app/BootServerTest.h"

using namespace morwick_boot_testing;

namespace {

// Adds an AppInit component to an object, which builds its request at once, and follows the reply
// into switches, preferences and the completion flag. The server supplies either its normal reply,
// a raw text or a fault, and its request log shows what was sent and how often. Preferences
// outlive a component, which is how a second one in the same test acts as a later launch. A step
// of 0 in RunUntil lets network traffic finish while game time stands still, which keeps the retry
// times exact.
constexpr const char* kBootPath = "/app/morwick/init.php";

class AppInitTest : public BootServerTest {
 protected:
  // Creates a scene only when none is active, so a second call puts another AppInit beside the
  // first and keeps the stored preferences.
  AppInit* Launch() {
    if (!mw::SceneManager::ActiveScene()) {
      mw::SceneManager::SetBuilder([](const std::string& n) { return std::make_unique<mw::Scene>(n); });
      mw::SceneManager::LoadSceneNow("Boot");
    }
    return mw::SceneManager::CreateObject("Boot")->AddComponent<AppInit>();
  }
  // The text is sent as it stands, so a reply can be malformed or have values of the wrong type.
  static mw::server::ServerOptions Reply(const std::string& raw) {
    mw::server::ServerOptions o;
    o.config.boot_reply_raw = raw;
    return o;
  }
};

TEST_F(AppInitTest, FirstLaunchSendsOneAndLaterLaunchesNine) {
  Serve();
  AppInit* first = Launch();
  // The url is complete before any frame has run. The match stops after "lang=" because the
  // language value is not fixed by the test.
  EXPECT_NE(
      first->url.find(
          "/app/morwick/init.php?installsend=1&os=android&version=1.0.2&bundle=com.example.morwick&lang="),
      std::string::npos)
      << first->url;
  ASSERT_TRUE(RunUntil([&] { return first->isComplete; }));
  auto& prefs = mw::PrefsStore::Instance();
  // The marker stored after a complete reply is what the next launch sends as installsend, so the
  // second request below carries 9.
  EXPECT_EQ(prefs.GetInt("INSTALL", 0), 9);
  // The fallback of -1 differs from the expected values, so a missing key cannot pass for a stored
  // one.
  EXPECT_FLOAT_EQ(prefs.GetFloat("PAUSE_LIMIT_SECOUND", -1), 10);
  EXPECT_FLOAT_EQ(prefs.GetFloat("MENU_LIMIT_SECOUND", -1), 10);
  EXPECT_EQ(prefs.GetInt("MENU_LIMIT_COUNT", -1), 3);
  EXPECT_EQ(prefs.GetInt("ADS_KIDOU", -1), 1);
  EXPECT_TRUE(first->isVintra);
  EXPECT_TRUE(first->is_jisha_webview);
  EXPECT_FALSE(MainController::APPLY_CHECK);
  EXPECT_TRUE(LogHas("url === " + first->url));

  AppInit* later = Launch();
  ASSERT_TRUE(RunUntil([&] { return later->isComplete; }));
  auto requests = RequestsTo(kBootPath);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["query"]["installsend"], "1");
  EXPECT_EQ(requests[1]["query"]["installsend"], "9");
  EXPECT_EQ(requests[1]["query"]["os"], "android");
}

// Each reply is served by a fresh server; `complete` says whether it counts as well-formed.
TEST_F(AppInitTest, RepliesAreAppliedInOrderAndOnlyTheStringOneSwitchesOn) {
  struct Case {
    const char* name;
    const char* reply;
    bool complete, apply, vintra, webview;
    bool wrote_pause, wrote_count;
  };
  // Forty nested lists are valid JSON, so the refusal comes from the depth and not from the
  // syntax. The string must outlive the table, which keeps only a pointer to its characters.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // Values are applied in reply order, and the first bad number stops the rest without undoing
  // what came before. With the count "abc", the three switches and the pause limit are in place,
  // but the count, ads_kidou and the install marker are not stored. With the numbers missing, only
  // the switches are applied.
  const Case cases[] = {
      {"restriction on", R"({"apply":"1","vintra":"0","jisha_webview":"0","pause_limit_secound":"5",
        "menu_limit_secound":"6","menu_limit_count":"2","ads_kidou":"0"})",
       true, true, false, false, true, true},
      {"true and 1 are off", R"({"apply":"true","vintra":1,"jisha_webview":"yes","pause_limit_secound":"5",
        "menu_limit_secound":"6","menu_limit_count":"2","ads_kidou":"0"})",
       true, false, false, false, true, true},
      {"count not a number", R"({"apply":"1","vintra":"1","jisha_webview":"1","pause_limit_secound":"5",
        "menu_limit_secound":"6","menu_limit_count":"abc","ads_kidou":"1"})",
       false, true, true, true, true, false},
      {"number missing", R"({"apply":"1","vintra":"1","jisha_webview":"1"})", false, true, true, true, false,
       false},
      {"not an object", R"(["apply","1"])", false, false, false, false, false, false},
      {"too deep", deep.c_str(), false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    // The switch is static, so an earlier case that turned it on would otherwise show through in
    // this one.
    MainController::APPLY_CHECK = false;
    ASSERT_TRUE(mw::PrefsStore::Instance().DeleteAll());
    mw::Log::Clear();
    Serve(Reply(c.reply));
    AppInit* init = Launch();
    // Waits until the first reply has been dealt with either way, accepted or logged as malformed.
    ASSERT_TRUE(RunUntil(
        [&] { return RequestsTo(kBootPath).size() == 1 && (init->isComplete || LogHas("データが不正")); }));
    // The result is left unchecked because a malformed reply is sent again on each retry and never
    // completes; the comparison below decides.
    RunUntil([&] { return init->isComplete; }, kFrame, 20);
    auto& prefs = mw::PrefsStore::Instance();
    EXPECT_EQ(init->isComplete, c.complete);
    EXPECT_EQ(MainController::APPLY_CHECK, c.apply);
    EXPECT_EQ(init->isVintra, c.vintra);
    EXPECT_EQ(init->is_jisha_webview, c.webview);
    EXPECT_EQ(prefs.HasKey("PAUSE_LIMIT_SECOUND"), c.wrote_pause);
    EXPECT_EQ(prefs.HasKey("MENU_LIMIT_COUNT"), c.wrote_count);
    // The install marker and ads_kidou are stored only with a complete reply, so after a bad one
    // the next launch still counts as the first.
    EXPECT_EQ(prefs.HasKey("INSTALL"), c.complete);
    EXPECT_EQ(prefs.HasKey("ADS_KIDOU"), c.complete);
  }
}

TEST_F(AppInitTest, FailuresAreRetriedEveryTenSecondsUntilAReplyFits) {
  mw::server::ServerOptions o;
  o.initial_faults = {{kBootPath, {mw::server::Fault::Kind::kStatus, 0, 500}}};
  Serve(o);
  AppInit* init = Launch();
  // no game time passes until the failed reply is in, so the retry is due 10 s from time 0
  ASSERT_TRUE(
      RunUntil([&] { return RequestsTo(kBootPath).size() == 1 && mw::WebRequestPump::InFlight() == 0; }, 0));
  // Stops half a second before the retry is due.
  RunTo(9.5, 0.25f);
  EXPECT_EQ(RequestsTo(kBootPath).size(), 1u) << "no retry before 10 seconds";
  EXPECT_FALSE(LogHas("データが不正"));  // an HTTP error is not a malformed reply
  EXPECT_TRUE(LogHas("boot request failed: HTTP 500; asking again in 10 s"));

  // Set before the clock reaches 10 s, so the second request meets this fault instead of the HTTP
  // error.
  server_->faults().Set(kBootPath, {mw::server::Fault::Kind::kMalformed, 0, 0});
  RunTo(10, 0.25f);
  // The clock stands at 10 s while the reply comes in, so the next retry is due at 20 s.
  ASSERT_TRUE(RunUntil([&] { return LogHas("データが不正"); }, 0)) << [] {
    std::string all;
    for (const auto& e : mw::Log::Entries()) all += e.text + "\n";
    return all;
  }();
  EXPECT_EQ(RequestsTo(kBootPath).size(), 2u);
  EXPECT_FALSE(init->isComplete);

  server_->faults().ClearAll();
  RunTo(20, 0.25f);
  ASSERT_TRUE(RunUntil([&] { return init->isComplete; }, 0));
  // One request each at 0, 10 and 20 seconds.
  EXPECT_EQ(RequestsTo(kBootPath).size(), 3u);
  EXPECT_EQ(mw::PrefsStore::Instance().GetInt("INSTALL", 0), 9);
}

TEST_F(AppInitTest, OversizedReplyIsRefusedWithALogLine) {
  // The padding alone is as long as the limit, so the whole reply exceeds it whatever the limit
  // is. It is otherwise well-formed, so APPLY_CHECK staying false shows that nothing was applied
  // before the refusal.
  Serve(Reply("{\"apply\":\"1\",\"pad\":\"" + std::string(InitData::kMaxReplyBytes, 'x') + "\"}"));
  AppInit* init = Launch();
  ASSERT_TRUE(RunUntil([&] { return LogHas("データが不正"); }));
  EXPECT_FALSE(init->isComplete);
  EXPECT_FALSE(MainController::APPLY_CHECK);
  bool refused = false;
  // Only the beginning is compared because the rest of the line varies with the reply.
  for (const auto& e : mw::Log::Entries()) refused |= e.text.rfind("boot reply refused: reply of ", 0) == 0;
  EXPECT_TRUE(refused);
}

TEST(InitDataNumbers, DecimalAndWholeNumbersAsTheReplyWritesThem) {
  struct Case {
    const char* text;
    bool is_float;
    float f;
    bool is_int;
    int i;
  };
  // Spaces around a number are accepted, but trailing letters are not. "2.5" is no whole number,
  // "1e39" is beyond the largest float of about 3.4e38, and 99999999999 fits a float but not a
  // 32-bit int, whose maximum is 2147483647.
  const Case cases[] = {{"10", true, 10, true, 10},  {" 2.5 ", true, 2.5f, false, 0},
                        {"-3", true, -3, true, -3},  {"abc", false, 0, false, 0},
                        {"", false, 0, false, 0},    {"1e39", false, 0, false, 0},
                        {"nan", false, 0, false, 0}, {"99999999999", true, 1e11f, false, 0},
                        {"3abc", false, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    float f = -1;
    int i = -1;
    EXPECT_EQ(InitData::ToFloat(std::string(c.text), f), c.is_float);
    if (c.is_float) {
      EXPECT_FLOAT_EQ(f, c.f);
    }
    EXPECT_EQ(InitData::ToInt(std::string(c.text), i), c.is_int);
    if (c.is_int) {
      EXPECT_EQ(i, c.i);
    }
  }
  float f = 0;
  // A member missing from the reply arrives as nullopt and is refused, not read as 0.
  EXPECT_FALSE(InitData::ToFloat(std::nullopt, f));
}

}  // namespace
