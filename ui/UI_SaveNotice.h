#pragma once
// Tells the player in words when their progress can only be kept in memory (a full disk, a save file that
// cannot be written, another copy of the game holding it): once for each spell of trouble, and then, in a
// short notice, when the kept changes are written again. Watches the game's preference store once a
// frame. Drawn as a band just under the top toolbar, where no scene has a button, that catches no taps
// and stays across scene changes until its time is up; labels show it in the player's language.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/services/PrefsStore.h"

class UI_SaveNotice : public mw::Component {
 public:
  static constexpr const char* kObjectName = "UI_SaveNotice";
  static constexpr int kDepth = 14400;         // above the panels and banners, under UI_Notice
  static constexpr float kTroubleSeconds = 8;  // how long the trouble is shown
  static constexpr float kSavedSeconds = 3;    // how long "saved again" is shown
  static constexpr float kWidth = 1160;        // design pixels
  static constexpr float kHeight = 120;
  static constexpr float kTopOffset = 262;  // from the screen's top edge to the band's top edge

  // Watches PrefsStore::Instance() from the next frame on; a second call does nothing.
  static void Install();
  // One frame's watch: shows the words for `trouble` when it differs from what was last seen (nothing
  // for the same trouble again, the "saved again" notice when it goes back to kNone).
  static void Watch(mw::PrefsStore::Trouble trouble);
  // Forgets what was seen (tests).
  static void Reset();
  // The English words for `trouble`; kNone gives the "saved again" notice.
  static std::string Message(mw::PrefsStore::Trouble trouble);
  // Shows `text` for `seconds` in place of any save notice still shown; returns its object.
  static mw::GameObject* Show(const std::string& text, float seconds);

  void Start() override;

 private:
  mw::Routine Expire();
  float seconds_ = kSavedSeconds;
  static inline mw::PrefsStore::Trouble seen_ = mw::PrefsStore::Trouble::kNone;
  static inline int hook_ = -1;
};
