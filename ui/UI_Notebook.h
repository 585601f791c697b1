#pragma once
// The clue notebook: a panel with one page per clue the player has seen in this stage (CluePages), each
// the picture of its close-up, cropped to what the close-up shows, with the stage and the place it was
// seen from. It opens from the toolbar's notebook button and with N, turns its pages with its arrows
// (Enter and Space too), and closes with its close button, Esc (a phone's back) and N. The notebook only
// looks: it changes nothing of the stage, and a stage in progress is kept as if it had never opened.
// While the scene is played it also notes the clue close-ups (ClueMark) as they first come in front.
// The menu's switch hides the toolbar's button ("opt_notebook": "on"/"off"; anything but "off" counts
// as on); pages are noted either way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/CluePages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {
class GameObject;
class Label;
}  // namespace mw
class GameEngine;

class UI_Notebook : public mw::Component {
 public:
  static constexpr const char* kKey = "opt_notebook";
  // The largest enlargement of a close-up's picture on a page: a small clue is not blown up past it.
  static constexpr float kMostEnlarged = 1.6f;
  // Design pixels left around the pictures of a close-up when its page is cropped.
  static constexpr float kCropMargin = 60.0f;

  mw::GameObject* obj = nullptr;      // the panel
  mw::GameObject* picture = nullptr;  // the page's picture area (a ScrollView clips the picture to it)
  mw::GameObject* empty = nullptr;    // shown instead of a page while the stage has none
  mw::GameObject* prev = nullptr;     // the page arrows
  mw::GameObject* next = nullptr;
  mw::Label* stage_label = nullptr;  // "Stage N"
  mw::Label* place_label = nullptr;  // where the clue was seen
  mw::Label* count_label = nullptr;  // "page / pages"

  // The stored switch, and storing it (durable when it returns).
  static bool On();
  static void Set(bool on);

  // Opens the notebook at its newest page (or its "no clues yet" note).
  void NotebookShow();
  // Closes it, leaving its panel as the scene has it.
  void NotebookClose();
  // The next and the previous page (the last page stays the last, the first the first).
  void NotebookNext();
  void NotebookPrev();
  // The page shown, from 0, while it is open with pages; -1 otherwise.
  int Page() const { return open_ && !pages_.empty() ? page_ : -1; }
  // The panel is open, or its page picture is still being taken down.
  bool Busy() const;
  // Opens the notebook with every clue close-up of the scene as a page, seen from each location in
  // turn, and its empty note, running `check` on each; closes it again. The first fault found, with the
  // page it was found on.
  std::optional<std::string> CheckEveryPage(const std::function<std::optional<std::string>()>& check);

  // Notes a clue close-up that has come in front for the first time.
  void Update() override;

  static void Register();

 private:
  GameEngine* Game() const;
  // The close-up layer named `name` of the scene that carries a ClueMark; null when there is none.
  mw::GameObject* ClueLayer(const std::string& name) const;
  // The pages that can be shown: the stored ones whose close-up is still a clue of the scene.
  std::vector<CluePages::Page> ShownPages() const;
  void Open(std::vector<CluePages::Page> pages);
  void ShowPage(int page);
  // Takes down the picture of the page shown.
  void ClearPicture();
  // Copies the pictures of `layer` onto the page, cropped to what they show.
  void CopyPicture(mw::GameObject& layer);

  std::vector<CluePages::Page> pages_;
  int page_ = 0;
  bool open_ = false;
  std::string seen_;  // the close-up in front at the last look
  mutable GameEngine* game_ = nullptr;
};
