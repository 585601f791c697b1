/*
 * Switches faults on in a running server through its control endpoint and checks what a client
 * then sees: an error code, a broken or empty body, a late answer or none. A switch belongs to one
 * path or, when no path is given, to every endpoint, and it stays until it is replaced or cleared.
 * Tests therefore start the server, set the switch and only then send the request. Where a request
 * is held open it runs on a second thread, while the test thread watches the server's counters and
 * lifts the stall or stops the server.
 */
#include <future>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "server/FaultSwitch.h"
#include "tests/server/ServerFixture.h"

namespace mw::server::testing {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// The tests that upload this record also read the log store, since the status alone would not show
// whether the record was kept.
const httplib::Params kClearRecord{{"hash", "h"}, {"os", "android"}, {"aid", "1"}, {"clearstage", "4"}};

TEST_F(ServerTest, StatusFaultAnswersTheCodeOnItsPathOnly) {
  StartServer();
  Control({{"fault", "status"}, {"code", "500"}, {"path", MorwickServer::LogUploadPath()}});
  auto client = Client();

  auto failed = client->Post(MorwickServer::LogUploadPath(), kClearRecord);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 500);
  EXPECT_TRUE(server_->log_store().ReadAll().empty()) << "a failed upload must not be stored";

  auto other = GetBoot();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);

  // Sent without a path, "none" also lifts the switch that was set for the upload path alone, as
  // the next upload shows.
  Control({{"fault", "none"}});
  auto ok = Client()->Post(MorwickServer::LogUploadPath(), kClearRecord);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  // A count of one belongs to the second upload alone, because the store was empty after the
  // failed one.
  EXPECT_EQ(server_->log_store().ReadAll().size(), 1u);
}

// Both faults keep status 200, so a client that looks at the status alone would take the broken
// body for a good one; only parsing it tells.
TEST_F(ServerTest, MalformedAndEmptyFaultsBreakTheBodies) {
  StartServer();
  Control({{"fault", "malformed"}});
  auto boot = GetBoot();
  ASSERT_TRUE(boot);
  EXPECT_EQ(boot->status, 200);
  EXPECT_FALSE(boot->body.empty());
  EXPECT_FALSE(json::accept(boot->body)) << boot->body;

  auto settings = Client()->Get(server_->SettingsPath() + "?version=103");
  ASSERT_TRUE(settings);
  pugi::xml_document doc;
  EXPECT_FALSE(doc.load_string(settings->body.c_str())) << settings->body;

  Control({{"fault", "empty"}, {"path", server_->BootPath()}});
  auto empty = GetBoot();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 200);
  EXPECT_EQ(empty->body, "");
  // The path's own switch wins over the one for every endpoint.
  auto still_malformed = Client()->Get(server_->SettingsPath() + "?version=103");
  ASSERT_TRUE(still_malformed);
  EXPECT_FALSE(pugi::xml_document().load_string(still_malformed->body.c_str()));
}

TEST_F(ServerTest, DelayFaultHoldsTheAnswerBack) {
  StartServer();
  // Far longer than the client waits, so the outcome does not hang on the machine's speed.
  Control({{"fault", "delay"}, {"ms", "5000"}});
  auto late = Client(milliseconds(200))->Get(server_->BootPath() + kBootQuery);
  EXPECT_FALSE(late);
  EXPECT_EQ(late.error(), httplib::Error::Read);

  // A short delay only postpones the answer: after 10 ms it arrives whole, with status 200 and
  // valid JSON.
  Control({{"fault", "delay"}, {"ms", "10"}});
  auto prompt = GetBoot();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->status, 200);
  EXPECT_TRUE(json::accept(prompt->body));
}

TEST_F(ServerTest, StalledRequestIsAnsweredOnceCleared) {
  StartServer();
  Control({{"fault", "stall"}});
  // Post blocks until the answer comes, so it needs its own thread. The ten-second limit keeps the
  // client from giving up while the stall is being checked.
  auto pending = std::async(std::launch::async, [this] {
    return Client(std::chrono::seconds(10))->Post(MorwickServer::LogUploadPath(), kClearRecord);
  });
  // Without this wait the timeout check below could pass merely because the request had not
  // reached the server yet.
  ASSERT_TRUE(Eventually([&] { return server_->faults().StalledCount() == 1; }));
  EXPECT_EQ(pending.wait_for(milliseconds(50)), std::future_status::timeout) << "answered during a stall";

  // The control endpoint is never faulted, or a stall could not be lifted.
  auto state = Client()->Get("/__control", ControlHeaders());
  ASSERT_TRUE(state);
  EXPECT_EQ(json::parse(state->body)["stalled"], 1);
  Control({{"fault", "none"}});

  auto res = pending.get();
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
  // One stored record shows that the held upload was carried out once after the stall, neither
  // lost nor repeated.
  EXPECT_EQ(server_->log_store().ReadAll().size(), 1u);
}

