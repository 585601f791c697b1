// The share buttons against the reference server: account links by service, the share text fetched by its
// number (the server answers by the posted number) and escaped into the service's composer link, the plain
// share-text post, and a failed fetch that opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Social.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/services/WebRequest.h"
#include "tests/app/BootServerTest.h"

using namespace morwick_boot_testing;

namespace {

// Runs a share button against a local reference server and the silent audio backend. A tap plays
// the button sound and, depending on the service, opens an account link or posts a text number; a
// fetched text is escaped into a composer link or just logged. Fetches finish during later frames,
// so the tests run the engine until a link, a log entry or a request shows up. Links, sounds and
// server requests are each recorded and compared.
constexpr const char* kSharePath = "/morwick/share/str.php";
constexpr const char* kText = "Room 3 & the + key? 100%";

class SocialTest : public BootServerTest {
 protected:
  // The base fixture comes first, since the rest builds on it. The player becomes the current one
  // before any button is tapped, and the trace hook keeps the names of entries of kind "sound"
  // alone. The scene builder returns an empty scene for whatever name is asked, so loading
  // "Select" needs no scene file.
  void SetUp() override {
    BootServerTest::SetUp();
    backend_ = std::make_shared<mw::SilentAudioBackend>([] { return mw::Time::time(); });
    player_ = std::make_unique<mw::AudioItemPlayer>(backend_);
    player_->AddItem({"btn", "btn", "SE", 1.0f, false});
    player_->SetTraceHook([this](const std::string& kind, const std::string& name) {
      if (kind == "sound") sounds_.push_back(name);
    });
    mw::AudioItemPlayer::SetCurrent(player_.get());
    saved_twitter_ = MainController::TWITTER_URL;
    saved_line_ = MainController::LINE_URL;
    MainController::TWITTER_URL = "https://short.example.test/morwickstudio";
    MainController::LINE_URL = "https://chat.example.test/morwickstudio";
    mw::SceneManager::SetBuilder([](const std::string& n) { return std::make_unique<mw::Scene>(n); });
    mw::SceneManager::LoadSceneNow("Select");
    social_ = mw::SceneManager::CreateObject("ShareBtn")->AddComponent<Social>();
  }
  // The current player is cleared here, while player_ still exists; the member is destroyed only
  // after TearDown, so no pointer to a dead player stays behind.
  void TearDown() override {
    BootServerTest::TearDown();
    mw::AudioItemPlayer::SetCurrent(nullptr);
    MainController::TWITTER_URL = saved_twitter_;
    MainController::LINE_URL = saved_line_;
  }

  // Number 3 is the one text set here; another number gets the server's default text. Tests that
  // fetch nothing need not call this.
  void ServeText() {
    mw::server::ServerOptions o;
    o.config.share.texts["3"] = kText;
    Serve(o);
  }

  std::shared_ptr<mw::SilentAudioBackend> backend_;
  std::unique_ptr<mw::AudioItemPlayer> player_;
  std::vector<std::string> sounds_;
  Social* social_ = nullptr;
  std::string saved_twitter_, saved_line_;
};

TEST_F(SocialTest, OnSnsPlaysTheButtonSoundAndOpensTheAccountOfItsService) {
  using T = Social::SNSType;
  // LINE_FRIENDS shares the LINE account link. FaceBook has no link, yet its tap still plays the
  // sound.
  const struct {
    T type;
    std::vector<std::string> opened;
  } cases[] = {
      {T::Twitter, {"https://short.example.test/morwickstudio"}},
      {T::LINE, {"https://chat.example.test/morwickstudio"}},
      {T::LINE_FRIENDS, {"https://chat.example.test/morwickstudio"}},
      {T::FaceBook, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    mw::OpenUrl::ClearOpened();
    sounds_.clear();
    social_->type = c.type;
    social_->OnSNS();
    EXPECT_EQ(sounds_, std::vector<std::string>{"btn"});
    EXPECT_EQ(mw::OpenUrl::Opened(), c.opened);
  }
}

TEST_F(SocialTest, TwitterAndLinePostTheTextNumberAndOpenTheComposerWithTheEscapedText) {
  ServeText();
  // The text holds spaces, "&", "+", "?" and "%". The two checks make sure the expected value is
  // really escaped: a raw "&" would end the text field of the composer link early.
  const std::string escaped = mw::WebRequest::Escape(kText);
  ASSERT_EQ(escaped.find(' '), std::string::npos);
  ASSERT_EQ(escaped.find('&'), std::string::npos);

  social_->Twitter(3);
  EXPECT_EQ(social_->type, Social::SNSType::Twitter);
  ASSERT_TRUE(RunUntil([] { return !mw::OpenUrl::Opened().empty(); }));
  EXPECT_EQ(mw::OpenUrl::Opened().back(), Social::TWITTER_WEB_URL + "intent/tweet?&text=" + escaped);

  // Emptied first, because the wait below ends as soon as the list has an entry and the Twitter
  // link would satisfy it at once.
  mw::OpenUrl::ClearOpened();
  social_->LINE(7);  // no text of its own: the server's default text
  EXPECT_EQ(social_->type, Social::SNSType::LINE);
  ASSERT_TRUE(RunUntil([] { return !mw::OpenUrl::Opened().empty(); }));
  EXPECT_EQ(mw::OpenUrl::Opened().back(),
            Social::LINE_WEB_URL + "R/msg/text/?" +
                mw::WebRequest::Escape(mw::server::ServerConfig::Defaults().share.default_text));

  // One post per call, in call order, so posts[0] belongs to the Twitter request.
  nlohmann::json posts = RequestsTo(kSharePath);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0]["method"], "POST");
  EXPECT_EQ(posts[0]["query"], nlohmann::json::object()) << "the fields travel in the form, not the URL";
}

