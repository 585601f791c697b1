// The settings refresh against the reference server: values written into the table with blanks
// stripped, the stop at a missing key, the one-minute rule, and what a failing, stalled or malformed
// server leaves behind.
#include "net/LoadXmlUtility.h"
#include "net/SettingsXml.h"
#include "settings/RynData.h"
#include "tests/net/NetServerTest.h"

namespace morwick_net_testing {
namespace {

using Ryn::Data;
using Ryn::Extensions::DATA_TYPE;
using Ryn::Extensions::DEVICE_TYPE;
using Ryn::Extensions::LOAD_TYPE;
using Kind = mw::server::Fault::Kind;

// Refreshes a small settings table from the reference server and checks which entries change,
// which keep their packaged value and what is logged. The fixture leaves the server unstarted, so
// a test can adjust the options before it calls Serve. A refresh runs as a routine: it consults
// the stored time if asked to, downloads and parses the document, then walks the table in order
// and writes stripped values. A failure before the walk leaves the table as it was, while a
// missing key leaves the entries ahead of it refreshed.
Data Entry(const std::string& key, const std::string& value, DATA_TYPE type = DATA_TYPE::APPLI,
           LOAD_TYPE load = LOAD_TYPE::ON, DEVICE_TYPE device = DEVICE_TYPE::ALL) {
  Data d;
  d.key = key;
  d.value = value;
  d.datatype = type;
  d.loadtype = load;
  d.devicetype = device;
  return d;
}

class LoadXmlUtilityTest : public NetServerTest {
 protected:
  // The table mixes entries that may be refreshed with ones that must stay: packaged_only by its
  // load type, ios_only by its device type, and the key None. The server offers a value for each
  // of these too, so an unwanted write would show.
  void SetUp() override {
    NetServerTest::SetUp();
    Ryn::RynDataAsset table;
    table.datas = {Entry("adenable", "adon"),
                   Entry("tool_top", "0", DATA_TYPE::GAME),
                   Entry("tool_bottom", "0", DATA_TYPE::GAME),
                   Entry("later", "x"),
                   Entry("empty", "kept"),
                   Entry("packaged_only", "local", DATA_TYPE::APPLI, LOAD_TYPE::OFF),
                   Entry("None", "never"),
                   Entry("ios_only", "ios", DATA_TYPE::APPLI, LOAD_TYPE::ON, DEVICE_TYPE::IOS)};
    Ryn::Extensions::RynDataUtility::Use(table);
    options_.config.application_settings = {{"adenable", "\n ad\xE3\x80\x80off\t"},
                                            {"later", "y"},
                                            {"empty", " \n "},
                                            {"packaged_only", "remote"},
                                            {"None", "remote"},
                                            {"ios_only", "remote"}};
    options_.config.game_settings = {{"tool_top", " 1 0 "}, {"tool_bottom", "<b>&amp;</b>"}};
  }
  mw::RoutineHandle Refresh(bool ischeck = false) {
    return owner_->StartRoutine("refresh", LoadXmlUtility::ILoad(ischeck));
  }
  size_t SettingsRequests() const { return RequestsTo(server_->SettingsPath()).size(); }
  std::string Setting(const std::string& key) { return Ryn::RynData::GetString(key); }
  void ExpectPackagedValues() {
    EXPECT_EQ(Setting("adenable"), "adon");
    EXPECT_EQ(Setting("tool_top"), "0");
  }

