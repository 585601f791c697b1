/*
 * Vets a URL by its text alone, then records it or passes it to SDL, depending on a process-wide
 * headless flag. The flag and the recorded list share one mutex, which each accessor takes for
 * itself. Refused URLs reach neither SDL nor the list.
 */
#include "platform/services/OpenUrl.h"

#include <SDL.h>

#include <cctype>
#include <mutex>

#include "platform/core/Log.h"

namespace mw {
namespace {
struct OpenUrlState {
  std::mutex mutex;
  bool headless = false;
  std::vector<std::string> opened;
};
// Never freed, so calls made during static destruction at exit still find a live mutex.
OpenUrlState& State() {
  static OpenUrlState* state = new OpenUrlState();
  return *state;
}

// Empty when the URL is acceptable, else why not.
std::string Refusal(const std::string& url) {
  // Read as unsigned so UTF-8 bytes from 0x80 up pass; as negative chars they would compare below
  // 0x20.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "control character in URL";
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return "no scheme";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i)
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  const std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.size() <= 2 || rest.compare(0, 2, "//") != 0) return "no host";
    return {};
  }
  if (scheme == "mailto") return rest.empty() ? "no address" : "";
  return "scheme \"" + scheme + "\" is not allowed (only http, https and mailto)";
}
}  // namespace

bool OpenUrl::Open(const std::string& url) {
  const std::string refusal = Refusal(url);
  if (!refusal.empty()) {
    Log::Warning("open url refused: " + refusal + ": \"" + url + "\"");
    return false;
  }
  OpenUrlState& s = State();
  // Copied out under the lock, so the mutex is free again while SDL_OpenURL runs.
  bool headless = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    headless = s.headless;
    if (headless) s.opened.push_back(url);
  }
  if (!headless && SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("open url failed: " + url + ": " + SDL_GetError());
    return false;
  }
  Log::Info("open url " + url);
  return true;
}

void OpenUrl::SetHeadless(bool headless) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().headless = headless;
}

bool OpenUrl::Headless() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().headless;
}

std::vector<std::string> OpenUrl::Opened() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().opened;
}

void OpenUrl::ClearOpened() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().opened.clear();
}

}  // namespace mw