TEST_F(SocialTest, TheShareTextPostLogsTheTextOfItsNumberAndOpensNothing) {
  ServeText();
  social_->type = Social::SNSType::All;
  // For the type All, the number comes from the component's field instead of an argument, and the
  // answer goes to the log.
  social_->field = 3;
  social_->OnSNS();
  EXPECT_EQ(sounds_, std::vector<std::string>{"btn"});
  ASSERT_TRUE(RunUntil([] { return LogHas("Share"); }));
  EXPECT_TRUE(LogHas(std::string("www.text----------->") + kText));
  EXPECT_TRUE(mw::OpenUrl::Opened().empty());
  nlohmann::json posts = RequestsTo(kSharePath);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["method"], "POST");
}

TEST_F(SocialTest, AFailedFetchOpensNoComposer) {
  ServeText();
  mw::server::Fault fault;
  fault.kind = mw::server::Fault::Kind::kStatus;
  fault.code = 500;
  server_->faults().Set(kSharePath, fault);
  social_->Twitter(3);
  ASSERT_TRUE(RunUntil([] { return mw::Log::Contains("HTTP 500"); }));
  social_->type = Social::SNSType::All;
  social_->OnSNS();
  // The "HTTP 500" entry is already in the log from the first fetch, so the second one is awaited
  // by the server's request count. That only shows the request arrived; the extra half second
  // gives the reply time to be handled before the checks that nothing opened and nothing was
  // logged.
  ASSERT_TRUE(RunUntil([&] { return RequestsTo(kSharePath).size() == 2; }));
  RunTo(mw::Time::time() + 0.5);
  EXPECT_TRUE(mw::OpenUrl::Opened().empty());
  EXPECT_FALSE(LogHas("Share"));
}

TEST_F(SocialTest, SceneFilesNameTheServiceByNameOrNumber) {
  // The value lands on the fifth line of this text, after objects, name, components and type,
  // which is the line the load errors below must report.
  const auto scene = [](const std::string& value) {
    return "objects:\n  - name: ShareBtn\n    components:\n      - type: Social\n        sns_type: " + value +
           "\n        field: 2\n";
  };
  // A number selects the service by its enum value, so "2" gives LINE_FRIENDS.
  for (const auto& [value, type] :
       std::vector<std::pair<std::string, Social::SNSType>>{{"FaceBook", Social::SNSType::FaceBook},
                                                            {"All", Social::SNSType::All},
                                                            {"2", Social::SNSType::LINE_FRIENDS}}) {
    SCOPED_TRACE(value);
    auto s = mw::SceneLoader::LoadText(scene(value), "share.yaml", "share");
    Social* social = s->Find("ShareBtn")->GetComponent<Social>();
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->type, type);
    EXPECT_EQ(social->field, 2);
  }
  // An unknown name, a number without a service and a list are refused with the same message.
  for (const std::string bad : {"Myspace", "5", "[1]"}) {
    SCOPED_TRACE(bad);
    try {
      mw::SceneLoader::LoadText(scene(bad), "share.yaml", "share");
      ADD_FAILURE() << "accepted " << bad;
    } catch (const mw::LoadError& e) {
      EXPECT_EQ(e.line(), 5);
      EXPECT_NE(std::string(e.what()).find("unknown service"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
