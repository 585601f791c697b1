#include "engine/LayoutClearance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/BannerClearance.h"
#include "engine/GameManager.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ArtBounds.h"
#include "platform/render/SvgSize.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "ui/UI_BackLog.h"
#include "ui/UI_Character.h"
#include "ui/UI_Hint.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Notebook.h"
#include "ui/UI_Toolbar.h"
#include "ui/UI_Trophy.h"

namespace {

constexpr float kSlack = 1.0f;         // design pixels a text may pass its box by (rounding)
constexpr float kIconGap = 4.0f;       // design pixels between a label's text and an icon
constexpr float kCoverShare = 0.04f;   // of a close-up picture the text window or a portrait may cover
constexpr float kSpillShare = 0.005f;  // of a close-up picture that may lie outside its frame's opening

// The opening of the close-up frame art, in its own pixels: pictures stay inside it.
const std::map<std::string, mw::Rect> kFrameOpenings{{"ui_upscreen_frame", {70, 300, 1140, 1100}}};

float OverlapArea(const mw::Rect& a, const mw::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

std::string Where(const mw::GameObject* o) {
  return o ? o->Path() : "?";
}

bool Shown(const mw::Widget* w) {
  return w && w->enabled() && w->gameObject()->activeInHierarchy() && !w->gameObject()->destroyPending() &&
         w->FinalAlpha() > 0.01f;
}

bool InScrollView(const mw::GameObject* o) {
  for (; o; o = o->parent())
    if (o->GetComponent<mw::ScrollView>()) return true;
  return false;
}

template <class W>
std::vector<W*> ShownWidgets() {
  std::vector<W*> out;
  std::vector<mw::Widget*> all;
  for (mw::Scene* s : mw::SceneManager::LoadedScenes())
    for (const auto& r : s->roots())
      if (!r->destroyPending()) r->GetComponentsInChildren<mw::Widget>(all, false);
  for (mw::Widget* w : all)
    if (auto* t = dynamic_cast<W*>(w); t && Shown(w) && w->gameObject()->layer() == mw::Layer::UI)
      out.push_back(t);
  return out;
}

// Where a label's laid-out text lies on the design screen (top-left origin).
mw::Rect TextRect(mw::Label& l) {
  const mw::TextLayoutResult& layout = l.layout();
  float x0 = 1e9f, x1 = -1e9f;
  for (const mw::LayoutGlyph& g : layout.glyphs) {
    if (g.codepoint <= 0x20 || g.codepoint == 0x3000) continue;
    x0 = std::min(x0, g.x);
    x1 = std::max(x1, g.x + g.advance);
  }
  if (x1 < x0) return {};
  const float u = l.UnitsPerPixel();
  const float left = -l.pivot.x * l.width;
  const float top = (1 - l.pivot.y) * l.height - std::max(0.0f, (l.height - layout.height) * (1 - l.pivot.y));
  mw::Vec2 a = l.LocalToScreen({(left + x0) * u, top * u, 0});
  mw::Vec2 b = l.LocalToScreen({(left + x1) * u, (top - layout.height) * u, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

std::string ArtPath(const std::string& sprite_name) {
  return mw::SceneLoader::DataDir() + "/art/" + sprite_name + ".svg";
}

// A part of a sprite's art given in the art's own pixels (x, y, w, h from its top-left), on the design
// screen: the art is stretched over the sprite's rectangle.
std::optional<mw::Rect> ArtPart(const mw::Sprite& s, const float part[4]) {
  static std::map<std::string, std::optional<std::pair<float, float>>> sizes;
  auto it = sizes.find(s.sprite_name);
  if (it == sizes.end())
    it = sizes.emplace(s.sprite_name, mw::SvgSize::FromFile(ArtPath(s.sprite_name))).first;
  if (!it->second || it->second->first <= 0 || it->second->second <= 0) return std::nullopt;
  const mw::Rect box = s.ScreenRect();
  const float kx = box.w / it->second->first, ky = box.h / it->second->second;
  return mw::Rect{box.x + part[0] * kx, box.y + part[1] * ky, part[2] * kx, part[3] * ky};
}

std::string Describe(const mw::Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.w, r.h);
  return buf;
}

void Show(mw::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

std::optional<std::string> LayoutClearance::CheckLabels() {
  std::vector<std::pair<mw::Label*, mw::Rect>> texts;
  for (mw::Label* l : ShownWidgets<mw::Label>()) {
    if (l->DisplayedText().find_first_not_of(" \n\t") == std::string::npos) continue;
    const mw::Rect text = TextRect(*l);
    if (text.w <= 0) continue;
    // a scroll view's text runs on past its box by design
    if (!InScrollView(l->gameObject())) {
      const mw::Rect box = l->ScreenRect();
      if (text.x < box.x - kSlack || text.x + text.w > box.x + box.w + kSlack ||
          (l->overflow != mw::Label::Overflow::ResizeHeight &&
           (text.y < box.y - kSlack || text.y + text.h > box.y + box.h + kSlack)))
        return Where(l->gameObject()) + "'s text " + Describe(text) + " does not fit its box " +
               Describe(box);
    }
    texts.emplace_back(l, text);
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      // (a drop shadow repeats its label's text under it)
      if (OverlapArea(texts[i].second, texts[j].second) > 0 &&
          texts[i].first->DisplayedText() != texts[j].first->DisplayedText())
        return Where(texts[i].first->gameObject()) + "'s text overlaps " +
               Where(texts[j].first->gameObject()) + "'s";
  for (mw::Sprite* s : ShownWidgets<mw::Sprite>()) {
    if (s->icon.size() != 4) continue;
    std::optional<mw::Rect> icon = ArtPart(*s, s->icon.data());
    if (!icon) continue;
    const mw::Rect near{icon->x - kIconGap, icon->y - kIconGap, icon->w + 2 * kIconGap,
                        icon->h + 2 * kIconGap};
    for (const auto& [label, text] : texts)
      if (label->DrawDepth() > s->DrawDepth() && OverlapArea(text, near) > 0)
        return Where(label->gameObject()) + "'s text " + Describe(text) + " touches the icon of " +
               Where(s->gameObject()) + " " + Describe(*icon);
  }
  return std::nullopt;
}

std::optional<std::string> LayoutClearance::CheckCloseUp(mw::ArtBounds& art) {
  auto* game = mw::SceneManager::FindComponent<GameManager>();
  if (!game || !game->up_screen || game->up_screen->now_up.empty() || !game->ui) return std::nullopt;
  mw::GameObject* layer = nullptr;
  for (mw::GameObject* o : game->up_screen->objects)
    if (o && o->name == game->up_screen->now_up) layer = o;
  if (!layer || !layer->activeInHierarchy()) return std::nullopt;

  // what lies over the close-up: the text window and the portraits with their frame
  std::vector<std::pair<std::string, mw::Rect>> over;
  auto add_over = [&](mw::GameObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    std::vector<mw::Widget*> widgets;
    o->GetComponentsInChildren<mw::Widget>(widgets, false);
    for (mw::Widget* w : widgets)
      if (auto* s = dynamic_cast<mw::Sprite*>(w); s && Shown(s))
        over.emplace_back(Where(s->gameObject()), art.ScreenBounds(*s));
  };
  if (UI_Toolbar* tool = game->ui->tool) {
    add_over(tool->bottom.text_frame);
    add_over(tool->bottom.chara_frame);
    if (tool->Lifted()) {
      add_over(tool->bottom.notebook);
      add_over(tool->bottom.reveal);
    }
  }

  // the close-up's pictures: its sprites but the backdrop and the frame that fill it
  std::vector<mw::Sprite*> sprites;
  {
    std::vector<mw::Widget*> widgets;
    layer->GetComponentsInChildren<mw::Widget>(widgets, false);
    for (mw::Widget* w : widgets)
      if (auto* s = dynamic_cast<mw::Sprite*>(w); s && Shown(s)) sprites.push_back(s);
  }
  std::optional<mw::Rect> opening;
  for (mw::Sprite* s : sprites)
    if (auto it = kFrameOpenings.find(s->sprite_name); it != kFrameOpenings.end()) {
      const float part[4] = {it->second.x, it->second.y, it->second.w, it->second.h};
      opening = ArtPart(*s, part);
    }
  for (mw::Sprite* s : sprites) {
    const mw::Rect box = s->ScreenRect();
    if (kFrameOpenings.count(s->sprite_name) || box.w * box.h >= 0.8f * 1280 * 1920) continue;
    const mw::Rect drawn = art.ScreenBounds(*s);
    const float area = drawn.w * drawn.h;
    if (area <= 0) continue;
    if (opening && area - OverlapArea(drawn, *opening) > kSpillShare * area)
      return Where(s->gameObject()) + " " + Describe(drawn) + " spills out of its close-up's frame " +
             Describe(*opening);
    for (const auto& [name, rect] : over)
      if (OverlapArea(drawn, rect) > kCoverShare * area)
        return name + " covers " + Where(s->gameObject()) + " " + Describe(drawn);
  }
  return std::nullopt;
}

std::optional<std::string> LayoutClearance::CheckShown() {
  if (auto why = CheckLabels()) return why;
  mw::ArtBounds art(mw::SceneLoader::DataDir() + "/art");
  return CheckCloseUp(art);
}

std::optional<std::string> LayoutClearance::CheckEverywhere() {
  auto* game = mw::SceneManager::FindComponent<GameManager>();
  if (!game || !game->ui) return CheckLabels();  // the title, the stage select: what they show
  UIManager& ui = *game->ui;
  mw::ArtBounds art(mw::SceneLoader::DataDir() + "/art");

  if (auto why = BannerClearance::EachLocation(*game, CheckLabels)) return why;
  const std::vector<std::pair<const char*, mw::GameObject*>> panels{
      {"menu", ui.menu ? ui.menu->obj : nullptr},
      {"story log", ui.log ? ui.log->obj : nullptr},
      {"trophies", ui.trophy ? ui.trophy->obj : nullptr}};
  for (const auto& [name, panel] : panels) {
    if (!panel) continue;
    const bool was = panel->activeSelf();
    Show(panel, true);
    auto why = CheckLabels();
    Show(panel, was);
    if (why) return std::string("with the ") + name + ": " + *why;
  }
  if (ui.hint && ui.hint->obj) {
    const bool was = ui.hint->obj->activeSelf();
    Show(ui.hint->obj, true);
    for (int tab = 0; tab < 3; ++tab) {
      ui.hint->TabChange(tab);
      if (auto why = CheckLabels()) {
        Show(ui.hint->obj, was);
        return "on hint tab " + std::to_string(tab) + ": " + *why;
      }
    }
    Show(ui.hint->obj, was);
  }
  // the clue notebook empty, and open at the page of each clue of the scene as seen from each place
  if (ui.notebook)
    if (auto why = ui.notebook->CheckEveryPage(CheckLabels)) return "in the clue notebook " + *why;

  // every close-up with a text and the servant's portrait over it, as an item's description shows them
  if (game->up_screen && ui.tool) {
    for (mw::GameObject* layer : game->up_screen->objects) {
      if (!layer || layer->name == "TextUp" || layer->name == "TextShow") continue;
      game->UpscreenShow(layer->name, "upscreen");
      Show(ui.tool->bottom.text_frame, true);
      Show(ui.tool->bottom.chara_frame, true);
      if (ui.chara) {
        ui.chara->over_close_up = true;  // as the text run sets it over a close-up
        ui.chara->CharacterHide("all");
        ui.chara->CharacterShow(SelectCharacter::Servant, "Left");
      }
      game->UpdateToolbarLift();
      auto why = CheckCloseUp(art);
      if (!why) why = CheckLabels();
      game->UpscreenClose();
      game->UpdateToolbarLift();
      if (why) return "in the close-up " + layer->name + ": " + *why;
    }
  }
  return std::nullopt;
}
