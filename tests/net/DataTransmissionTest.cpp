// Form and query transfers with the install cookie, the log upload the stage clear uses, the
// five-second watch, and the member check component, against the reference server.
#include <regex>

#include "net/Constans.h"
#include "net/DataTransmission.h"
#include "net/InstallCheck.h"
#include "tests/net/NetServerTest.h"

namespace morwick_net_testing {
namespace {

using RynTransmission::DataTransmission;
using RynTransmission::GetData;
using RynTransmission::PostData;
using Kind = mw::server::Fault::Kind;

// Runs transfer routines against a real server in the test process and compares three views of the
// result: the server's records, the callback counters and the log. Most tests first make or store
// the install cookie, start a routine on the shared owner, then tick frames until it ends. Waiting
// uses frames of zero game time, so the five-second watch moves only when a test ticks it on
// purpose. Faults set per path decide whether the server replies, fails or stalls.
class DataTransmissionTest : public NetServerTest {
 protected:
  // The base SetUp clears both static callbacks, so the counters are hooked in after it. The
  // callbacks capture this fixture, and the base TearDown clears them again before it goes away.
  void SetUp() override {
    NetServerTest::SetUp();
    Serve();
    DataTransmission::SuccessAction = [this] { ++successes_; };
    DataTransmission::ErrAction = [this] { ++errors_; };
  }
  std::string Cookie() { return InstallCheck::CookieCreate(); }
  mw::RoutineHandle Start(mw::Routine routine) {
    return owner_->StartRoutine("transfer", std::move(routine));
  }
  std::string LogPath() const { return mw::server::MorwickServer::LogUploadPath(); }
  // No log line may carry the cookie or the member hash in the clear.
  void ExpectNotLogged(const std::string& secret) {
    for (const auto& e : mw::Log::Entries()) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
  }

  int successes_ = 0;
  int errors_ = 0;
};

TEST_F(DataTransmissionTest, LogUploadSendsTheIdentifyingFieldsAndTheCallersTextAndIntegers) {
  const std::string cookie = Cookie();
  mw::RoutineHandle h = Start(DataTransmission::LogToServer(
      {PostData("clearstage", 3), PostData("note", "text"), PostData("ratio", 1.5f), PostData("big", 5LL)}));
  ASSERT_TRUE(RunToEnd(h));

  const auto records = server_->log_store().ReadAll();
  ASSERT_EQ(records.size(), 1u);
  const auto& fields = records[0]["fields"];
  EXPECT_EQ(fields["hash"], cookie);  // the Base64 text arrives intact through the form encoding
  EXPECT_EQ(fields["os"], "android");
  EXPECT_EQ(fields["aid"], Constans::and_aid);
  EXPECT_EQ(fields["clearstage"], "3");
  EXPECT_EQ(fields["note"], "text");
  EXPECT_FALSE(fields.contains("ratio"));  // neither text nor a 32-bit integer: left out
  EXPECT_FALSE(fields.contains("big"));
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(errors_, 0);
  EXPECT_FALSE(DataTransmission::IsTimeout());
  // LogHas compares whole lines, so the trailing line feed belongs to the expected text.
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "www.text-------->OK\n"));
  ExpectNotLogged(cookie);
}

TEST_F(DataTransmissionTest, WithoutTheInstallCookieNothingIsSent) {
  // The unary plus turns each captureless lambda into a plain function pointer; the two then share
  // one type and can sit in the same initializer list.
  for (auto make :
       {+[] { return DataTransmission::LogToServer({PostData("clearstage", 1)}); },
        +[] { return DataTransmission::IGetRequest("https://127.0.0.1:1/x", {GetData("a", 1)}); }}) {
    mw::RoutineHandle h = Start(make());
    EXPECT_FALSE(h.IsRunning());  // ended at once, before any frame
  }
  // The condition is never true, so this just ticks five frames, to give a stray request a chance
  // to reach the journal.
  RunUntil([] { return false; }, 0.0f, 5);
  EXPECT_TRUE(server_->journal().Entries().empty());
  EXPECT_EQ(successes_ + errors_, 0);
  EXPECT_TRUE(mw::Log::Entries().empty());
}

TEST_F(DataTransmissionTest, ServerErrorCallsErrActionAndWarns) {
  Cookie();
  Fault(LogPath(), Kind::kStatus, 500);
  ASSERT_TRUE(RunToEnd(Start(DataTransmission::LogToServer({PostData("clearstage", 2)}))));
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(successes_, 0);
  EXPECT_TRUE(LogHas(mw::LogLevel::Warning, "DataTransmission-->IPostRequest Warning!!!\nHTTP 500"));
}

