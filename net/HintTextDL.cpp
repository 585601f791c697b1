/*
 * Loads hint files into a key/text table. Init or TextDL starts one routine that awaits a request
 * per file; each reply is parsed and merged into `datas`, which GetData searches. Loading is
 * spread over frames, so a lookup made before the returned routine ends may still give "None".
 */
#include "net/HintTextDL.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "net/HintTextParser.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/WebRequest.h"

namespace EscapeSystem {

namespace {

// A directory as a file:// URL: absolute, with everything outside the unreserved characters and "/"
// percent-encoded, so curl reads back exactly that path.
std::string FileUrl(const std::string& dir) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // A file URL needs an absolute path; normalising also removes "." and ".." parts.
  const std::string path = std::filesystem::absolute(dir).lexically_normal().generic_string();
  std::string url = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // `c` is unsigned, so both indexes stay within 0 to 15 even for UTF-8 bytes above 127; a
      // space (0x20) becomes "%20".
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  while (url.size() > 8 && url.back() == '/') url.pop_back();  // keep "file:///" for the root
  return url;
}

std::string& StreamingUrl() {
  static std::string url = FileUrl(mw::DataFolder::Path() + "/streaming");
  return url;
}

}  // namespace

const std::string& HintTextDL::StreamingAssetsPath() {
  return StreamingUrl();
}

void HintTextDL::SetStreamingAssetsPath(const std::string& dir) {
  StreamingUrl() = FileUrl(dir);
}

mw::RoutineHandle HintTextDL::Init(int _stageid, std::vector<std::string> paths) {
  // Parsing reads `stageid` as each file arrives, so it must be set before the routine starts;
  // changing it mid-load affects the files still to come.
  stageid = _stageid;
  return StartRoutine("_TextDL", _TextDL(std::move(paths)));
}

mw::RoutineHandle HintTextDL::TextDL(std::vector<std::string> paths) {
  return StartRoutine("_TextDL", _TextDL(std::move(paths)));
}

// The list is taken by value so that it lives in the routine across its waits.
mw::Routine HintTextDL::_TextDL(std::vector<std::string> paths) {
  for (const std::string& path : paths) co_await StartRoutine("ITextDL", ITextDL(path));
}

mw::Routine HintTextDL::ITextDL(std::string path) {
  mw::Log::Info("ヒントDL === Android");
  const std::string url = StreamingAssetsPath() + "/hint/" + path + ".txt";
  std::shared_ptr<mw::WebRequest> www = mw::WebRequest::Get(url);
  co_await www;
  // A failed request leaves the table as it was, and the next file is still tried.
  if (www->isDone() && www->error().empty()) {
    try {
      DataDeserialize(www->text());
    } catch (const std::exception& e) {
      mw::Log::Error(std::string("exception: ") + e.what() + " (" + url + ")");
    }
  }
  www.reset();
}

void HintTextDL::DataDeserialize(const std::string& dldata) {
  HintTextParser::Result parsed = HintTextParser::Parse(dldata, splittags, stageid);
  // Merged before the error check, so entries read ahead of a malformed one are kept.
  for (auto& [key, text] : parsed.entries) datas[key] = std::move(text);
  if (!parsed.error.empty()) throw std::runtime_error("hint file: " + parsed.error);
}

std::string HintTextDL::GetData(const std::string& subkey, int subindex) const {
  // For example, "hint" with index 3 looks up "hint_03".
  auto it = datas.find(HintTextParser::MakeKey(subkey, subindex));
  return it == datas.end() ? std::string(HintTextParser::kNone) : it->second;
}

void HintTextDL::DataDebugLog() {
  mw::Log::Info("hint text load ok");
}

void HintTextDL::Register() {
  mw::TypeRegistry::Register<HintTextDL>(kTypeName)
      .Field("splittags", &HintTextDL::splittags)
      .Method("DataDebugLog", &HintTextDL::DataDebugLog);
}

}  // namespace EscapeSystem
