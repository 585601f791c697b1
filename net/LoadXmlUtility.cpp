/*
 * Fetches the settings document and applies it to the settings asset. ILoad drives the whole path:
 * the optional one-minute gate, the offline test, the download under a time-out watch, then
 * XMLAnalysis, which parses into the shared document and hands it to Success. Time-out listeners
 * sit in a map of their own and are called from the watch's callback. The document, the time-out
 * flag and the listeners are static, so all refreshes share them.
 */
#include "net/LoadXmlUtility.h"

#include <cstdio>
#include <exception>
#include <map>
#include <pugixml.hpp>
#include <utility>

#include "net/Constans.h"
#include "net/LocalClock.h"
#include "net/RequestWatch.h"
#include "net/ServerExamination.h"
#include "net/SettingsXml.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WebRequestPump.h"
#include "settings/RynDataUtility.h"

namespace {

// Ids only rise, so walking the map calls the listeners in the order they subscribed.
std::map<int, std::function<void()>>& Listeners() {
  static std::map<int, std::function<void()>> listeners;
  return listeners;
}
int next_listener = 1;

}  // namespace

int LoadXmlUtility::AddOnLoadTimeout(std::function<void()> listener) {
  Listeners().emplace(next_listener, std::move(listener));
  return next_listener++;
}

void LoadXmlUtility::RemoveOnLoadTimeout(int id) {
  Listeners().erase(id);
}

std::string LoadXmlUtility::FormatTime(const std::tm& time) {
  return LocalClock::Format(time, "%m/%d/%Y %H:%M:%S");
}

std::optional<std::tm> LoadXmlUtility::ParseTime(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The closing %c catches trailing text: "01/01/2000 00:00:00x" converts seven items instead of
  // six and is refused.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second,
                  &tail) != 6) {
    return std::nullopt;
  }
  // The lower bounds matter too, since %2d also accepts a sign, as in "-1".
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || year < 1 ||
      hour < 0 || minute < 0 || second < 0) {
    return std::nullopt;
  }
  std::tm time{};
  // std::tm counts years from 1900 and months from 0, so January 2000 is stored as 100 and 0.
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

bool LoadXmlUtility::MayRefresh() {
  mw::PrefsStore& prefs = mw::PrefsStore::Instance();
  const std::string stored = prefs.GetString(kTimeKey, kNeverRefreshed);
  std::optional<std::tm> last = ParseTime(stored);
  if (!last) {
    // Only a damaged store holds another form; refreshing then is the safe side.
    mw::Log::Warning(std::string("LoadXml: unreadable ") + kTimeKey + " \"" + stored + "\"; refreshing");
    // The constant parses, so `last` holds a value when it is dereferenced below.
    last = ParseTime(kNeverRefreshed);
  }
  const std::tm now = LocalClock::Now();
  // With the last start at 12:00:00, a call at 12:00:59 compares 11:59:59 and is refused; at
  // 12:01:00 the two are equal and it goes ahead.
  if (LocalClock::CivilSeconds(now) - 60 < LocalClock::CivilSeconds(*last)) {
    mw::Log::Info("LoadXml:dont update");
    return false;
  }
  mw::Log::Info("LoadXml:start update");
  prefs.SetString(kTimeKey, FormatTime(now));  // before the download, so a failed one counts too
  return true;
}

mw::Routine LoadXmlUtility::ResponceCheckForTimeOutWWW(std::shared_ptr<mw::WebRequest> www, double timeout,
                                                       std::string url) {
  return RequestWatch::Watch(std::move(www), timeout, &is_timeout_, [url] {
    mw::Log::Warning("XML Timeout: " + url);
    // A copy, so a listener that unsubscribes while called does not disturb the walk.
    const auto listeners = Listeners();
    for (const auto& [id, listener] : listeners) {
      if (listener) listener();
    }
  });
}

mw::Routine LoadXmlUtility::ILoad(bool ischeck) {
  // The gate comes before the offline test, so a checked call that passes it has its start
  // recorded even when it then ends offline.
  if (ischeck && !MayRefresh()) co_return;
  // offline the packaged settings stand as they are
  if (mw::WebRequestPump::Offline()) co_return;
  if (!doc) doc = std::make_unique<pugi::xml_document>();

  const std::string url =
      ServerExamination::BaseURL() + Constans::LoadXML_a_URL + "?version=" + Constans::バージョン;
  mw::Log::Info("XMLFilePath------------>" + url);
  std::shared_ptr<mw::WebRequest> www = mw::WebRequest::Get(url);
  co_await ResponceCheckForTimeOutWWW(www, kTimeoutSeconds, url);

  // Three outcomes: finished without error, finished with an error, and still unfinished when the
  // watch returned.
  if (www->isDone() && www->error().empty()) {
    XMLAnalysis(www->text());
  } else if (www->isDone()) {
    mw::Log::Error(www->error());
  } else {
    mw::Log::Error("File Not Found");
  }
  www.reset();
  co_await mw::WaitFrame{};
}

void LoadXmlUtility::XMLAnalysis(const std::string& data) {
  try {
    // An exception here skips Success, so the settings table keeps its values.
    SettingsXml::Parse(data, *doc);
    Success(*doc);
  } catch (const std::exception& e) {
    mw::Log::Warning(std::string("LoadXML Err!!!\n") + e.what());
  }
}

void LoadXmlUtility::Success(pugi::xml_document& document) {
  SettingsXml::Apply(document, *Ryn::Extensions::RynDataUtility::LoadAsset());
}

void LoadXmlUtility::Faild(const std::string& err) {
  mw::Log::Warning(err);
}