TEST_F(DataTransmissionTest, ReplyAfterFourPointNineSecondsSucceeds) {
  Cookie();
  Fault(LogPath(), Kind::kStall);
  mw::RoutineHandle h = Start(DataTransmission::LogToServer({PostData("clearstage", 4)}));
  // Waits until the server holds the request, with the game clock standing still, so the stall is
  // in place before any time is counted.
  ASSERT_TRUE(RunUntil([&] { return server_->faults().StalledCount() == 1; }));
  // Quarter seconds add up exactly in binary floating point, so the clock stands at 4.75 here, and
  // 0.15 more stays just under the five-second limit.
  AdvanceTo(4.75);
  mw::Engine::Tick(0.15f);  // 4.9 s
  ASSERT_TRUE(h.IsRunning());
  Fault(LogPath(), Kind::kNone);  // the server answers now; no game time passes while it does
  ASSERT_TRUE(RunToEnd(h));
  EXPECT_EQ(successes_, 1);
  EXPECT_FALSE(DataTransmission::IsTimeout());
  EXPECT_EQ(server_->log_store().ReadAll().size(), 1u);
}

TEST_F(DataTransmissionTest, RequestStillRunningAtFiveSecondsIsDroppedUnreported) {
  Cookie();
  Fault(LogPath(), Kind::kStall);
  mw::RoutineHandle h = Start(DataTransmission::LogToServer({PostData("clearstage", 5)}));
  ASSERT_TRUE(RunUntil([&] { return server_->faults().StalledCount() == 1; }));
  AdvanceTo(4.75);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_FALSE(DataTransmission::IsTimeout());
  // 4.75 + 0.25 is exactly 5.0: reaching the limit already counts as out of time, it need not be
  // passed.
  mw::Engine::Tick(0.25f);  // 5.0 s: out of time
  EXPECT_TRUE(DataTransmission::IsTimeout());
  ASSERT_TRUE(RunToEnd(h));
  // Neither counter moved: a timed-out transfer is given up without calling ErrAction, so a caller
  // that waits for one of the callbacks hears nothing.
  EXPECT_EQ(successes_ + errors_, 0);
  EXPECT_EQ(LogCount("www.text"), 0);
  EXPECT_EQ(LogCount("DataTransmission"), 0);
  // The request was released, so the server sees its client go away.
  EXPECT_TRUE(RunUntil([&] { return server_->faults().StalledCount() == 0; }));
}

TEST_F(DataTransmissionTest, GetCarriesTheCookieEscapedAndLogsItsUrlWithTheCookieHidden) {
  const std::string cookie = "q+Tz/9w1Ab+=";  // the Base64 characters that need escaping in a query
  // Stored directly under the key CookieCreate uses, to have a cookie with known awkward
  // characters instead of a generated one.
  mw::PrefsStore::Instance().SetString("クッキー", cookie);
  const std::string url = ServerExamination::BaseURL() + Constans::LoadXML_a_URL;
  mw::RoutineHandle h =
      Start(DataTransmission::IGetRequest(url, {GetData("version", 103), GetData("on", true)}));
  ASSERT_TRUE(RunToEnd(h));

  const auto requests = RequestsTo(server_->SettingsPath());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["query"]["hash"], cookie);  // "+" would have come through as a blank unescaped
  EXPECT_EQ(requests[0]["query"]["os"], "android");
  EXPECT_EQ(requests[0]["query"]["version"], "103");
  EXPECT_EQ(requests[0]["query"]["on"], "True");
  EXPECT_EQ(successes_, 1);
  // The logged URL keeps the order hash, os, aid, then the caller's own parameters, with the hash
  // value replaced by asterisks.
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "DataTransmission-->IGetRequest：" + url +
                                             "?hash=***&os=android&aid=" + Constans::and_aid +
                                             "&version=103&on=True"));
  EXPECT_EQ(LogCount("www.text"), 0);  // a GET's reply is not logged
  ExpectNotLogged(cookie);
}

TEST_F(DataTransmissionTest, GetParametersAreAppendedUnescaped) {
  Cookie();
  const std::string url = ServerExamination::BaseURL() + Constans::LoadXML_a_URL;
  mw::RoutineHandle h = Start(DataTransmission::IGetRequest(url, {GetData("a", 1), GetData("b", "x y")}));
  // Already logged here, with no frame ticked: the routine runs up to its first wait inside Start.
  ASSERT_EQ(LogCount("DataTransmission-->IGetRequest："), 1);
  // The URL line is the newest entry at this point, so it is read before the frames below add the
  // warning.
  const std::string line = mw::Log::Entries().back().text;
  EXPECT_TRUE(line.ends_with("&a=1&b=x y")) << line;
  // The transfer refuses a URL with a blank in it: reported as an error, nothing reaches the server.
  ASSERT_TRUE(RunToEnd(h));
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(LogCount("DataTransmission-->IGetRequest Warning!!!\n"), 1);
  EXPECT_TRUE(server_->journal().Entries().empty());
  EXPECT_EQ(GetData("b", 2.5).ToString(), "&b=2.5");
}