  mw::server::ServerOptions options_;
};

TEST_F(LoadXmlUtilityTest, RefreshWritesStrippedValuesIntoTheRefreshableEntries) {
  Serve(options_);
  ASSERT_TRUE(RunToEnd(Refresh()));

  EXPECT_EQ(Setting("adenable"), "adoff");  // line feed, blank, ideographic space and tab gone
  // The value " 1 0 " loses its inner blank as well as the outer ones, so it reads as 10.
  EXPECT_EQ(Ryn::RynData::GetInt("tool_top"), 10);
  EXPECT_EQ(Setting("tool_bottom"), "<b>&amp;</b>");  // markup in a value arrives as text
  EXPECT_EQ(Setting("later"), "y");
  EXPECT_EQ(Setting("empty"), "kept");  // nothing left after stripping: packaged value
  EXPECT_EQ(Setting("packaged_only"), "local");
  EXPECT_EQ(Ryn::Extensions::RynDataUtility::LoadAsset()->datas[6].value, "never");
  EXPECT_EQ(Ryn::Extensions::RynDataUtility::LoadAsset()->datas[7].value, "ios");
  const auto requests = RequestsTo(server_->SettingsPath());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["query"]["version"], "103");
  EXPECT_TRUE(LogHas(mw::LogLevel::Info,
                     "XMLFilePath------------>" + server_->GameRoot() + "morwick/init_and.php?version=103"));
  EXPECT_EQ(LogCount("LoadXML Err"), 0);
  EXPECT_FALSE(LoadXmlUtility::IsTimeout());
}

TEST_F(LoadXmlUtilityTest, MissingKeyStopsTheRefreshThere) {
  // Table order decides the outcome: adenable and tool_top come before the gap and are written,
  // while later is not reached although the server has a value for it.
  options_.config.game_settings = {{"tool_top", "7"}};  // tool_bottom is missing
  Serve(options_);
  ASSERT_TRUE(RunToEnd(Refresh()));
  EXPECT_EQ(Setting("adenable"), "adoff");  // before the gap: refreshed
  EXPECT_EQ(Setting("tool_top"), "7");
  EXPECT_EQ(Setting("later"), "x");  // after it: untouched
  EXPECT_TRUE(LogHas(mw::LogLevel::Warning,
                     "LoadXML Err!!!\nthe settings document has no element settings/game/tool_bottom"));
}

TEST_F(LoadXmlUtilityTest, AtMostOneCheckedRefreshAMinute) {
  Serve(options_);
  ASSERT_TRUE(RunToEnd(Refresh(true)));
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "LoadXml:start update"));
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("getSettingXmlTime"), "06/11/2024 09:30:00");
  EXPECT_EQ(SettingsRequests(), 1u);

  now_.tm_sec = 30;  // 30 s later
  mw::Log::Clear();
  mw::RoutineHandle h = Refresh(true);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "LoadXml:dont update"));
  EXPECT_EQ(SettingsRequests(), 1u);

  ASSERT_TRUE(RunToEnd(Refresh(false)));  // an unchecked refresh ignores the rule
  EXPECT_EQ(SettingsRequests(), 2u);

  // Exactly sixty seconds are enough. The unchecked refresh ran at 09:30:30; had it stored its
  // time, only thirty seconds would have passed and this one would be refused.
  now_ = At(2024, 6, 11, 9, 31, 0);  // a minute after the last checked start
  ASSERT_TRUE(RunToEnd(Refresh(true)));
  EXPECT_EQ(SettingsRequests(), 3u);
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("getSettingXmlTime"), "06/11/2024 09:31:00");
}

TEST_F(LoadXmlUtilityTest, FailedDownloadStillCountsForTheRuleAndAnUnreadableTimeRefreshes) {
  Serve(options_);
  // A stored time that can't be parsed does not block: the refresh goes ahead and overwrites it
  // with a readable one.
  mw::PrefsStore::Instance().SetString("getSettingXmlTime", "yesterday-ish");
  Fault(server_->SettingsPath(), Kind::kStatus, 503);
  ASSERT_TRUE(RunToEnd(Refresh(true)));
  EXPECT_TRUE(LogHas(mw::LogLevel::Error, "HTTP 503"));
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("getSettingXmlTime"), "06/11/2024 09:30:00");
  ExpectPackagedValues();
  Fault(server_->SettingsPath(), Kind::kNone);
  // The time was stored despite the 503, so this call at the same clock time is refused at once,
  // even though the fault is lifted.
  Refresh(true);
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "LoadXml:dont update"));
}

TEST_F(LoadXmlUtilityTest, BrokenRepliesLeaveThePackagedValues) {
  Serve(options_);
  const struct {
    Kind kind;
    const char* logged;
  } cases[] = {
      {Kind::kMalformed, "LoadXML Err!!!\nsettings document is not well-formed XML"},
      {Kind::kEmpty, "LoadXML Err!!!\nsettings document is not well-formed XML: No document element"}};
  for (const auto& c : cases) {
    mw::Log::Clear();
    Fault(server_->SettingsPath(), c.kind);
    ASSERT_TRUE(RunToEnd(Refresh()));
    EXPECT_EQ(LogCount(c.logged), 1) << c.logged;
    ExpectPackagedValues();
  }
}

