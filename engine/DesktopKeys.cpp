#include "engine/DesktopKeys.h"

#include "engine/GameManager.h"
#include "engine/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Collider.h"
#include "platform/input/HitTest.h"
#include "platform/widgets/Button.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Toolbar.h"

namespace {
// Back, from the top of the panel stack down: the leave question, notices, trophies and story log (over
// the menu), the hint window (its video offer comes back on a locked tab, so back closes the window),
// the menu, then the close-up or text of the stage.
const std::vector<std::string> kBack{"NotebookClose",       "BtnLeaveNo",      "Hide",
                                     "TrophyChange(false)", "BtnBackLogClose", "BtnHintMenuClose",
                                     "BtnMenuClose",        "BtnBack",         "BtnClose"};
const std::vector<std::string> kAdvance{"BtnTap"};
// Enter and Space also take the stage-clear banner away, as a tap on it does.
const std::vector<std::string> kGoOn{"BtnTap", "BtnClear"};
// The open notebook turns its pages with the keys that turn a text's.
const std::vector<std::string> kTurn{"NotebookNext"};
// Once the last page of a text is read, the key that turned the pages closes it, as back would.
const std::vector<std::string> kFinish{"BtnBack"};
const std::vector<std::string> kHints{"BtnHintMenuShow"};
const std::vector<std::string> kMenu{"BtnMenuShow", "BtnMenuClose"};
const std::vector<std::string> kNotebook{"NotebookShow", "NotebookClose"};
const std::vector<std::string> kNone;
}  // namespace

void DesktopKeys::Install() {
  mw::Engine::AddHook(mw::EnginePhase::Input, "desktop keys", [] { Handle(); });
}

const std::vector<std::string>& DesktopKeys::HandlersOf(mw::Key key) {
  switch (key) {
    case mw::Key::Escape:
      return kBack;
    case mw::Key::Enter:
    case mw::Key::Space:
      return kGoOn;
    case mw::Key::H:
      return kHints;
    case mw::Key::M:
      return kMenu;
    case mw::Key::N:
      return kNotebook;
    case mw::Key::Tab:  // held, never pressed: the hotspot reveal and the text skip read them
    case mw::Key::Ctrl:
    case mw::Key::Plus:  // no button: they step the text size through the menu's own steps
    case mw::Key::Minus:
      break;
  }
  return kNone;
}

bool DesktopKeys::PressFirst(const std::vector<std::string>& handlers) {
  for (const std::string& handler : handlers)
    for (mw::Button* button : mw::Button::BoundTo(handler))
      if (button->Clickable() && mw::HitTest::Reaches(*button->gameObject())) {
        button->OnClick();
        return true;
      }
  return false;
}

mw::GameObject* DesktopKeys::TextFrame() {
  auto* game = mw::SceneManager::FindComponent<GameManager>();
  return game && game->ui && game->ui->tool ? game->ui->tool->bottom.text_frame : nullptr;
}

bool DesktopKeys::TextShown() {
  mw::GameObject* frame = TextFrame();
  return frame && frame->activeInHierarchy();
}

bool DesktopKeys::PressUnderText(const std::string& handler) {
  mw::GameObject* frame = TextFrame();
  if (!frame || !frame->activeInHierarchy()) return false;
  for (mw::Button* button : mw::Button::BoundTo(handler)) {
    if (!button->Clickable()) continue;
    const mw::Vec2 at = mw::HitTest::ScreenPointOf(*button->gameObject());
    const mw::Collider* top = mw::HitTest::OnScreen(at) ? mw::HitTest::TopAt(at) : nullptr;
    if (top && top->gameObject() == frame) {
      button->OnClick();
      return true;
    }
  }
  return false;
}

void DesktopKeys::Handle() {
  for (auto [key, by] : {std::pair{mw::Key::Plus, 1}, std::pair{mw::Key::Minus, -1}})
    if (mw::Input::KeyPressed(key))
      if (auto* menu = mw::SceneManager::FindComponent<UI_Menu>()) menu->StepTextSize(by);
  for (mw::Key key : {mw::Key::Escape, mw::Key::Enter, mw::Key::Space, mw::Key::H, mw::Key::M, mw::Key::N}) {
    if (!mw::Input::KeyPressed(key)) continue;
    const bool advance = key == mw::Key::Enter || key == mw::Key::Space;
    if ((advance && PressFirst(kTurn)) || PressFirst(HandlersOf(key))) continue;
    // N finds the notebook's button under the text window too, as Tab finds the reveal: an item's
    // close-up keeps its description up while its lock is worked, and that is where a clue is wanted
    if (key == mw::Key::N && PressUnderText("NotebookShow")) continue;
    if (!TextShown()) continue;
    if (advance)
      PressFirst(kFinish);
    else if (key == mw::Key::Escape)
      PressFirst(kAdvance);  // a text with pages still to read has no back yet: Esc turns its pages
  }
}
