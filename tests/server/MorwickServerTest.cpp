/*
 * Drives a MorwickServer through real HTTPS requests and checks both what comes back and what the
 * server keeps. A test first calls the fixture's StartServer, because Client() and GetBoot() take
 * the port, paths and certificate from the running server_. Results are then read from the
 * response, or straight from server_ through its journal, log store, fault table and control
 * token. The data folder data_ lives as long as the test, not the server, so a second server
 * started in one test finds the files the first one left.
 */
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "server/MorwickServer.h"
#include "tests/server/ServerFixture.h"

namespace mw::server::testing {
namespace {

using nlohmann::json;

TEST_F(ServerTest, BootReplyHasEveryMemberAsAString) {
  StartServer();
  auto res = GetBoot();
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  ASSERT_EQ(res->status, 200);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: a charset after the media type does not fail it.
  EXPECT_EQ(res->get_header_value("Content-Type").rfind("application/json", 0), 0u);

  const json reply = json::parse(res->body);
  ASSERT_TRUE(reply.is_object());
  std::set<std::string> names;
  for (const auto& [name, value] : reply.items()) {
    names.insert(name);
    EXPECT_TRUE(value.is_string()) << name;
  }
  // Comparing whole sets fails on an extra member as well as on a missing one, so a member added
  // to the reply has to be added here too.
  EXPECT_EQ(names, (std::set<std::string>{"apply", "vintra", "jisha_webview", "pause_limit_secound",
                                          "menu_limit_secound", "menu_limit_count", "ads_kidou"}));
  EXPECT_EQ(reply["menu_limit_count"], "3");

  // The journal shows what the game asked with, e.g. its install marker.
  const json entries = server_->journal().Entries();
  // GetBoot sent the only request so far, hence one entry. The path is kept apart from the query,
  // whose fields can be looked up by name.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["path"], server_->BootPath());
  EXPECT_EQ(entries[0]["query"]["installsend"], "1");
}

TEST_F(ServerTest, ConfiguredRepliesAreServed) {
  ServerOptions options;
  // The number 1 for "apply" breaks the all-strings form of the default reply on purpose. Getting
  // the same text back shows that the raw reply is sent as configured and not rebuilt.
  options.config.boot_reply_raw = R"({"apply":1,"vintra":"true"})";
  options.config.game_settings.emplace_back("hint_limit", " 3 ");
  // Both the ampersand and the less-than sign need escaping in XML. Left as they are, they would
  // make the document fail to parse or change the text read back below.
  options.config.application_settings.emplace_back("notice", "a < b & \"c\"");
  options.config.ad_page.title = "<script>alert(1)</script>";
  StartServer(options);
  auto client = Client();

  auto boot = GetBoot();
  ASSERT_TRUE(boot);
  EXPECT_EQ(boot->body, R"({"apply":1,"vintra":"true"})");

  auto settings = client->Get(server_->SettingsPath() + "?version=103");
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->status, 200);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(settings->body.c_str())) << settings->body;
  // By default pugixml drops text that is only blanks but does not trim other text, so the blanks
  // around the 3 must have been in the document the server sent.
  EXPECT_STREQ(doc.first_element_by_path("settings/game/hint_limit").text().get(), " 3 ");
  EXPECT_STREQ(doc.first_element_by_path("settings/notice").text().get(), "a < b & \"c\"");
  // Values keep their surrounding blanks exactly; stripping them is the reader's job.
  EXPECT_STREQ(doc.first_element_by_path("settings/game/tool_top").text().get(), "\n    0\n  ");
  EXPECT_STREQ(doc.first_element_by_path("settings/game/tool_bottom_ipad").text().get(),
               "\u3000"
               "0"
               "\u3000");

  auto page = client->Get(server_->AdPagePath() + "?appid=com.example.morwick&version=1.0.2&os=Android");
  ASSERT_TRUE(page);
  // The first check alone would also pass if the title were missing; the second proves that it is
  // there in escaped form.
  EXPECT_EQ(page->body.find("<script>"), std::string::npos);
  EXPECT_NE(page->body.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>"), std::string::npos);
}

TEST_F(ServerTest, SettingsDocumentHasSettingsRootAndGameChild) {
  StartServer();
  auto res = Client()->Get(server_->SettingsPath() + "?version=103");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(res->body.c_str()));
  EXPECT_STREQ(doc.document_element().name(), "settings");
  EXPECT_TRUE(doc.first_element_by_path("settings/game"));
  // A path that is not found gives an empty element whose text reads as "", so a missing setting
  // fails this comparison instead of crashing the test.
  EXPECT_STREQ(doc.first_element_by_path("settings/adenable").text().get(), "adon");
}