TEST_F(DataTransmissionTest, MissingApplicationIdWarnsAndSendsNothing) {
  Cookie();
  // The id is a shared static, so it is saved and put back for later tests. Restoring it ahead of
  // the frames works only because both routines check it while Start is running them.
  const std::string aid = Constans::and_aid;
  Constans::and_aid = "";
  Start(DataTransmission::LogToServer({PostData("clearstage", 1)}));
  Start(DataTransmission::IGetRequest(ServerExamination::BaseURL() + "init_and.php", {}));
  Constans::and_aid = aid;
  RunUntil([] { return false; }, 0.0f, 5);
  EXPECT_EQ(LogCount("aid None!!!"), 2);
  EXPECT_TRUE(server_->journal().Entries().empty());
}

// Trailing slashes go first, then each "morwick" in the path, while the slashes around it stay. So
// "/morwick/morwick/" shrinks to "//" and the script address goes on with "//api", whereas a host
// that contains the name keeps it.
TEST_F(DataTransmissionTest, LogScriptAddressDropsTheApplicationNameFromThePathOnly) {
  const struct {
    const char* base;
    const char* log_url;
  } cases[] = {
      {"https://h:1/morwick/", "https://h:1/api/escape/appli_log.php"},
      {"https://h:1/morwick", "https://h:1/api/escape/appli_log.php"},
      {"https://h:1/morwick///", "https://h:1/api/escape/appli_log.php"},
      {"https://h:1/morwick/morwick/", "https://h:1//api/escape/appli_log.php"},
      {"https://morwick.example/games/morwick/", "https://morwick.example/games/api/escape/appli_log.php"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataTransmission::LogUrl(c.base), c.log_url) << c.base;
}

TEST_F(DataTransmissionTest, InstallCookieIsMadeOnceEncipheredFromTwentyDigitsOfAnMd5) {
  const std::string cookie = InstallCheck::CookieCreate();
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("クッキー"), cookie);
  // Base64 turns 32 bytes into 11 groups of four characters, 44 in all, the last group padded.
  EXPECT_EQ(cookie.size(), 44u);  // 22 bytes -> one 32-byte block
  EXPECT_TRUE(std::regex_match(Crypt::Decrypt(cookie), std::regex("sm[0-9a-f]{20}")));
  // Five minutes later the stored value still wins, so the server keeps seeing the same hash from
  // this install.
  now_.tm_min += 5;
  EXPECT_EQ(InstallCheck::CookieCreate(), cookie);  // kept, never rebuilt
}

TEST_F(DataTransmissionTest, MemberCheckPostsTheHashAsOneFieldWithTheHashHiddenInTheLog) {
  mw::PrefsStore::Instance().SetString("hash", "member-secret-77");
  DataTransmission* check = mw::SceneManager::CreateObject("Member")->AddComponent<DataTransmission>();
  check->transmission = true;
  check->member_check_url = server_->GameRoot() + "api/escape/appli_log.php";
  ASSERT_TRUE(RunToEnd(check->StartRoutine("DataCreate", check->DataCreate())));

  EXPECT_EQ(RequestsTo(LogPath()).size(), 1u);
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "myHash=***&os=android&version=103"));
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, check->member_check_url));
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "DataTransmission::Transmission"));
  EXPECT_EQ(LogCount("成功 : "), 1);  // whatever the server said (here: fields missing)
  EXPECT_EQ(ActivityIndicator::TimesShown(), 1);
  EXPECT_FALSE(ActivityIndicator::IsVisible());
  ExpectNotLogged("member-secret-77");

  // With the flag off the routine still shows and hides the indicator, hence the count of 2, but
  // the server's request count stays at 1.
  check->transmission = false;
  ASSERT_TRUE(RunToEnd(check->StartRoutine("DataCreate", check->DataCreate())));
  EXPECT_EQ(RequestsTo(LogPath()).size(), 1u);  // nothing more sent
  EXPECT_EQ(ActivityIndicator::TimesShown(), 2);
  EXPECT_FALSE(ActivityIndicator::IsVisible());
}

}  // namespace
}  // namespace morwick_net_testing
