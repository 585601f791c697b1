// The in-house ad page from the real template against the reference server: the page shown with its
// close button live after 1 s, a failed page, no network, and which links may leave the game.
#include "app/JishaAdsView.h"

#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/providers/SimulatedWebView.h"
#include "tests/app/BootServerTest.h"

using namespace morwick_boot_testing;

namespace {

class JishaAdsViewTest : public BootServerTest {
 protected:
  JishaAds* Open() {
    mw::SceneManager::SetBuilder([](const std::string& n) {
      auto s = std::make_unique<mw::Scene>(n);
      mw::GameObject* root = s->CreateRoot("UIRoot");
      root->SetLayer(mw::Layer::UI);
      root->AddChild("UI");
      return s;
    });
    mw::SceneManager::LoadSceneNow("ServerCheck");
    return JishaAds::Instance();
  }
  // No game time passes while the page is in flight; then the holder's 0.1 s poll sees it.
  static bool LoadOver(JishaAds* ads) {
    if (!RunUntil([&] { return ads->jishaadsview && ads->jishaadsview->is_load_Complete; }, 0)) return false;
    return RunUntil([&] { return ads->is_Check_load; }, kFrame, 20);
  }
  static mw::Button* CloseButton(JishaAds* ads) {
    return ads->jishaadsview->gameObject()->Find("bg/Button")->GetComponent<mw::Button>();
  }
};

TEST_F(JishaAdsViewTest, PageShowsAndTheCloseButtonWorksOnlyAfterOneSecond) {
  Serve();
  JishaAds* ads = Open();
  mw::Engine::Tick(kFrame);  // Start of the holder, then of the view
  ASSERT_NE(ads->jishaadsview, nullptr);
  mw::GameObject* view = ads->jishaadsview->gameObject();
  EXPECT_EQ(view->parent(), mw::SceneManager::FindPath("UIRoot/UI"));
  EXPECT_FLOAT_EQ(view->localPosition.x, -39);
  ASSERT_TRUE(LoadOver(ads));
  auto* web = dynamic_cast<mw::SimulatedWebView*>(ads->jishaadsview->webview);
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->IsShowing());
  EXPECT_EQ(web->page().title, "More rooms to escape");
  EXPECT_NE(web->page().text.find("new rooms, new puzzles"), std::string::npos);
  auto requests = RequestsTo("/app/qoxads.php");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["query"]["appid"], "com.example.morwick");
  EXPECT_EQ(requests[0]["query"]["os"], "Android");

  RunTo(0.9);
  CloseButton(ads)->OnClick();
  EXPECT_TRUE(view->activeSelf()) << "the close button is dead during the first second";
  RunTo(1.1);
  EXPECT_TRUE(ads->jishaadsview->isadtime);
  CloseButton(ads)->OnClick();
  EXPECT_FALSE(view->activeSelf());
}

TEST_F(JishaAdsViewTest, FailedPageCountsAsOverAndNoNetworkMakesNoView) {
  mw::server::ServerOptions o;
  o.initial_faults = {{"/app/qoxads.php", {mw::server::Fault::Kind::kStatus, 0, 500}}};
  Serve(o);
  JishaAds* ads = Open();
  ASSERT_TRUE(LoadOver(ads));
  EXPECT_TRUE(LogHas("インターネット接続がない500"));
  EXPECT_TRUE(ads->jishaadsview->gameObject()->activeSelf());  // stays until the player closes it

  ResetEngine();
  mw::Reachability::SetOverride(false);
  JishaAds* offline = Open();
  mw::Engine::Tick(kFrame);
  EXPECT_TRUE(offline->is_Check_load);
  EXPECT_EQ(offline->jishaadsview, nullptr);
  EXPECT_EQ(mw::SceneManager::FindObject("JishaAdsView"), nullptr);
}

TEST_F(JishaAdsViewTest, OnlyWebLinksLeaveTheGame) {
  Serve();
  JishaAds* ads = Open();
  ASSERT_TRUE(LoadOver(ads));
  mw::WebView* web = ads->jishaadsview->webview;
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {{"https://example.com/morwick/more", true}, {"HTTP://example.com/x", true},
                        {"javascript:alert(1)", false},             {"file:///etc/passwd", false},
                        {"mailto:someone@example.com", false},      {"intent://scan/#Intent;end", false},
                        {"https:", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    mw::OpenUrl::ClearOpened();
    EXPECT_EQ(web->OpenLink(c.url), c.opened);
    EXPECT_EQ(mw::OpenUrl::Opened().size(), c.opened ? 1u : 0u);
  }
  // the page's own link is a button of the overlay that goes through the same check
  mw::OpenUrl::ClearOpened();
  mw::GameObject* link = ads->jishaadsview->webobject->FindDeep("WebViewLink0");
  ASSERT_NE(link, nullptr);
  link->GetComponent<mw::Button>()->OnClick();
  ASSERT_EQ(mw::OpenUrl::Opened().size(), 1u);
  EXPECT_EQ(mw::OpenUrl::Opened()[0], "https://example.com/morwick/more");
}

TEST(SimulatedWebViewHtml, TitleTextAndLinksWithoutScriptsOrMarkup) {
  auto page = mw::SimulatedWebView::ParseHtml(
      "<html><head><title>A &amp; B</title><style>p{}</style></head><body><h1>A &amp; B</h1>"
      "<script>alert('x')</script><p>One  two<br>three</p><!-- hidden -->"
      "<a href='https://x.example/?a=1&amp;b=2'>Go <b>there</b></a></body></html>");
  EXPECT_EQ(page.title, "A & B");
  EXPECT_EQ(page.text, "One two\nthree\nGo there");
  ASSERT_EQ(page.links.size(), 1u);
  EXPECT_EQ(page.links[0].first, "https://x.example/?a=1&b=2");
  EXPECT_EQ(page.links[0].second, "Go there");
  EXPECT_TRUE(mw::SimulatedWebView::ParseHtml("<a href=").links.empty());
}

}  // namespace