TEST_F(ServerTest, AdPageHasTitleTextAndLink) {
  StartServer();
  auto res = Client()->Get(server_->AdPagePath() + "?appid=com.example.morwick&version=1.0.2&os=Android");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/html", 0), 0u);
  const auto& page = ServerConfig::Defaults().ad_page;
  // The default title is searched for unescaped. That works only while it holds no character the
  // page escapes, such as the less-than sign in the test above.
  EXPECT_NE(res->body.find("<title>" + page.title + "</title>"), std::string::npos);
  EXPECT_NE(res->body.find("<a href=\"" + page.link_url + "\">"), std::string::npos);
}

TEST_F(ServerTest, ShareTextByNumberFallsBackToDefault) {
  StartServer();
  auto client = Client();
  const auto& share = ServerConfig::Defaults().share;
  struct Case {
    httplib::Params form;
    std::string text;
  };
  // Number 77 stands for one the default table does not list, so it must get default_text. Adding
  // a text for 77 to the defaults would break this case.
  const Case cases[] = {
      {{{"type", "twitter"}, {"com", "1"}}, share.texts.at("1")},
      {{{"type", "line"}, {"com", "77"}}, share.default_text},
      {{{"com", "9"}}, share.texts.at("9")},  // the plain share post sends no type
  };
  for (const auto& c : cases) {
    auto res = client->Post(server_->SharePath(), c.form);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, c.text);
  }
}

