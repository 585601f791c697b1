#pragma once
// The settings refresh: downloads the game server's settings document and writes its values into the
// packaged settings table, in memory, for the rest of the run. The boot check runs it once per start,
// at most once a minute (the start of the last refresh is kept as "getSettingXmlTime").
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "platform/core/Routine.h"
#include "platform/services/WebRequest.h"

class LoadXmlUtility {
 public:
  static constexpr double kTimeoutSeconds = 10.0;
  static constexpr const char* kTimeKey = "getSettingXmlTime";
  static constexpr const char* kNeverRefreshed = "01/01/2000 00:00:00";

  // Unstarted routine: the refresh (with `ischeck`, skipped when the last one began less than a minute
  // ago). Start it on a component or await it from a routine.
  static mw::Routine ILoad(bool ischeck);
  static mw::Routine ILoad() { return ILoad(false); }

  // True after the last refresh's download ran out of time.
  static bool IsTimeout() { return is_timeout_; }
  // Subscribes to the download time-out; returns an id for RemoveOnLoadTimeout.
  static int AddOnLoadTimeout(std::function<void()> listener);
  static void RemoveOnLoadTimeout(int id);

  // The stored date-time form ("MM/dd/yyyy HH:mm:ss", as the default "01/01/2000 00:00:00").
  static std::string FormatTime(const std::tm& time);
  // Reads that form back; nullopt for anything else.
  static std::optional<std::tm> ParseTime(const std::string& text);

 private:
  // The one-minute rule; true when this refresh may go ahead (and then records its start).
  static bool MayRefresh();
  static mw::Routine ResponceCheckForTimeOutWWW(std::shared_ptr<mw::WebRequest> www, double timeout,
                                                std::string url);
  static void XMLAnalysis(const std::string& data);
  static void Success(pugi::xml_document& document);
  static void Faild(const std::string& err);

  static inline bool is_timeout_ = false;
  // Made by the first refresh and reused by the later ones.
  static inline std::unique_ptr<pugi::xml_document> doc;
};
