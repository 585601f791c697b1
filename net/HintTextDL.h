#pragma once
// The hint and answer texts of the current stage, read from the packaged hint files through the web
// request loader (the packaged folder is only reachable by URL on the phone, so a local read looks like
// a download) into a key/text table that the stage script hands to the hint window.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace EscapeSystem {

class HintTextDL : public mw::Component {
 public:
  static constexpr const char* kTypeName = "HintTextDL";

  // Where each file's text is cut into entries; scene data. Defaults to a line break, the separator
  // the packaged hint files are written with.
  std::vector<std::string> splittags{"\n"};
  // The key/text table: grows or is overwritten by every file read, never cleared.
  std::map<std::string, std::string> datas;
  // The stage the table is read for; set by Init.
  int stageid = 0;

  // Sets `stageid`, then loads the files `paths` (base names such as "hint01") one after another;
  // returns the started routine so the caller can wait for the last file.
  virtual mw::RoutineHandle Init(int _stageid, std::vector<std::string> paths);
  // Loads the files `paths` one after another, leaving `stageid` as it is.
  mw::RoutineHandle TextDL(std::vector<std::string> paths);

  // The text stored under `subkey` + "_" + the current stage in two digits, or "None".
  std::string GetData(const std::string& subkey) const { return GetData(subkey, stageid); }
  // The text stored under `subkey` + "_" + `subindex` in at least two digits, or "None".
  std::string GetData(const std::string& subkey, int subindex) const;
  // Writes "hint text load ok" to the debug log.
  void DataDebugLog();

  // The streaming-assets folder as a URL prefix ("file:///.../streaming", no trailing slash); the
  // default is data/streaming.
  static const std::string& StreamingAssetsPath();
  // Points the hint files at another packaged folder (a directory on disk: --data, tests).
  static void SetStreamingAssetsPath(const std::string& dir);

  static void Register();

 protected:
  // Parses one file's text into `datas`. Entries before a malformed one stay; the malformed one throws
  // (the loader logs it and goes on with the next file).
  virtual void DataDeserialize(const std::string& dldata);

 private:
  // The files in order, each as its own routine, each awaited before the next.
  mw::Routine _TextDL(std::vector<std::string> paths);
  // One file: request its URL, wait across frames until the request is over, parse it on success.
  mw::Routine ITextDL(std::string path);
};

}  // namespace EscapeSystem
