#include "platform/play/web/PageProbe.h"

#include <emscripten.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/play/PlayScriptRunner.h"
#include "platform/services/PrefsStore.h"

namespace mw {

std::optional<Vec2> PageProbe::PointOf(const std::string& path) {
  GameObject* o =
      path.find('/') == std::string::npos ? SceneManager::FindObject(path) : SceneManager::FindPath(path);
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  return PlayScriptRunner::ScreenPointOf(*o);
}

std::optional<std::string> PageProbe::Pref(const std::string& key) {
  if (!PrefsStore::Instance().HasKey(key)) return std::nullopt;
  return PrefsStore::Instance().GetString(key, "");
}

}  // namespace mw

// "X Y" in design pixels, or "" when there is no such active object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_web_point(const char* path) {
  static std::string answer;
  auto p = mw::PageProbe::PointOf(path ? path : "");
  answer = p ? std::to_string(p->x) + " " + std::to_string(p->y) : "";
  return answer.c_str();
}

// The stored string, or "\x01" when the key is not stored.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_web_pref(const char* key) {
  static std::string answer;
  answer = mw::PageProbe::Pref(key ? key : "").value_or("\x01");
  return answer.c_str();
}
