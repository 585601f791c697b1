/*
 * Lets play scripts check what the adventure scene shows: each check compares its arguments with
 * the live state and answers nothing on a match, or a sentence that tells what is there instead.
 * The scene checks look the engine component up afresh on each call and test the parts they need
 * for null, so a script that asks before a scene is loaded gets a failure text and no crash. The
 * layout and banner checks pick their scope from their words and hand over to the clearance
 * classes. No check is reachable until the install function has registered it with the script
 * runner under its keyword.
 */
#include "engine/EngineExpectations.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/BannerClearance.h"
#include "engine/GameEngine.h"
#include "engine/ItemManager.h"
#include "engine/LayoutClearance.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/SceneManager.h"
#include "platform/play/PlayScriptRunner.h"
#include "ui/UI_Text.h"

namespace {

using Args = std::vector<std::string>;
using Answer = std::optional<std::string>;

// The names an expectation was given, joined back (an item or upscreen name never holds a space, but a
// script line might).
std::string Joined(const Args& args) {
  std::string out;
  for (const std::string& a : args) out += (out.empty() ? "" : " ") + a;
  return out;
}

GameEngine* Live() {
  return mw::SceneManager::FindComponent<GameEngine>();
}

Answer Upscreen(const Args& args) {
  GameEngine* game = Live();
  if (!game) return "no adventure scene is loaded";
  if (!game->up_screen) return "the scene has no upscreen manager";
  // An empty now_up is read as "none", so `upscreen none` passes when nothing is open.
  std::string open = game->up_screen->now_up.empty() ? "none" : game->up_screen->now_up;
  if (open == Joined(args)) return std::nullopt;
  return "the upscreen is " + open;
}

Answer Item(const Args& args) {
  GameEngine* game = Live();
  if (!game) return "no adventure scene is loaded";
  if (!game->item) return "the scene has no item box";
  std::string wanted = Joined(args);
  std::string held;
  for (const std::string& state : game->item->box_state) {
    if (state == wanted) return std::nullopt;
    // Slots that hold "none" stay out of the message, yet the comparison above still sees them:
    // `item none` passes as soon as one slot is free.
    if (state != "none") held += (held.empty() ? "" : ", ") + state;
  }
  return held.empty() ? "the item box is empty" : "the item box holds " + held;
}

Answer Selected(const Args& args) {
  GameEngine* game = Live();
  if (!game) return "no adventure scene is loaded";
  if (!game->item) return "the scene has no item box";
  const std::string& state = game->item->item_state;
  // A part of the state is enough: `selected lamp` passes while the state is "lamp_up". The test
  // for missing arguments comes first because an empty search text would be found in any state.
  if (!args.empty() && state.find(Joined(args)) != std::string::npos) return std::nullopt;
  return state.empty() ? "nothing is selected" : "the item state is " + state;
}

Answer Text(const Args& args) {
  if (args.size() != 2) return "the expectation wants an event name and an entry number";
  GameEngine* game = Live();
  if (!game) return "no adventure scene is loaded";
  const TextEvent* shown = game->ui && game->ui->text ? game->ui->text->now_event : nullptr;
  if (!shown) return "no text is shown";
  std::string now = shown->event_name + " " + std::to_string(game->text_pointer);
  int entry = -1;
  auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), entry);
  // The whole argument has to be a number: "3" passes, while "3x" stops the parse before the end
  // and so matches no entry.
  bool numeric = error == std::errc() && end == args[1].data() + args[1].size();
  if (shown->event_name == args[0] && numeric && entry == game->text_pointer) return std::nullopt;
  return "the text shown is " + now;
}

// A looping sound must not outlive what started it; this is how a script checks that it ended.
}  // namespace

Answer ClearOf(const Args& args) {
  const std::string what = Joined(args);
  if (what == "banners") return BannerClearance::CheckShown();
  if (what == "banners everywhere") return BannerClearance::CheckEverywhere();
  return "clearof knows \"banners\" and \"banners everywhere\", not \"" + what + "\"";
}

Answer Layout(const Args& args) {
  const std::string what = Joined(args);
  if (what == "fits") return LayoutClearance::CheckShown();
  if (what == "fits everywhere") return LayoutClearance::CheckEverywhere();
  return "layout knows \"fits\" and \"fits everywhere\", not \"" + what + "\"";
}

void InstallEngineExpectations() {
  mw::PlayScriptRunner::RegisterExpectation("layout", Layout);
  mw::PlayScriptRunner::RegisterExpectation("clearof", ClearOf);
  mw::PlayScriptRunner::RegisterExpectation("upscreen", Upscreen);
  mw::PlayScriptRunner::RegisterExpectation("item", Item);
  mw::PlayScriptRunner::RegisterExpectation("selected", Selected);
  mw::PlayScriptRunner::RegisterExpectation("text", Text);
}
