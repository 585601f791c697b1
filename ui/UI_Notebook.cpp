#include "ui/UI_Notebook.h"

#include <algorithm>
#include <cmath>

#include "engine/ClueMark.h"
#include "engine/GameEngine.h"
#include "engine/Language.h"
#include "engine/ScreenManager.h"
#include "engine/StoredSwitch.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"

namespace {

constexpr float kPixelsPerUnit = 100;  // the world's design pixels per unit
constexpr float kScreenW = ClueMark::kViewW, kScreenH = ClueMark::kViewH;
// The frame every close-up is drawn in: its art is not part of the page, and its opening (in design
// pixels from the close-up's centre, y up) is the page of a close-up that shows nothing smaller.
constexpr const char* kFrameArt = "ui_upscreen_frame";
const mw::Rect kFrameOpening{-570, -440, 1140, 1100};

void Show(mw::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

void Extend(mw::Rect& r, bool& any, mw::Vec2 p) {
  if (!any) {
    r = {p.x, p.y, 0, 0};
    any = true;
    return;
  }
  const float x1 = std::max(r.x + r.w, p.x), y1 = std::max(r.y + r.h, p.y);
  r.x = std::min(r.x, p.x);
  r.y = std::min(r.y, p.y);
  r.w = x1 - r.x;
  r.h = y1 - r.y;
}

}  // namespace

bool UI_Notebook::On() {
  return StoredSwitch::On(kKey);
}

void UI_Notebook::Set(bool on) {
  StoredSwitch::Set(kKey, on);
}

GameEngine* UI_Notebook::Game() const {
  // the controller of this panel's own scene (while a scene replaces another both may be loaded), which
  // lives as long as the panel does
  if (game_ || !gameObject()) return game_;
  if (const mw::Scene* scene = gameObject()->scene())
    for (const auto& root : scene->roots())
      if ((game_ = root->GetComponentInChildren<GameEngine>(true))) break;
  return game_;
}

const std::vector<UI_Notebook::Clue>& UI_Notebook::Clues() const {
  if (clues_found_) return clues_;
  GameEngine* game = Game();
  // the close-up layers are gathered as the stage starts: until then there is nothing to look at
  if (!game || !game->up_screen || game->up_screen->objects.empty()) return clues_;
  clues_found_ = true;
  for (mw::GameObject* layer : game->up_screen->objects)
    if (layer)
      if (auto* mark = layer->GetComponent<ClueMark>()) clues_.push_back({mark, layer, -1});
  if (game->screen)
    for (mw::GameObject* layer : game->screen->screen_set) {
      if (!layer) continue;
      std::vector<ClueMark*> marks;
      layer->GetComponentsInChildren<ClueMark>(marks, true);
      for (ClueMark* mark : marks)
        if (mark->Picture()) clues_.push_back({mark, layer, ClueMark::InLocation(*mark->gameObject())});
    }
  return clues_;
}

const UI_Notebook::Clue* UI_Notebook::Drawing(const std::string& page) const {
  const Clue* sharing = nullptr;
  for (const Clue& clue : Clues()) {
    if (clue.mark->Page() != page) continue;
    if (clue.mark->gameObject()->name == page) return &clue;
    if (!sharing) sharing = &clue;
  }
  return sharing;
}

std::string UI_Notebook::PageOf(const std::string& word) const {
  if (Drawing(word)) return word;
  for (const Clue& clue : Clues())
    if (clue.mark->gameObject()->name == word) return clue.mark->Page();
  return "";
}

void UI_Notebook::Note(const ClueMark& mark, int location) {
  const std::string& page = mark.Page();
  if (noted_.insert(page).second) CluePages::Add(GameEngine::stage_num, page, location);
}

void UI_Notebook::Update() {
  GameEngine* game = Game();
  if (!game || !game->up_screen || GameEngine::stage_num < 1) return;
  const std::string& now = game->up_screen->now_up;
  const int location = game->screen ? game->screen->now_screen : 0;
  if (now != seen_) {
    seen_ = now;
    for (const Clue& clue : Clues())
      if (!now.empty() && clue.location < 0 && clue.view->name == now) {
        Note(*clue.mark, location);
        break;
      }
  }
  // a clue in the location shown, once it is drawn there with no close-up over it
  if (now.empty())
    for (const Clue& clue : Clues())
      if (clue.location == location && clue.mark->Drawn()) Note(*clue.mark, location);
}

std::vector<CluePages::Page> UI_Notebook::ShownPages() const {
  std::vector<CluePages::Page> pages;
  for (CluePages::Page& page : CluePages::Read(GameEngine::stage_num)) {
    std::string shown = PageOf(page.clue);
    if (shown.empty()) {
      mw::Log::Warning("clue notebook: the page of " + page.clue +
                       " is left out: the stage has no such clue");
      continue;
    }
    page.clue = std::move(shown);
    if (std::none_of(pages.begin(), pages.end(),
                     [&](const CluePages::Page& p) { return p.clue == page.clue; }))
      pages.push_back(std::move(page));
  }
  return pages;
}

bool UI_Notebook::Busy() const {
  return open_ || (obj && obj->activeSelf()) || (picture && !picture->children().empty());
}

void UI_Notebook::NotebookShow() {
  if (open_) return;
  Open(ShownPages());
}

void UI_Notebook::Open(std::vector<CluePages::Page> pages) {
  pages_ = std::move(pages);
  open_ = true;
  Show(obj, true);
  ShowPage(pages_.empty() ? 0 : static_cast<int>(pages_.size()) - 1);
}

void UI_Notebook::NotebookClose() {
  if (!open_ && !(obj && obj->activeSelf())) return;
  open_ = false;
  ClearPicture();
  // the panel as the scene has it, so that a stage in progress is kept as if it had never opened
  for (mw::Label* label : {stage_label, place_label, count_label})
    if (label) label->SetText("");
  Show(empty, false);
  Show(prev, true);
  Show(next, true);
  Show(obj, false);
  pages_.clear();
}

void UI_Notebook::NotebookNext() {
  if (open_ && page_ + 1 < static_cast<int>(pages_.size())) ShowPage(page_ + 1);
}

void UI_Notebook::NotebookPrev() {
  if (open_ && page_ > 0) ShowPage(page_ - 1);
}

void UI_Notebook::ShowPage(int page) {
  page_ = page;
  ClearPicture();
  const bool any = !pages_.empty();
  Show(empty, !any);
  Show(prev, any && page > 0);
  Show(next, any && page + 1 < static_cast<int>(pages_.size()));
  if (stage_label) {
    std::string text = Language::Text("Stage {stage}");
    if (size_t at = text.find("{stage}"); at != std::string::npos)
      text.replace(at, 7, std::to_string(GameEngine::stage_num));
    stage_label->SetText(text);
  }
  if (!any) {
    for (mw::Label* label : {place_label, count_label})
      if (label) label->SetText("");
    return;
  }
  const CluePages::Page& shown = pages_[page];
  if (const Clue* clue = Drawing(shown.clue)) CopyPicture(*clue);
  GameEngine* game = Game();
  if (place_label) {
    const auto* names = game && game->screen ? &game->screen->screen_name : nullptr;
    place_label->SetText(names && shown.location < static_cast<int>(names->size()) ? (*names)[shown.location]
                                                                                   : "");
  }
  if (count_label) count_label->SetText(std::to_string(page + 1) + " / " + std::to_string(pages_.size()));
}

void UI_Notebook::ClearPicture() {
  if (!picture) return;
  for (const auto& child : picture->children()) {
    if (child->destroyPending()) continue;
    child->SetActive(false);
    mw::GameObject::Destroy(child.get());
  }
}

void UI_Notebook::CopyPicture(const Clue& clue) {
  if (!picture) return;
  mw::GameObject& layer = *clue.view;
  // in a location, the page is the view around the marked picture, which it always shows: it was seen
  // (the numbers on the lamp only shine while the memo is held there)
  mw::GameObject* focus = clue.location >= 0 ? clue.mark->gameObject() : nullptr;
  mw::Sprite* focus_picture = focus ? clue.mark->Picture() : nullptr;
  // the view's pictures in the order the world draws them: far first, then by depth
  std::vector<mw::Widget*> widgets;
  layer.GetComponentsInChildren<mw::Widget>(widgets, false);
  std::vector<mw::Sprite*> sprites;
  for (mw::Widget* w : widgets)
    if (auto* s = dynamic_cast<mw::Sprite*>(w);
        s && s != focus_picture && s->enabled() && s->FinalAlpha() > 0.01f && s->sprite_name != kFrameArt)
      sprites.push_back(s);
  if (focus_picture) sprites.push_back(focus_picture);
  std::stable_sort(sprites.begin(), sprites.end(), [](const mw::Sprite* a, const mw::Sprite* b) {
    const float za = a->gameObject()->position().z, zb = b->gameObject()->position().z;
    if (za != zb) return za > zb;
    return a->depth < b->depth;
  });
  auto under_focus = [focus](const mw::GameObject* o) {
    for (; o; o = o->parent())
      if (o == focus) return true;
    return false;
  };

  const auto* face = picture->GetComponent<mw::Sprite>();
  const int depth = face ? face->depth : 0;
  const float turn = layer.worldRotationZ();
  const mw::Vec3 layer_scale = layer.lossyScale();
  mw::GameObject* content = picture->AddChild(layer.name);
  mw::Rect shown;
  bool any = false;
  for (mw::Sprite* s : sprites) {
    mw::GameObject* from = s->gameObject();
    const mw::Vec3 at = layer.InverseTransformPoint(from->position());
    const mw::Vec3 scale = from->lossyScale();
    mw::GameObject* copy = content->AddChild(from->name);
    copy->localPosition = {at.x * kPixelsPerUnit, at.y * kPixelsPerUnit, 0};
    copy->localEulerAngles.z = from->worldRotationZ() - turn;
    copy->localScale = {layer_scale.x != 0 ? scale.x / layer_scale.x : 1,
                        layer_scale.y != 0 ? scale.y / layer_scale.y : 1, 1};
    auto* picture_copy = copy->AddComponent<mw::Sprite>();
    picture_copy->sprite_name = s->sprite_name;
    picture_copy->width = s->width;
    picture_copy->height = s->height;
    picture_copy->pivot = s->pivot;
    picture_copy->color = s->color;
    picture_copy->color.a = s == focus_picture && s->FinalAlpha() <= 0.01f ? 1.0f : s->FinalAlpha();
    picture_copy->depth = depth;
    // in a location only the clue decides the crop; in a close-up, a backdrop that fills it is drawn but
    // does not decide it
    if (focus && !under_focus(from)) continue;
    const float w = s->width * std::fabs(copy->localScale.x), h = s->height * std::fabs(copy->localScale.y);
    if (!focus && w * h >= 0.8f * kScreenW * kScreenH) continue;
    mw::Vec3 corners[4];
    picture_copy->LocalCorners(corners);
    for (const mw::Vec3& c : corners) {
      const mw::Vec3 p = content->InverseTransformPoint(copy->TransformPoint(c));
      Extend(shown, any, {p.x, p.y});
    }
  }

  // the crop: the mark's, else what the pictures cover with a margin; widened to the page's shape
  mw::Rect crop = any ? mw::Rect{shown.x - kCropMargin, shown.y - kCropMargin, shown.w + 2 * kCropMargin,
                                 shown.h + 2 * kCropMargin}
                      : kFrameOpening;
  if (auto own = clue.mark->CropRect()) crop = *own;
  auto* clip = picture->GetComponent<mw::ScrollView>();
  const mw::Rect area = clip ? clip->LocalArea() : mw::Rect{-400, -300, 800, 600};
  float k = std::min({area.w / std::max(crop.w, 1.0f), area.h / std::max(crop.h, 1.0f), kMostEnlarged});
  // widened to the page's shape, the crop stays on the view where it can (its edge is no part of it)
  auto inside = [](float centre, float half, float edge) {
    return half >= edge ? 0.0f : std::clamp(centre, -edge + half, edge - half);
  };
  const mw::Vec2 centre{inside(crop.x + crop.w / 2, area.w / 2 / k, kScreenW / 2),
                        inside(crop.y + crop.h / 2, area.h / 2 / k, kScreenH / 2)};
  content->localScale = {k, k, 1};
  content->localPosition = {area.x + area.w / 2 - centre.x * k, area.y + area.h / 2 - centre.y * k, 0};
}

std::optional<std::string> UI_Notebook::CheckEveryPage(
    const std::function<std::optional<std::string>()>& check) {
  GameEngine* game = Game();
  if (!game || !obj) return std::nullopt;
  NotebookClose();
  Open({});
  if (auto why = check()) {
    NotebookClose();
    return "with no pages: " + *why;
  }
  const int places = game->screen ? std::max<int>(1, static_cast<int>(game->screen->screen_name.size())) : 1;
  for (const Clue& clue : Clues()) {
    const std::string& page = clue.mark->Page();
    if (Drawing(page) != &clue) continue;  // a clue that shares another's page is drawn as that one
    // a close-up can be opened from anywhere; a clue in a location is seen there
    const int first = clue.location >= 0 ? clue.location : 0;
    const int last = clue.location >= 0 ? clue.location : places - 1;
    for (int place = first; place <= last; ++place) {
      Open({{page, place}});
      if (auto why = check()) {
        NotebookClose();
        return "on the page of " + page + " seen from location " + std::to_string(place) + ": " + *why;
      }
    }
  }
  NotebookClose();
  return std::nullopt;
}

void UI_Notebook::Register() {
  mw::TypeRegistry::Register<UI_Notebook>("UI_Notebook")
      .Field("obj", &UI_Notebook::obj)
      .Field("picture", &UI_Notebook::picture)
      .Field("empty", &UI_Notebook::empty)
      .Field("prev", &UI_Notebook::prev)
      .Field("next", &UI_Notebook::next)
      .Field("stage_label", &UI_Notebook::stage_label)
      .Field("place_label", &UI_Notebook::place_label)
      .Field("count_label", &UI_Notebook::count_label)
      .Method("NotebookShow", &UI_Notebook::NotebookShow)
      .Method("NotebookClose", &UI_Notebook::NotebookClose)
      .Method("NotebookNext", &UI_Notebook::NotebookNext)
      .Method("NotebookPrev", &UI_Notebook::NotebookPrev);
}
