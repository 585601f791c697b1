#pragma once
// The hotspot reveal: while the player holds Tab or the toolbar's reveal button, a soft marker shows
// over every tap area of the view a finger could reach now; areas already tapped in this stage are
// dimmer. The markers are drawn over the frame, outside the scene (Highlights): the reveal changes
// nothing in the game, stores nothing and is counted nowhere. It only shows in a stage, and only while
// the menu's switch is on ("opt_reveal": "on"/"off"; anything but "off" counts as on).
#include <cstdint>
#include <set>
#include <vector>

#include "platform/render/Highlights.h"

class HotspotReveal {
 public:
  // The toolbar's hold-to-reveal button.
  static constexpr const char* kButton = "BtnReveal";
  static constexpr const char* kKey = "opt_reveal";
  // How bright a marker is over an area not tapped yet, and over one tapped before.
  static constexpr float kFresh = 1.0f;
  static constexpr float kUsed = 0.35f;

  // Installs the reveal into every frame: it notes taps before the game sees them, and sets or clears
  // the markers after the game's update.
  static void Install();
  // The stored switch, and storing it (durable when it returns).
  static bool On();
  static void Set(bool on);
  // The player holds the reveal now (Tab, or a finger on the reveal button) and the switch is on.
  static bool Held();
  // One marker per live world tap area a finger at its centre would reach on the screen (covered,
  // parked and whole-screen catch-all areas left out), oldest area first; `used` holds the collider
  // serials tapped before.
  static std::vector<mw::Highlight> Marks(const std::set<uint64_t>& used);
  // The serials of the world tap areas tapped so far in this run.
  static const std::set<uint64_t>& Used() { return used_; }

 private:
  static void NoteTap();
  static void Show();
  static inline std::set<uint64_t> used_;  // serials are never reused, so a new stage starts clean
  static inline bool shown_ = false;
};
