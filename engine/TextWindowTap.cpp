/*
 * Forwards a click on the text window to the tap button, or to the back button if the first press
 * reports failure. It acts only while the text panel has a current event and the press was no long
 * hold.
 */
#include "engine/TextWindowTap.h"

#include "engine/DesktopKeys.h"
#include "engine/GameManager.h"
#include "engine/TextSkip.h"
#include "engine/UIManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "ui/UI_Text.h"

void TextWindowTap::OnClick() {
  if (TextSkip::PressHeldLong()) return;
  auto* game = mw::SceneManager::FindComponent<GameManager>();
  if (!game || !game->ui || !game->ui->text || !game->ui->text->now_event) return;
  if (!DesktopKeys::PressFirst({"BtnTap"})) DesktopKeys::PressFirst({"BtnBack"});
}

void TextWindowTap::Register() {
  mw::TypeRegistry::Register<TextWindowTap>("TextWindowTap");
}