TEST_F(LoadXmlUtilityTest, OversizedDocumentIsRefusedUnread) {
  // The value alone fills the limit, so the elements around it push the document over.
  options_.config.application_settings = {{"adenable", std::string(SettingsXml::kMaxBytes, 'x')}};
  Serve(options_);
  ASSERT_TRUE(RunToEnd(Refresh()));
  EXPECT_EQ(LogCount("LoadXML Err!!!\nsettings document of "), 1);
  EXPECT_EQ(LogCount("bytes is larger than the limit of 262144 bytes"), 1);
  ExpectPackagedValues();
}

TEST_F(LoadXmlUtilityTest, StalledServerTimesOutAfterTenSeconds) {
  Serve(options_);
  int timeouts = 0;
  // The listener refers to a local counter, so it is removed at the end of the test, before that
  // counter is gone.
  const int id = LoadXmlUtility::AddOnLoadTimeout([&] { ++timeouts; });
  Fault(server_->SettingsPath(), Kind::kStall);
  mw::RoutineHandle h = Refresh();
  ASSERT_TRUE(RunUntil([&] { return server_->faults().StalledCount() == 1; }));
  // Reaches 9.75 s in exact quarter steps; the next 0.25 lands on 10.0, where the time-out is
  // announced once.
  AdvanceTo(9.75);
  EXPECT_EQ(timeouts, 0);
  mw::Engine::Tick(0.25f);
  EXPECT_TRUE(LoadXmlUtility::IsTimeout());
  EXPECT_EQ(timeouts, 1);
  EXPECT_TRUE(LogHas(mw::LogLevel::Warning,
                     "XML Timeout: " + server_->GameRoot() + "morwick/init_and.php?version=103"));
  ASSERT_TRUE(RunToEnd(h));
  EXPECT_TRUE(LogHas(mw::LogLevel::Error, "File Not Found"));
  ExpectPackagedValues();
  LoadXmlUtility::RemoveOnLoadTimeout(id);
}

TEST_F(LoadXmlUtilityTest, UnreachableServerIsLoggedAsAnError) {
  Serve(options_);
  // Overrides the root that Serve has just set, so the request goes to a port with no listener and
  // the real server's journal stays empty.
  ServerExamination::SetServerRoot("https://127.0.0.1:1/");  // nothing listens there
  ASSERT_TRUE(RunToEnd(Refresh()));
  EXPECT_EQ(mw::Log::Entries().back().level, mw::LogLevel::Error);
  ExpectPackagedValues();
  EXPECT_TRUE(RequestsTo(server_->SettingsPath()).empty());
}

// The document reader alone, on shapes the reference server never sends.
TEST(SettingsXmlTest, ReadsTextBelowTheElementAndRefusesDeepNesting) {
  pugi::xml_document doc;
  // Entry a joins the text of its own node, the nested element and the CDATA section, "1", "2" and
  // " 3", and stripping the blank gives 123. The empty b leaves the old value in place. In c the
  // line end is read as one line feed, which stripping removes, so x, the written carriage return
  // and y remain.
  SettingsXml::Parse("<settings><a>1<i>2</i><![CDATA[ 3]]></a><c>x&#13;\r\ny</c><game><b/></game></settings>",
                     doc);
  Ryn::RynDataAsset table;
  table.datas = {Entry("a", "old"), Entry("b", "old", DATA_TYPE::GAME), Entry("c", "old")};
  SettingsXml::Apply(doc, table);
  EXPECT_EQ(table.datas[0].value, "123");
  EXPECT_EQ(table.datas[1].value, "old");
  EXPECT_EQ(table.datas[2].value, "x\ry");  // a written carriage return stays; a line end is one line feed

  std::string deep = "<settings>";
  // Together with settings itself the nesting is kMaxDepth + 1 levels, one too many, though the
  // text is otherwise well-formed.
  for (int i = 0; i < SettingsXml::kMaxDepth; ++i) deep += "<n>";
  for (int i = 0; i < SettingsXml::kMaxDepth; ++i) deep += "</n>";
  deep += "</settings>";
  EXPECT_THROW(SettingsXml::Parse(deep, doc), std::runtime_error);
  // The document held the first example until this parse; a refused text leaves it empty instead
  // of keeping the earlier settings.
  EXPECT_FALSE(doc.first_child());
  EXPECT_THROW(SettingsXml::Parse("<settings><a>1</a>", doc), std::runtime_error);
}

}  // namespace
}  // namespace morwick_net_testing
