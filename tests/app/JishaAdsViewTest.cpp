// The in-house ad page from the real template against the reference server: the page shown with its
// close button live after 1 s, how it reads in its card, a failed page, no network, and which links may
// leave the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/JishaAdsView.h"
#include "platform/providers/SimulatedAdMediation.h"
#include "platform/providers/SimulatedWebView.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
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
  // The labels the page shows, as the player sees them.
  static std::vector<mw::Label*> ShownLabels(JishaAds* ads) {
    std::vector<mw::Label*> labels;
    ads->jishaadsview->webobject->GetComponentsInChildren<mw::Label>(labels);
    std::erase_if(labels, [](mw::Label* l) { return l->gameObject()->destroyPending() || l->text.empty(); });
    return labels;
  }
};

bool Overlap(const mw::Rect& a, const mw::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const mw::Rect& in, const mw::Rect& out) {
  return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
         in.y + in.h <= out.y + out.h + 0.5f;
}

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

// The page reads once, in the middle of its card: the title and the link each in one label, every
// label inside the frame and clear of the close button and of each other, as much room above the page
// as below it, nothing in the bottom banner's band; a long text gets smaller and left-aligned to fit.
TEST_F(JishaAdsViewTest, PageReadsOnceInTheMiddleOfItsCard) {
  const mw::server::ServerConfig defaults = mw::server::ServerConfig::Defaults();
  std::string long_text;
  for (int i = 0; i < 40; ++i)
    long_text += "The studio's next escape opens soon, with new rooms and new puzzles. ";
  struct Case {
    const char* name;
    std::string text;
    bool shrinks;
  };
  const Case cases[] = {{"the served page", defaults.ad_page.text, false}, {"a long page", long_text, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    mw::server::ServerOptions o;
    o.config.ad_page.text = c.text;
    Serve(o);
    JishaAds* ads = Open();
    ASSERT_TRUE(LoadOver(ads));
    const std::vector<mw::Label*> labels = ShownLabels(ads);
    auto count = [&](const std::string& text) {
      return std::count_if(labels.begin(), labels.end(),
                           [&](mw::Label* l) { return l->DisplayedText().find(text) != std::string::npos; });
    };
    EXPECT_EQ(count(defaults.ad_page.title), 1);
    EXPECT_EQ(count(defaults.ad_page.link_text), 1);

    const mw::Rect frame = ads->jishaadsview->webobject->GetComponent<mw::Widget>()->ScreenRect();
    const mw::Rect card =
        ads->jishaadsview->gameObject()->Find("bg")->GetComponent<mw::Sprite>()->ScreenRect();
    const mw::Rect close = CloseButton(ads)->gameObject()->GetComponent<mw::Sprite>()->ScreenRect();
    EXPECT_TRUE(Inside(frame, card));
    EXPECT_TRUE(Inside(close, card));
    float top = frame.y + frame.h, bottom = frame.y;
    for (size_t i = 0; i < labels.size(); ++i) {
      const mw::Rect r = labels[i]->ScreenRect();
      SCOPED_TRACE(labels[i]->gameObject()->name);
      EXPECT_TRUE(Inside(r, frame));
      EXPECT_FALSE(Overlap(r, close));
      for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(Overlap(r, labels[j]->ScreenRect()));
      top = std::min(top, r.y);
      bottom = std::max(bottom, r.y + r.h);
    }
    EXPECT_NEAR(top - frame.y, frame.y + frame.h - bottom, 1.0f)
        << "the page sits in the middle of the frame";
    EXPECT_GE(top - frame.y, mw::SimulatedWebView::kPadding - 0.5f);
    EXPECT_FALSE(Overlap(card, mw::SimulatedAdMediation::BannerScreenRect(AdBanner::kBannerPosition, true)));

    auto* text =
        ads->jishaadsview->webobject->FindDeep(mw::SimulatedWebView::kTextName)->GetComponent<mw::Label>();
    if (c.shrinks) {
      EXPECT_LT(text->layoutFontSize(), mw::SimulatedWebView::kTextSize);
      EXPECT_EQ(text->pivot.x, 0) << "a long text reads from a left edge";
    } else {
      EXPECT_EQ(text->layoutFontSize(), mw::SimulatedWebView::kTextSize);
      EXPECT_EQ(text->pivot.x, 0.5f) << "a few lines sit centred under the title";
    }
  }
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
  const Case cases[] = {{"https://example.com/morwick/more", true},
                        {"HTTP://example.com/x", true},
                        {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false},
                        {"mailto:someone@example.com", false},
                        {"intent://scan/#Intent;end", false},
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
  EXPECT_EQ(page.text, "One two\nthree") << "the title and a link on its own line are shown once, apart";
  ASSERT_EQ(page.links.size(), 1u);
  EXPECT_EQ(page.links[0].first, "https://x.example/?a=1&b=2");
  EXPECT_EQ(page.links[0].second, "Go there");
  // a link inside a sentence stays in it
  auto inline_link =
      mw::SimulatedWebView::ParseHtml("<p>See <a href='https://x.example/'>our rooms</a> soon.</p>");
  EXPECT_EQ(inline_link.text, "See our rooms soon.");
  EXPECT_EQ(inline_link.links.size(), 1u);
  EXPECT_TRUE(mw::SimulatedWebView::ParseHtml("<a href=").links.empty());
}

}  // namespace
