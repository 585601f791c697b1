/*
 * Runs once per frame in the input phase and presses the tap button at intervals while a skip is
 * asked for and the shown text was already read. A press that begins on the text window records
 * its time, and the hold is measured from there, so Handle must keep that time current for Held
 * and PressHeldLong.
 */
#include "engine/TextSkip.h"

#include "engine/DesktopKeys.h"
#include "engine/GameManager.h"
#include "engine/StoredSwitch.h"
#include "engine/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/HitTest.h"
#include "ui/ReadText.h"
#include "ui/UI_Toolbar.h"

namespace {

mw::GameObject* TextFrame() {
  auto* game = mw::SceneManager::FindComponent<GameManager>();
  return game && game->ui && game->ui->tool ? game->ui->tool->bottom.text_frame : nullptr;
}

}  // namespace

bool TextSkip::On() {
  return StoredSwitch::On(kKey);
}

void TextSkip::Set(bool on) {
  StoredSwitch::Set(kKey, on);
}

void TextSkip::Install() {
  mw::Engine::AddHook(mw::EnginePhase::Input, "skip read text", [] { Handle(); });
}

bool TextSkip::OverText() {
  mw::Collider* hit = mw::HitTest::UIAt(mw::Input::PointerPosition());
  if (!hit) return false;
  mw::GameObject* frame = TextFrame();
  // Climbs from the hit object through its parents, so a hit on a child of the window counts too.
  // With no frame found, the button names alone decide.
  for (mw::GameObject* o = hit->gameObject(); o; o = o->parent())
    if (o == frame || o->name == "BtnTap" || o->name == "BtnAction") return true;
  return false;
}

bool TextSkip::Held() {
  return mw::Input::KeyHeld(mw::Key::Ctrl) || PressHeldLong();
}

bool TextSkip::PressHeldLong() {
  return finger_since_ >= 0 && mw::Time::time() - finger_since_ >= kHoldSeconds;
}

void TextSkip::Handle() {
  // Judged only when the press begins: a finger that slides onto the window later starts no hold.
  if (mw::Input::PointerDown()) finger_since_ = OverText() ? mw::Time::time() : -1;
  if (!mw::Input::PointerHeld()) finger_since_ = -1;
  // the scene is searched for the text window only while the player asks for the skip
  mw::GameObject* frame = Held() && ReadText::ShownWasRead() ? TextFrame() : nullptr;
  const bool skipping = frame && frame->activeInHierarchy() && On();
  if (!skipping) {
    frames_ = 0;
    return;
  }
  // Counts skipping frames and presses on the third, then starts over; any frame without skipping
  // resets the count, so a resumed skip waits in full again.
  if (++frames_ < kFramesPerPress) return;
  frames_ = 0;
  DesktopKeys::PressFirst({"BtnTap"});
}
