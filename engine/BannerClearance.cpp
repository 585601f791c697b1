/*
 * Tests whether clickable buttons or panel titles on the UI layer are covered by a banner, and
 * reports the first one found as text, with nullopt for none. GuardedRects gathers the screen
 * rectangles and Check compares them with a list of bands. CheckShown takes its bands from the
 * banner views in the scene, while CheckEverywhere computes them from the configured positions, so
 * no banner has to be showing. CheckEverywhere drives the live scene: it visits the locations
 * first, then opens the panels one by one, and calls Check at each stop.
 */
#include "engine/BannerClearance.h"

#include "ads/AdBanner.h"
#include "engine/BtnManager.h"
#include "engine/GameManager.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/providers/SimulatedAdMediation.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"
#include "ui/UI_BackLog.h"
#include "ui/UI_Clear.h"
#include "ui/UI_Gameover.h"
#include "ui/UI_Hint.h"
#include "ui/UI_Joint.h"
#include "ui/UI_LeaveConfirm.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Toolbar.h"
#include "ui/UI_Trophy.h"

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: a button with
// y 100 and h 50 clears a band starting at y 150, since 150 < 150 is false.
bool Overlap(const mw::Rect& a, const mw::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Only the end of the name counts, with its case: "MenuTitle" passes and "TitleBar" does not. The
// size test must come first, because size() - 5 would wrap around on a shorter name.
bool IsTitle(const mw::GameObject& o) {
  const std::string& n = o.name;
  return n.size() >= 5 && n.compare(n.size() - 5, 5, "Title") == 0;
}

// The banners' own overlay (the video's close button) is not the game's UI.
bool InAdOverlay(const mw::GameObject* o) {
  for (; o; o = o->parent())
    if (o->name == mw::SimulatedAdMediation::kRootName) return true;
  return false;
}

// Buttons a finger could tap and the panels' titles, each with its rectangle on the screen.
std::vector<std::pair<mw::GameObject*, mw::Rect>> GuardedRects() {
  std::vector<std::pair<mw::GameObject*, mw::Rect>> out;
  std::vector<mw::Widget*> widgets;
  for (mw::Scene* s : mw::SceneManager::LoadedScenes())
    for (const auto& r : s->roots())
      if (!r->destroyPending()) r->GetComponentsInChildren<mw::Widget>(widgets, false);
  for (mw::Widget* w : widgets) {
    mw::GameObject* o = w->gameObject();
    if (InAdOverlay(o) || o->layer() != mw::Layer::UI) continue;
    auto* button = o->GetComponent<mw::Button>();
    const bool guarded = (button && button->Clickable()) || (dynamic_cast<mw::Label*>(w) && IsTitle(*o));
    if (guarded && w->alpha() > 0) out.emplace_back(o, w->ScreenRect());
  }
  return out;
}

void Show(mw::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

std::optional<std::string> BannerClearance::Check(const std::vector<Band>& bands) {
  for (const auto& [object, rect] : GuardedRects())
    for (const Band& band : bands)
      if (Overlap(rect, band.rect)) return object->Path() + " lies under the " + band.name;
  return std::nullopt;
}

std::optional<std::string> BannerClearance::CheckShown() {
  std::vector<Band> bands;
  for (const char* name : {mw::SimulatedAdMediation::kBannerName, mw::SimulatedAdMediation::kMRecName})
    if (mw::GameObject* view = mw::SceneManager::FindObject(name))
      if (auto* w = view->GetComponent<mw::Widget>()) bands.push_back({name, w->ScreenRect()});
  return Check(bands);
}

std::optional<std::string> BannerClearance::EachLocation(
    GameManager& game, const std::function<std::optional<std::string>()>& check) {
  if (!game.ui || !game.ui->tool || !game.screen) return std::nullopt;
  UI_Toolbar& tool = *game.ui->tool;
  // Both bars are switched on and not switched back here; the location is not restored either.
  Show(tool.bottom.obj, true);
  Show(tool.top.obj, true);
  tool.ChangeBtnMode("move");
  for (size_t n = 0; n < game.screen->screen_set.size(); ++n) {
    // An empty slot is skipped but still counted, so the reported number is the index in
    // screen_set.
    if (!game.screen->screen_set[n]) continue;
    game.LocationMove(std::to_string(n));
    tool.ChangeBtnMove(static_cast<int>(n));
    if (auto why = check()) return "at location " + std::to_string(n) + ": " + *why;
  }
  return std::nullopt;
}

std::optional<std::string> BannerClearance::CheckEverywhere() {
  auto* game = mw::SceneManager::FindComponent<GameManager>();
  // A missing scene comes back as a fault text, so the check cannot pass without one.
  if (!game || !game->ui) return "no adventure scene with its UI is loaded";
  const Band bottom{"banner", mw::SimulatedAdMediation::BannerScreenRect(AdBanner::kBannerPosition, true)};
  const Band rect{"rectangle banner", mw::SimulatedAdMediation::MRecScreenRect(AdBanner::kMRecPosition)};
  UIManager& ui = *game->ui;

  if (auto why = EachLocation(*game, [&] { return Check({bottom}); })) return why;
  // Every panel on its own with the bottom banner; the between-stages panel shows the rectangle banner.
  const std::vector<std::pair<const char*, mw::GameObject*>> panels{
      {"menu", ui.menu ? ui.menu->obj : nullptr},
      {"hint window", ui.hint ? ui.hint->obj : nullptr},
      {"story log", ui.log ? ui.log->obj : nullptr},
      {"trophies", ui.trophy ? ui.trophy->obj : nullptr},
      {"clear panel", ui.clear ? ui.clear->obj : nullptr},
      {"between-stages panel", ui.joint ? ui.joint->obj : nullptr},
      {"game over", ui.over ? ui.over->obj : nullptr}};
  std::vector<std::pair<const char*, mw::GameObject*>> all = panels;
  if (game->btn)
    if (auto* confirm = game->btn->gameObject()->GetComponent<UI_LeaveConfirm>())
      all.push_back({"leave question", confirm->obj});
  for (const auto& [name, panel] : all) {
    if (!panel) continue;
    const bool was = panel->activeSelf();
    Show(panel, true);
    // A null panel was skipped above, so a missing ui.joint cannot match here. The check runs
    // while the panel is open, and its old state is put back before any return.
    auto why = panel == (ui.joint ? ui.joint->obj : nullptr) ? Check({bottom, rect}) : Check({bottom});
    Show(panel, was);
    if (why) return std::string("with the ") + name + ": " + *why;
  }
  return std::nullopt;
}
