// The embedded page button: the stored URL loads into the scene's web view, the view's own close control
// closes it, and a button without a view only logs.
#include <gtest/gtest.h>

#include "app/MyWebview.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/providers/SimulatedWebView.h"
#include "platform/services/WebRequestPump.h"
#include "tests/platform/EmptyScene.h"

namespace {

class MyWebviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web requests", [] { mw::WebRequestPump::Poll(); });
    mw::Log::Clear();
  }
  void TearDown() override {
    mw::Engine::Shutdown();
    mw::WebRequestPump::Shutdown();
  }
};

TEST_F(MyWebviewTest, LoadsTheStoredUrlIntoTheViewWhoseCloseControlClosesIt) {
  auto* view = mw::SceneManager::CreateObject("NoticeView")->AddComponent<mw::SimulatedWebView>();
  auto* button = mw::SceneManager::CreateObject("NoticeBtn")->AddComponent<MyWebview>();
  button->webview = view;
  mw::Engine::Tick(1.0f / 60);
  button->setUrl("file:///nonexistent/notice.html");
  button->CreateWebview();
  EXPECT_TRUE(view->IsLoading());
  EXPECT_TRUE(mw::Log::Contains("webview === NoticeView"));
  // the page events reach the button's listeners, which let them pass
  for (int i = 0; i < 600 && view->IsLoading(); ++i) mw::Engine::Tick(1.0f / 60);
  EXPECT_FALSE(view->IsLoading());
  view->Show();
  ASSERT_TRUE(view->IsShowing());
  view->RequestClose();
  EXPECT_FALSE(view->IsShowing());
}

TEST_F(MyWebviewTest, WithoutAViewItOnlyLogs) {
  auto* button = mw::SceneManager::CreateObject("NoticeBtn")->AddComponent<MyWebview>();
  mw::Engine::Tick(1.0f / 60);
  button->setUrl("https://example.test/");
  button->CreateWebview();
  button->serRectTransform(nullptr);
  EXPECT_FALSE(mw::Log::Contains("webview === "));
  EXPECT_TRUE(mw::Log::Contains("MyWebview: no web view set on NoticeBtn"));
}

}  // namespace
