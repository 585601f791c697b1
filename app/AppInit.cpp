/*
 * Builds the boot URL, sends it, and copies the reply into the MainController check flag, this
 * component's switches and the preferences store. One routine handles one try: it sends, parses
 * and applies, then either ends or waits and starts its successor. isComplete is set after the
 * other values are stored, so whoever polls it finds them in place once it turns true.
 */
#include "app/AppInit.h"

#include "app/MainController.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/SystemInfo.h"
#include "platform/services/WebRequest.h"
#include "platform/services/WebRequestPump.h"

// The install marker defaults to 1; Apply stores 9, so a URL built on a launch after an applied
// reply carries installsend=9.
std::string AppInit::BuildUrl() {
  // the server reads the values as they are; none of them is player input
  return "https://" + MainController::DOMAIN + "/app/" + MainController::APPNAME +
         "/init.php?installsend=" + std::to_string(mw::PrefsStore::Instance().GetInt("INSTALL", 1)) +
         "&os=" + "android" + "&version=" + MainController::VERSION + "&bundle=" + MainController::BUNDLE +
         "&lang=" + mw::SystemInfo::LanguageName();
}

void AppInit::Awake() {
  url = BuildUrl();
  // Offline the boot asks nobody; the ad manager takes the packaged defaults at once.
  if (mw::WebRequestPump::Offline()) {
    // No routine starts on this path, so isComplete stays false.
    mw::Log::Info("offline: no boot request");
    return;
  }
  mw::Log::Info("url === " + url);
  StartRoutine("_request", _request());
}

mw::Routine AppInit::_request() {
  mw::Log::Info("自社サーバーへリクエスト送信");
  std::shared_ptr<mw::WebRequest> www = mw::WebRequest::Get(url);
  co_await www;
  bool applied = false;
  if (www->ok()) {
    const std::string& body = www->text();
    InitData data;
    std::string why;
    bool parsed = InitData::Parse(body, data, &why);
    // A field the reply lacks prints as empty text, so the log line also works for a reply that
    // failed to parse.
    auto shown = [](const std::optional<std::string>& v) { return v ? *v : std::string(); };
    // an oversized reply is not echoed into the log
    const std::string echoed = body.size() > InitData::kMaxReplyBytes ? "(reply too large)" : body;
    mw::Log::Info(echoed + "    " + shown(data.pause_limit_secound) + " " + shown(data.menu_limit_secound) +
                  " " + shown(data.menu_limit_count));
    if (body.empty()) {
      // nothing to apply; ask again later
    } else if (!parsed) {
      mw::Log::Warning("boot reply refused: " + why);
      mw::Log::Info("データが不正");
    } else if (Apply(data)) {
      applied = true;
    } else {
      mw::Log::Info("データが不正");
    }
  } else {
    mw::Log::Warning("boot request failed: " + www->error() + "; asking again in " +
                     std::to_string(static_cast<int>(kRetrySeconds)) + " s");
  }
  // A transport error, an empty body, a refused parse and a bad number all reach the same wait and
  // retry; the new try reuses url, which is not rebuilt.
  if (applied) co_return;
  co_await mw::WaitSeconds{kRetrySeconds};
  StartRoutine("_request", _request());
}

bool AppInit::Apply(const InitData& data) {
  MainController::APPLY_CHECK = InitData::IsOn(data.apply);
  isVintra = InitData::IsOn(data.vintra);
  is_jisha_webview = InitData::IsOn(data.jisha_webview);
  if (is_jisha_webview) mw::Log::Info("自社広告表示");
  mw::PrefsStore& prefs = mw::PrefsStore::Instance();
  float f = 0;
  int i = 0;
  // Each number is stored as soon as it converts. If menu_limit_count is bad, both second limits
  // are already new, while ADS_KIDOU, INSTALL and isComplete keep their old values.
  if (!InitData::ToFloat(data.pause_limit_secound, f)) return false;
  prefs.SetFloat("PAUSE_LIMIT_SECOUND", f);
  if (!InitData::ToFloat(data.menu_limit_secound, f)) return false;
  prefs.SetFloat("MENU_LIMIT_SECOUND", f);
  if (!InitData::ToInt(data.menu_limit_count, i)) return false;
  prefs.SetInt("MENU_LIMIT_COUNT", i);
  if (!InitData::ToInt(data.ads_kidou, i)) return false;
  prefs.SetInt("ADS_KIDOU", i);
  prefs.SetInt("INSTALL", 9);
  isComplete = true;
  return true;
}

void AppInit::Register() {
  mw::TypeRegistry::Register<AppInit>(kTypeName)
      .Field("url", &AppInit::url)
      .Field("isVintra", &AppInit::isVintra)
      .Field("is_jisha_webview", &AppInit::is_jisha_webview)
      .Field("isComplete", &AppInit::isComplete);
}
