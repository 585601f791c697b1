/*
 * Runs WebRequest and WebRequestPump end to end against a TestHttpServer inside the test process
 * and against files in a scratch folder. Get and PostForm either settle a request at once with an
 * error or leave it in flight in the pump, where polling carries it to done; only then are its
 * status, text and error compared. The offline flag, body cap, timeouts and CA file are settings
 * of the pump, not of a request, so the fixture puts them back before and after each test. Where a
 * rule has several inputs, a test walks a table of cases and names the URL or file in the failure
 * message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/services/HttpStack.h"
#include "platform/services/WebRequest.h"
#include "platform/services/WebRequestPump.h"
#include "tests/platform/TestHttpServer.h"

namespace mw {
namespace {

using test::TestCertificate;
using test::TestHttpServer;
using test::TestRequest;
using test::TestResponse;
namespace fs = std::filesystem;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("no_proxy", "127.0.0.1,localhost", 1);  // a proxy in the environment must not see test traffic
    // Pump settings are static, so a cap or CA file set by another test in the same process would
    // otherwise still apply here.
    WebRequestPump::ResetSettings();
    // The process id keeps test processes that run side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("mw_webrequest_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Goes first: requests still in flight end here, before the settings change and the files they
    // may be reading are deleted.
    WebRequestPump::Shutdown();
    WebRequestPump::ResetSettings();
    fs::remove_all(dir_);
  }
  std::string WriteFile(const std::string& name, const std::string& content) {
    fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  // Polls until the request is done and hands it back, so a call can be wrapped and checked in one
  // expression. The parameter holds a reference for the whole wait; without one the request would
  // be released and its transfer dropped. Running out of time is a non-fatal failure, so the
  // caller's own checks still run and show the error.
  static std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
    EXPECT_TRUE(WebRequestPump::PollUntilDone(*request)) << request->url();
    return request;
  }

  fs::path dir_;
};

TEST_F(WebRequestTest, GetCarriesQueryAndReturnsBody) {
  TestHttpServer server([](const TestRequest& r) { return TestResponse::Ok("reply to " + r.path); });
  auto request = WebRequest::Get(server.Url("/app/init.php?installsend=1&os=android"));
  EXPECT_FALSE(request->isDone());  // work happens only in Poll
  Finished(request);

  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->status(), 200);
  // The server splits the target at the question mark: the handler sees the path alone, and the
  // query is checked separately below.
  EXPECT_EQ(request->text(), "reply to /app/init.php");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].query, "installsend=1&os=android");
  // A finished request leaves the pump although the test still holds it.
  EXPECT_EQ(WebRequestPump::InFlight(), 0u);
}

// Pins the exact body. In "a b&c=d+e" the space becomes +, while & turns into %26, = into %3D and
// + into %2B, so a real plus stays distinct from a space. Non-ASCII text is escaped byte by byte
// as UTF-8, three escapes for each of these characters. An empty value keeps its name and equals
// sign, and the fields stay in the order given; sorted by name, "empty" would come first.
TEST_F(WebRequestTest, PostFormSendsEncodedFieldsInOrder) {
  TestHttpServer server([](const TestRequest&) { return TestResponse::Ok("ok"); });
  auto request = Finished(
      WebRequest::PostForm(server.Url("/api/escape/appli_log.php"),
                           {{"hash", "a b&c=d+e"}, {"os", "android"}, {"名前", "クッキー"}, {"empty", ""}}));

  ASSERT_TRUE(request->ok()) << request->error();
  ASSERT_EQ(server.Requests().size(), 1u);
  const TestRequest got = server.Requests()[0];
  EXPECT_EQ(got.method, "POST");
  // Header names are looked up in lower case; at() throws when the header is absent, which fails
  // the test as well.
  EXPECT_EQ(got.headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got.body,
            "hash=a+b%26c%3Dd%2Be&os=android&%E5%90%8D%E5%89%8D=%E3%82%AF%E3%83%83%E3%82%AD%E3%83%BC&empty=");
}

TEST_F(WebRequestTest, FileUrlsReadPackagedFilesThroughThePump) {
  // The literal is split because a hex escape takes every hex digit that follows: joined up, the f
  // of "first" would be read as part of \x9D.
  const std::string path = WriteFile("hint01.txt",
                                     "hint_01\xEF\xBC\x9D"
                                     "first\n");
  auto present = WebRequest::Get("file://" + path);
  auto missing = WebRequest::Get("file://" + (dir_ / "no_such_hint.txt").string());
  EXPECT_FALSE(present->isDone());
  // Even a file that does not exist is reported only through polling, unlike a refused scheme,
  // which is done on return.
  EXPECT_FALSE(missing->isDone());
  Finished(present);
  Finished(missing);

  EXPECT_TRUE(present->ok()) << present->error();
  EXPECT_EQ(present->text(),
            "hint_01\xEF\xBC\x9D"
            "first\n");
  EXPECT_FALSE(missing->ok());
  EXPECT_FALSE(missing->error().empty());
}

// The window loads libcurl on a worker while its first scene starts: a request asked for meanwhile
// waits in the pump (ctest runs each test in a process of its own, so here the load is still under way
// when the requests come) and then runs as any other; one dropped or aborted while waiting just ends.
TEST_F(WebRequestTest, RequestsAskedWhileTheHttpStackLoadsRunOnceItIsThere) {
  HttpStack::LoadInBackground();
  const std::string path = WriteFile("boot.txt", "settings");
  auto posted = WebRequest::PostForm("file://" + path, {{"a", "b"}});  // refused before the pump
  auto read = WebRequest::Get("file://" + path);
  auto aborted = WebRequest::Get("file://" + path);
  WebRequest::Get("file://" + path);  // released at once
  EXPECT_TRUE(posted->isDone());
  EXPECT_FALSE(read->isDone());
  aborted->Abort();
  EXPECT_EQ(aborted->error(), "request aborted");
  // Five calls are not five waiting requests: the post was refused, one get was aborted and one
  // released, which leaves only the one held in read.
  EXPECT_EQ(WebRequestPump::InFlight(), 1u);

  Finished(read);
  EXPECT_TRUE(read->ok()) << read->error();
  EXPECT_EQ(read->text(), "settings");
  EXPECT_EQ(WebRequestPump::InFlight(), 0u);

  // By now the stack is loaded, so this covers a request that was queued but never polled before
  // the shutdown.
  auto at_shutdown = WebRequest::Get("file://" + path);
  WebRequestPump::Shutdown();
  EXPECT_EQ(at_shutdown->error(), "request aborted");
  EXPECT_EQ(WebRequestPump::InFlight(), 0u);
}

// Offline no server hears from the game, whatever the call; packaged files still read.
TEST_F(WebRequestTest, OfflineAsksNoServerButReadsFiles) {
  TestHttpServer server([](const TestRequest&) { return TestResponse::Ok("ok"); });
  const std::string path = WriteFile("settings.txt", "packaged");
  WebRequestPump::SetOffline(true);
  auto get = WebRequest::Get(server.Url("/app/morwick/init.php"));
  auto post = WebRequest::PostForm(server.Url("/api/escape/appli_log.php"), {{"os", "android"}});
  auto file = WebRequest::Get("file://" + path);
  EXPECT_TRUE(get->isDone());  // at once, not after a time-out
  EXPECT_TRUE(post->isDone());
  EXPECT_EQ(get->error(), WebRequestPump::kOfflineError);
  EXPECT_EQ(post->error(), WebRequestPump::kOfflineError);
  Finished(file);
  EXPECT_EQ(file->text(), "packaged");
  EXPECT_TRUE(server.Requests().empty());

  // The same server answers once the flag is off, so the empty list above was the flag's doing and
  // not an unreachable server. The count of one also shows that the two offline calls were not
  // kept back and sent later.
  WebRequestPump::SetOffline(false);
  EXPECT_TRUE(Finished(WebRequest::Get(server.Url("/ping")))->ok());
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WebRequestTest, RefusesOtherSchemesAtOnce) {
  struct Case {
    std::string url;
    std::string error_part;
  };
  for (const Case& c : std::vector<Case>{{"ftp://127.0.0.1/file", "\"ftp\""},
                                         {"FTP://127.0.0.1/file", "\"ftp\""},
                                         {"gopher://127.0.0.1/", "\"gopher\""},
                                         {"javascript:alert(1)", "\"javascript\""},
                                         {"127.0.0.1/no-scheme", "no scheme"},
                                         {"", "no scheme"}}) {
    auto request = WebRequest::Get(c.url);
    EXPECT_TRUE(request->isDone()) << c.url;
    EXPECT_FALSE(request->ok()) << c.url;
    EXPECT_NE(request->error().find(c.error_part), std::string::npos) << c.url << ": " << request->error();
  }
  // A file URL is fine for Get but not for PostForm, so the refusal depends on the method as well
  // as the scheme.
  auto post = WebRequest::PostForm("file:///etc/hostname", {{"a", "b"}});
  EXPECT_TRUE(post->isDone());
  EXPECT_FALSE(post->ok());
  EXPECT_EQ(WebRequestPump::InFlight(), 0u);
}

// The cap is inclusive: with 1000 set, a body of 1000 bytes passes and one of 1001 fails, from a
// server or from a file.
TEST_F(WebRequestTest, BodyOverTheCapFails) {
  WebRequestPump::SetMaxBodyBytes(1000);
  TestHttpServer server([](const TestRequest& r) {
    TestResponse response = TestResponse::Ok(std::string(r.path == "/small" ? 1000 : 1001, 'x'));
    // Without a declared length the client cannot refuse up front and has to count what arrives.
    // The path excludes the query, so "/small?unsized" still gets the 1000-byte body.
    response.send_length = r.query != "unsized";
    return response;
  });
  const std::string big_file = WriteFile("big.txt", std::string(1001, 'y'));

  struct Case {
    std::string url;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{{server.Url("/small"), true},
                                         {server.Url("/small?unsized"), true},
                                         {server.Url("/big"), false},          // refused from Content-Length
                                         {server.Url("/big?unsized"), false},  // refused while receiving
                                         {"file://" + big_file, false}}) {
    auto request = Finished(WebRequest::Get(c.url));
    EXPECT_EQ(request->ok(), c.ok) << c.url << ": " << request->error();
    if (!c.ok) {
      EXPECT_NE(request->error().find("too large"), std::string::npos) << c.url << ": " << request->error();
      // A refused body may leave a part behind, but never more than the cap.
      EXPECT_LE(request->text().size(), 1000u) << c.url;
    }
  }
}

TEST_F(WebRequestTest, RedirectsAreBoundedAndStayOnTheWeb) {
  const std::string secret = WriteFile("secret.txt", "local file");
  TestHttpServer server([&](const TestRequest& r) {
    if (r.path == "/ok") return TestResponse::Ok("landed");
    // "/loop" leads to itself, "/once" to "/ok", and any other path, such as "/to-file", to the
    // local file.
    return TestResponse::Redirect(r.path == "/loop"   ? "/loop"
                                  : r.path == "/once" ? "/ok"
                                                      : "file://" + secret);
  });

  auto once = Finished(WebRequest::Get(server.Url("/once")));
  EXPECT_TRUE(once->ok()) << once->error();
  EXPECT_EQ(once->text(), "landed");

  // The server has already counted "/once" and "/ok", so the loop is measured as a difference.
  const int before = server.RequestCount();
  auto loop = Finished(WebRequest::Get(server.Url("/loop")));
  EXPECT_FALSE(loop->ok());
  EXPECT_NE(loop->error().find("redirect"), std::string::npos) << loop->error();
  // The first request plus one for each redirect followed; the redirect past the limit must not
  // reach the server.
  EXPECT_EQ(server.RequestCount() - before, 1 + WebRequestPump::kMaxRedirects);

  auto to_file = Finished(WebRequest::Get(server.Url("/to-file")));
  EXPECT_FALSE(to_file->ok());
  EXPECT_EQ(to_file->text().find("local file"), std::string::npos);
}

// An HTTP error status makes the request fail, yet the status and the server's reply stay readable
// beside the error text.
TEST_F(WebRequestTest, ErrorStatusIsAnErrorWithItsBody) {
  TestHttpServer server([](const TestRequest&) { return TestResponse::Reply(503, "busy"); });
  auto request = Finished(WebRequest::Get(server.Url("/init_and.php?version=103")));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 503);
  EXPECT_EQ(request->error(), "HTTP 503");
  EXPECT_EQ(request->text(), "busy");
}

TEST_F(WebRequestTest, StalledServerTimesOut) {
  // Short limits keep the test quick; they must be set before the request is made.
  WebRequestPump::SetTimeouts(std::chrono::milliseconds(1000), std::chrono::milliseconds(200));
  TestHttpServer server([](const TestRequest&) { return TestResponse::Stall(); });
  auto request = Finished(WebRequest::Get(server.Url("/stall")));
  EXPECT_FALSE(request->ok());
  // Leaving out the first letter lets both "Timeout" and "timeout" match.
  EXPECT_NE(request->error().find("imeout"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, AbortShutdownAndReleaseEndTransfersInFlight) {
  TestHttpServer server([](const TestRequest&) { return TestResponse::Stall(); });
  auto aborted = WebRequest::Get(server.Url("/a"));
  auto at_shutdown = WebRequest::Get(server.Url("/b"));
  WebRequest::Get(server.Url("/c"));  // released at once: its transfer goes with it
  for (int i = 0; i < 20; ++i) WebRequestPump::Poll();
  // Three were started, but the one nobody holds is gone, and the stalled server keeps the other
  // two from finishing.
  EXPECT_EQ(WebRequestPump::InFlight(), 2u);

  aborted->Abort();
  // Abort settles the request itself; no further poll is needed.
  EXPECT_TRUE(aborted->isDone());
  EXPECT_EQ(aborted->error(), "request aborted");
  WebRequestPump::Shutdown();
  EXPECT_TRUE(at_shutdown->isDone());
  EXPECT_EQ(at_shutdown->error(), "request aborted");
  EXPECT_EQ(WebRequestPump::InFlight(), 0u);

  // The pump starts again for the next request.
  const std::string path = WriteFile("after.txt", "again");
  EXPECT_EQ(Finished(WebRequest::Get("file://" + path))->text(), "again");
}

TEST_F(WebRequestTest, TlsTrustsOnlyTheConfiguredCaFile) {
  TestCertificate served;
  TestCertificate other;
  const std::string served_pem = (dir_ / "served.pem").string();
  const std::string other_pem = (dir_ / "other.pem").string();
  served.WritePem(served_pem);
  other.WritePem(other_pem);
  TestHttpServer server([](const TestRequest&) { return TestResponse::Ok("secure"); },
                        served.ServerContext());

  struct Case {
    std::string ca_file;
    bool ok;
  };
  // The accepted case comes first on purpose of the check: a verified connection carried over to
  // the next request would let the wrong CA file pass. Each change of CA file has to count for the
  // very next request.
  for (const Case& c : std::vector<Case>{{served_pem, true}, {other_pem, false}, {"", false}}) {
    WebRequestPump::SetCaFile(c.ca_file);
    auto request = Finished(WebRequest::Get(server.Url("/secure")));
    EXPECT_EQ(request->ok(), c.ok) << c.ca_file << ": " << request->error();
    if (c.ok) {
      EXPECT_EQ(request->text(), "secure");
    } else {
      EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    }
  }
}

// A verified https server that redirects to plain http must not get its reply read unencrypted.
TEST_F(WebRequestTest, RedirectsFromHttpsNeverGoDownToHttp) {
  TestHttpServer plain([](const TestRequest&) { return TestResponse::Ok("plaintext reply"); });
  TestCertificate served;
  const std::string pem = (dir_ / "served.pem").string();
  served.WritePem(pem);
  TestHttpServer secure(
      [&](const TestRequest& r) {
        if (r.path == "/up") return TestResponse::Ok("still encrypted");
        // "/down" points to the plain server, anything else to "/up" on the same https server.
        return TestResponse::Redirect(r.path == "/down" ? plain.Url("/settings") : "/up");
      },
      served.ServerContext());
  WebRequestPump::SetCaFile(pem);

  auto down = Finished(WebRequest::Get(secure.Url("/down")));
  EXPECT_FALSE(down->ok());
  EXPECT_EQ(down->text().find("plaintext"), std::string::npos);
  // The plain server must not even be asked; dropping its reply afterwards would not be enough.
  EXPECT_EQ(plain.RequestCount(), 0);
  // The counterpart: a redirect that stays on https is followed, so the failure above comes from
  // the change of scheme and not from redirects or the certificate.
  auto same = Finished(WebRequest::Get(secure.Url("/same")));
  EXPECT_TRUE(same->ok()) << same->error();
  EXPECT_EQ(same->text(), "still encrypted");
}

}  // namespace
}  // namespace mw
