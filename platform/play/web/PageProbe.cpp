#include "platform/play/web/PageProbe.h"

#include <emscripten.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/HitTest.h"
#include "platform/play/PlayScript.h"
#include "platform/play/PlayScriptRunner.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Button.h"

namespace mw {

std::optional<Vec2> PageProbe::PointOf(const std::string& path) {
  GameObject* o =
      path.find('/') == std::string::npos ? SceneManager::FindObject(path) : SceneManager::FindPath(path);
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  return PlayScriptRunner::ScreenPointOf(*o);
}

std::optional<Vec2> PageProbe::ButtonPointOf(const std::string& handler) {
  for (Button* b : Button::BoundTo(handler)) {
    Vec2 p = PlayScriptRunner::ScreenPointOf(*b->gameObject());
    if (b->Clickable() && HitTest::OnScreen(p)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> PageProbe::Check(const std::string& condition) {
  // One runner for the page's life, so sound checks move on through the trace as a script's do. An
  // expectation never steps the game.
  static PlayScriptRunner runner([] {});
  try {
    PlayScriptRunner::Result r = runner.Run(PlayScript::Parse("expect " + condition + "\n", "page"));
    if (r.exit_code == 0) return std::nullopt;
    return r.message;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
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

// "X Y" in design pixels of the button a press of `handler` would take, or "" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_web_button(const char* handler) {
  static std::string answer;
  auto p = mw::PageProbe::ButtonPointOf(handler ? handler : "");
  answer = p ? std::to_string(p->x) + " " + std::to_string(p->y) : "";
  return answer.c_str();
}

// The design screen's height in UI pixels at the moment (its width is 1280): the page maps its points
// through it.
extern "C" EMSCRIPTEN_KEEPALIVE int mw_web_design_height() {
  return mw::Screen::DesignHeight();
}

// "" when the play-script condition holds, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_web_check(const char* condition) {
  static std::string answer;
  answer = mw::PageProbe::Check(condition ? condition : "").value_or("");
  return answer.c_str();
}

// The stored string, or "\x01" when the key is not stored.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_web_pref(const char* key) {
  static std::string answer;
  answer = mw::PageProbe::Pref(key ? key : "").value_or("\x01");
  return answer.c_str();
}