TEST_F(ServerTest, StallReleasesTheServerWhenTheClientGivesUp) {
  StartServer();
  Control({{"fault", "stall"}, {"path", server_->BootPath()}});
  auto res = Client(milliseconds(200))->Get(server_->BootPath() + kBootQuery);
  EXPECT_FALSE(res);
  // The server notices the departed client some time after the client's own 200 ms have run out,
  // so the count is polled instead of read once.
  EXPECT_TRUE(Eventually([&] { return server_->faults().StalledCount() == 0; }));
  // Letting go of one request leaves the switch on: the next request to this path would stall as
  // well.
  EXPECT_EQ(server_->faults().Lookup(server_->BootPath()).kind, Fault::Kind::kStall);
}

TEST_F(ServerTest, StopReleasesStalledAndDelayedRequests) {
  StartServer();
  Control({{"fault", "stall"}, {"path", server_->BootPath()}});
  Control({{"fault", "delay"}, {"ms", "600000"}, {"path", server_->SettingsPath()}});
  auto stalled = std::async(std::launch::async, [this] { return GetBoot(); });
  auto delayed = std::async(std::launch::async,
                            [this] { return Client()->Get(server_->SettingsPath() + "?version=103"); });
  // Both requests must have reached the server before Stop is called, or the test could pass
  // without anything being held.
  ASSERT_TRUE(Eventually([&] { return server_->journal().Entries().size() == 2; }));
  server_->Stop();  // would hang for ten minutes if either request held on
  // The results are not checked, since a request cut off by the stop may end either way; get()
  // only waits for both threads to finish.
  stalled.get();
  delayed.get();
}

// Each bad switch must be refused with a 400 whose body contains the given fragment, so the sender
// learns which field was wrong.
TEST_F(ServerTest, ControlRejectsBadSwitches) {
  StartServer();
  struct Case {
    httplib::Params fields;
    std::string message;
  };
  const Case cases[] = {
      {{{"fault", "slow"}}, "unknown fault"},
      {{{"fault", "delay"}}, "ms"},
      {{{"fault", "delay"}, {"ms", "-5"}}, "ms"},
      {{{"fault", "status"}, {"code", "abc"}}, "code"},
      {{{"fault", "status"}, {"code", "99"}}, "code"},
      {{{"fault", "stall"}, {"path", "/nowhere.php"}}, "unknown path"},
      {{{"path", "*"}}, "fault"},
  };
  auto client = Client();
  for (const auto& c : cases) {
    auto res = client->Post("/__control", ControlHeaders(), c.fields);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_NE(res->body.find(c.message), std::string::npos) << res->body;
  }
  // None of the refused posts may leave a switch behind, not even those whose fault name was valid
  // and only another field was wrong.
  EXPECT_EQ(server_->faults().State()["faults"], json::object());
}

TEST_F(ServerTest, FaultsGivenAtStartApply) {
  ServerOptions options;
  options.initial_faults = {{"/app/qoxads.php", Fault{Fault::Kind::kStatus, 0, 503}}};
  StartServer(options);
  auto page = Client()->Get("/app/qoxads.php?appid=a&version=1&os=Android");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 503);
  auto boot = GetBoot();
  ASSERT_TRUE(boot);
  EXPECT_EQ(boot->status, 200);

  ServerOptions wrong;
  wrong.data_dir = data_.path();
  // This path lacks the "s" of the one used above; an unknown path given at start must stop the
  // server from starting instead of being ignored.
  wrong.initial_faults = {{"/app/qoxad.php", Fault{Fault::Kind::kStall}}};
  EXPECT_THROW(MorwickServer(wrong).Start(), std::runtime_error);
}

}  // namespace
}  // namespace mw::server::testing
