/*
 * Draws a scene-picker panel out of UI objects, built the first time it is shown and afterwards
 * only switched on and off. Sync is meant to be called repeatedly with the wanted visibility;
 * Build lays out the background, the title and one row per scene. The scene list and the loader
 * are taken at that first build, so later calls with other values do not change the rows.
 */
#include "app/FadeDebugPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace {

constexpr float kScreenW = 1280;

// A UI child placed by its top-left corner in screen pixels (y down), as an immediate-mode panel is laid out.
mw::GameObject* PlaceAt(mw::GameObject* parent, const std::string& name, float x, float y) {
  mw::GameObject* o = parent->AddChild(name);
  // Moves the origin from the top-left corner to the centre and turns y upwards: (10, 10) becomes
  // x = 10 - 640 = -630 and y = half the design height - 10. This holds only for a parent that
  // sits at the screen centre.
  o->localPosition = {x - kScreenW / 2, mw::Screen::DesignHeight() / 2.0f - y, 0};
  return o;
}

mw::Label* AddLabel(mw::GameObject* parent, const std::string& name, const std::string& text, float x,
                    float y, float w, int depth) {
  mw::GameObject* o = PlaceAt(parent, name, x, y);
  auto* l = o->AddComponent<mw::Label>();
  l->text = text;
  l->font_size = 16;
  l->width = w;
  l->height = 20;
  // Pivot at the top-left corner, so the text box extends right and down from the given point.
  l->pivot = {0, 1};
  l->color = {1, 1, 1, 1};
  l->depth = depth;
  return l;
}

}  // namespace

void FadeDebugPanel::Sync(mw::GameObject& owner, bool shown, const std::vector<std::string>& scenes,
                          const std::function<void(const std::string&)>& load) {
  if (shown && !debug_panel_) Build(owner, scenes, load);
  if (debug_panel_ && debug_panel_->activeSelf() != shown) debug_panel_->SetActive(shown);
  if (shown) {
    // Recentred on each call while shown, since the children's offsets are measured from the
    // screen centre and the owner may have moved.
    debug_panel_->SetPosition({0, 0, 0});
    mw::Scene* active = mw::SceneManager::ActiveScene();
    // The label is missing when the panel was built with an empty scene list, hence the test.
    if (auto* current = debug_panel_->Find("CurrentScene"))
      current->GetComponent<mw::Label>()->text =
          "Current Scene : " + (active ? active->name() : std::string());
  }
}

void FadeDebugPanel::Build(mw::GameObject& owner, const std::vector<std::string>& scenes,
                           const std::function<void(const std::string&)>& load) {
  debug_panel_ = owner.AddChild(kName);
  debug_panel_->SetLayer(mw::Layer::UI);
  const int depth = kDepth;
  const bool empty = scenes.empty();
  const float box_w = empty ? 200 : 300;
  // Rows are 25 high. With 3 scenes the box is 125 high and spans y 10 to 135; the last row starts
  // at 55 + 50 = 105 and its button ends at 125, leaving a margin of 10.
  const float box_h = empty ? 50 : 25.0f * static_cast<float>(scenes.size()) + 50;
  mw::GameObject* box = PlaceAt(debug_panel_, "Box", 10, 10);
  auto* bg = box->AddComponent<mw::Widget>();
  bg->color = {0, 0, 0, 0.6f};
  bg->width = box_w;
  bg->height = box_h;
  bg->pivot = {0, 1};
  bg->depth = depth;
  AddLabel(debug_panel_, "Title", "Fade Manager(Debug Mode)", 20, 12, box_w - 20, depth + 1);
  if (empty) {
    AddLabel(debug_panel_, "NotFound", "Scene not found.", 20, 35, 160, depth + 1);
    return;
  }
  AddLabel(debug_panel_, "CurrentScene", "Current Scene : ", 20, 30, 260, depth + 1);
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string name = scenes[i];
    const float y = 55 + 25 * static_cast<float>(i);
    mw::GameObject* btn = PlaceAt(debug_panel_, "LoadLevel" + std::to_string(i), 20, y);
    auto* face = btn->AddComponent<mw::Widget>();
    face->color = {0.4f, 0.4f, 0.4f, 1};
    face->width = 100;
    face->height = 20;
    face->pivot = {0, 1};
    face->depth = depth + 1;
    // PlaceAt's screen conversion is wrong for a child of the button, which is not at the screen
    // centre, so the position is overwritten with a small offset from the button's own corner.
    AddLabel(btn, "Text", "Load Level", 0, 0, 100, depth + 2)->gameObject()->localPosition = {4, 0, 0};
    btn->AddComponent<mw::BoxCollider2D>();
    // The listener outlives this call, so it holds copies of the loader and the name instead of
    // references to the parameter and the loop variable.
    btn->AddComponent<mw::Button>()->on_click.AddListener("FadeManagerQox.LoadScene(" + name + ")",
                                                          [load, name] { load(name); });
    AddLabel(debug_panel_, "Name" + std::to_string(i), name, 125, y, 160, depth + 1);
  }
}