TEST_F(ServerTest, RequestsMissingWhatTheGameSendsAreRejected) {
  StartServer();
  auto client = Client();
  struct Case {
    std::string method, target;
    httplib::Params form;
    std::string missing;
  };
  const std::string boot = server_->BootPath();
  // Each request leaves out the field named in its last column. The log upload lacks clearstage as
  // well, yet the reply is expected to name hash.
  const Case cases[] = {
      {"GET", boot + "?os=android&version=1.0.2&bundle=b&lang=English", {}, "installsend"},
      {"GET", boot + "?installsend=1&os=android&version=1.0.2&bundle=b", {}, "lang"},
      {"GET", server_->AdPagePath() + "?appid=a&os=Android", {}, "version"},
      {"GET", server_->SettingsPath(), {}, "version"},
      {"POST", MorwickServer::LogUploadPath(), {{"os", "android"}, {"aid", "1"}}, "hash"},
      {"POST", server_->SharePath(), {{"type", "line"}}, "com"},
  };
  for (const auto& c : cases) {
    auto res = c.method == "GET" ? client->Get(c.target) : client->Post(c.target, c.form);
    ASSERT_TRUE(res) << c.target;
    EXPECT_EQ(res->status, 400) << c.target;
    // The quotes belong to the search, so a reply that merely contains the letters, such as
    // "language" for lang, does not count as naming the field.
    EXPECT_NE(res->body.find("\"" + c.missing + "\""), std::string::npos) << res->body;
  }
  // One of the refused requests was a log upload; a refusal must come before anything is written.
  EXPECT_TRUE(server_->log_store().ReadAll().empty());

  auto unknown = client->Get("/app/other/init.php");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

TEST_F(ServerTest, LogUploadsAreStoredAndReadBack) {
  StartServer();
  auto client = Client();
  for (const char* stage : {"2", "3"}) {
    auto res = client->Post(
        MorwickServer::LogUploadPath(),
        httplib::Params{
            {"hash", "c29tZSBjb29raWU="}, {"os", "android"}, {"aid", "101"}, {"clearstage", stage}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  // A byte that is not UTF-8 must not cost the record.
  auto odd = client->Post(MorwickServer::LogUploadPath(), "hash=h&os=android&aid=101&clearstage=%FF",
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->status, 200);

  const auto records = server_->log_store().ReadAll();
  ASSERT_EQ(records.size(), 3u);
  // The hash ends in an equals sign, which also separates names from values in a form. It has to
  // come through the encoding unchanged.
  EXPECT_EQ(records[0]["fields"],
            (json{{"hash", "c29tZSBjb29raWU="}, {"os", "android"}, {"aid", "101"}, {"clearstage", "2"}}));
  EXPECT_EQ(records[1]["fields"]["clearstage"], "3");
  // Only the type is pinned, not what the byte became. nlohmann's dump throws on invalid UTF-8
  // unless told otherwise, so such a byte must be dealt with before or while the record is
  // written.
  EXPECT_TRUE(records[2]["fields"]["clearstage"].is_string());

  // The same records survive the server: a new store on the file reads them, and so does the
  // control endpoint.
  server_->Stop();
  EXPECT_EQ(LogStore(data_.path() / "appli_log.jsonl").ReadAll(), records);
  // This replaces server_ with a new server on the same data_ folder, so the three records it
  // lists can only come from the file.
  StartServer();
  auto listed = Client()->Get("/__control/records", ControlHeaders());
  ASSERT_TRUE(listed);
  EXPECT_EQ(json::parse(listed->body).size(), 3u);
}

TEST_F(ServerTest, LogUploadThatCannotBeStoredIsAnError) {
  StartServer();
  // A directory cannot be opened for appending, not even by root, whom permission bits would not
  // stop. It is made after StartServer so that the failure falls on the upload and not on
  // start-up.
  std::filesystem::create_directory(data_.path() / "appli_log.jsonl");  // the file's place is taken
  auto res =
      Client()->Post(MorwickServer::LogUploadPath(),
                     httplib::Params{{"hash", "h"}, {"os", "android"}, {"aid", "1"}, {"clearstage", "1"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);
}

TEST_F(ServerTest, BodiesOverTheCapAreRefused) {
  ServerOptions options;
  options.max_body_bytes = 1024;
  StartServer(options);
  auto client = Client();
  const std::string prefix = "hash=h&os=android&aid=1&clearstage=";
  // The prefix has 35 characters, so 989 sevens bring the body to exactly 1024 bytes. That one
  // must pass and the body one byte longer must not, which makes the cap inclusive.
  const std::string fits = prefix + std::string(1024 - prefix.size(), '7');
  const std::string too_big = fits + "7";

  auto ok = client->Post(MorwickServer::LogUploadPath(), fits, "application/x-www-form-urlencoded");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  auto refused = client->Post(MorwickServer::LogUploadPath(), too_big, "application/x-www-form-urlencoded");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);

  // Without a length up front the cap still holds.
  auto chunked = Client()->Post(
      MorwickServer::LogUploadPath(),
      [&](size_t offset, httplib::DataSink& sink) {
        // The offset counts the bytes already sent. The 1025 bytes go out as ten pieces of 100 and
        // one of 25, and the call after that ends the body.
        if (offset < too_big.size()) {
          sink.write(too_big.data() + offset, std::min<size_t>(100, too_big.size() - offset));
        } else {
          sink.done();
        }
        return true;
      },
      "application/x-www-form-urlencoded");
  ASSERT_TRUE(chunked) << httplib::to_string(chunked.error());
  EXPECT_EQ(chunked->status, 413);
  // Only the body that fitted was stored; neither refused one left a partial record.
  EXPECT_EQ(server_->log_store().ReadAll().size(), 1u);
}

// Without the token of the server's data folder the control endpoint answers nothing: it can switch
// faults and read what players uploaded.
TEST_F(ServerTest, TheControlEndpointAnswersOnlyItsToken) {
  StartServer();
  const std::string token = server_->control_token();
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(std::filesystem::status(server_->ControlTokenFile()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::filesystem::status(data_.path()).permissions(), std::filesystem::perms::owner_all);

  struct Case {
    const char* what;
    httplib::Headers headers;
    int status;
  };
  std::string wrong = token;
  // Changing just the last character keeps the length and the first 63 characters right, so a
  // comparison that stops early would be caught. The choice between 0 and 1 makes sure that the
  // character really changes.
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  // The right token must stay last: its POST switches a fault on, and the refused cases check that
  // none is set.
  for (const Case& c :
       {Case{"no token", {}, 401}, Case{"wrong token", {{ControlToken::kHeader, wrong}}, 401},
        Case{"empty token", {{ControlToken::kHeader, ""}}, 401}, Case{"the token", ControlHeaders(), 200}}) {
    SCOPED_TRACE(c.what);
    for (const char* path : {"/__control", "/__control/records", "/__control/requests"}) {
      auto res = Client()->Get(path, c.headers);
      ASSERT_TRUE(res);
      EXPECT_EQ(res->status, c.status) << path;
    }
    auto set = Client()->Post("/__control", c.headers, httplib::Params{{"fault", "status"}, {"code", "500"}});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, c.status);
    if (c.status != 200) {
      // A 401 alone would not show whether the fault had been set before the request was refused,
      // so the fault table is asked directly.
      EXPECT_EQ(server_->faults().Lookup(server_->BootPath()).kind, Fault::Kind::kNone);
    }
  }

  // A second server on the same folder (a second ./run) shares the token; a restart keeps it.
  ServerOptions second;
  second.data_dir = data_.path();
  // server_ is still running here, so both servers use the folder at the same time and the second
  // must take over the existing token instead of writing a new one.
  MorwickServer other(second);
  other.Start();
  EXPECT_EQ(other.control_token(), token);
}

TEST_F(ServerTest, BusyPortIsAnError) {
  StartServer();
  ServerOptions second;
  second.data_dir = data_.path();
  second.port = server_->port();
  // Sharing the data folder is allowed, as the test above shows, so the port is the only thing
  // left for Start to fail on.
  EXPECT_THROW(MorwickServer(second).Start(), std::runtime_error);
  auto res = GetBoot();  // the first server still has the port to itself
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

}  // namespace
}  // namespace mw::server::testing
