#pragma once
// The clue notebook: a panel with one page per clue the player has seen in this stage (CluePages), each
// the picture of its close-up, or of its location around the marked picture, cropped to the clue (or to
// the mark's crop), with the stage and the place it was seen from. It opens from the toolbar's notebook
// button and with N, turns its pages with its arrows (Enter and Space too), and closes with its close button,
// Esc (a phone's back) and N. The notebook only looks: it changes nothing of the stage, and a stage in
// progress is kept as if it had never opened. While the scene is played it also notes the clues (ClueMark) as
// they are first seen: a close-up as it comes in front, a picture in a location as it is first drawn in the
// location shown. The menu's switch hides the toolbar's button ("opt_notebook": "on"/"off"; anything but
// "off" counts as on); pages are noted either way.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/CluePages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {
class GameObject;
class Label;
}  // namespace mw
class ClueMark;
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
  // Opens the notebook with every clue page of the scene, a close-up's as seen from each location in
  // turn, and its empty note, running `check` on each; closes it again. The first fault found, with the
  // page it was found on.
  std::optional<std::string> CheckEveryPage(const std::function<std::optional<std::string>()>& check);

  // Notes the clues seen for the first time: a clue close-up come in front, a clue picture drawn in the
  // location shown with no close-up over it.
  void Update() override;

  static void Register();

 private:
  // A marked clue of the scene: its mark, the view its page is drawn from (the close-up's layer, or the
  // location's layer around the marked picture) and that location (-1 for a close-up).
  struct Clue {
    ClueMark* mark = nullptr;
    mw::GameObject* view = nullptr;
    int location = -1;
  };

  GameEngine* Game() const;
  // Every marked clue of the scene, gathered at the first look.
  const std::vector<Clue>& Clues() const;
  // The clue whose pictures make page `page`: the one the page is named after, else the first that
  // shares it; null when none.
  const Clue* Drawing(const std::string& page) const;
  // The page a stored word stands for: itself, or for the name of a clue that now shares another's page
  // (a word stored before it did), that page; "" when the scene has no such clue.
  std::string PageOf(const std::string& word) const;
  // Adds the page of `mark`, seen from `location`, the first time this scene sees it.
  void Note(const ClueMark& mark, int location);
  // The pages that can be shown: the stored ones that are still clues of the scene, each page once.
  std::vector<CluePages::Page> ShownPages() const;
  void Open(std::vector<CluePages::Page> pages);
  void ShowPage(int page);
  // Takes down the picture of the page shown.
  void ClearPicture();
  // Copies the pictures of the clue's view onto the page, cropped to what the clue shows.
  void CopyPicture(const Clue& clue);

  std::vector<CluePages::Page> pages_;
  int page_ = 0;
  bool open_ = false;
  std::string seen_;             // the close-up in front at the last look
  std::set<std::string> noted_;  // the pages noted while this scene is played
  mutable std::vector<Clue> clues_;
  mutable bool clues_found_ = false;
  mutable GameEngine* game_ = nullptr;
};
