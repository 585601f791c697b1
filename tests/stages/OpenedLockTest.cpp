// A piece of furniture that opens on one tap has nothing left to unlock, so its shut picture (drawn again
// each time the player steps back from it) must not show a lock: a padlock on a showcase that opens at a
// touch tells the player a key or a code is still wanted. This sweeps every stage's real scene: each
// piece shut and tappable at the stage's start is tapped, and if it opens, the pictures drawn on its shut
// view are looked up in the art catalogue for a padlock.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/StageHouse.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "tests/stages/SceneStageTest.h"

namespace {

// The pictures the catalogue describes as a lock that is shut (a padlock, not one sprung open; with
// `chains`, a door's chain too).
std::set<std::string> LockPictures(bool chains = false) {
  std::set<std::string> out;
  std::ifstream in(std::string(MW_DATA_DIR) + "/art/CATALOGUE.md");
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("| ")) continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    const std::string& what = cells[2];
    const bool lock =
        what.find("padlock") != std::string::npos || (chains && what.find("chain") != std::string::npos);
    if (!lock || what.find("open padlock") != std::string::npos || what.find("sprung") != std::string::npos ||
        what.find("badge") != std::string::npos)
      continue;
    std::string name = cells[0];
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    out.insert(name);
  }
  return out;
}

// The pictures drawn on `o` and what it holds, shown as they are now.
void Drawn(const mw::GameObject& o, std::set<std::string>& out) {
  if (!o.activeSelf()) return;
  if (const auto* sprite = o.GetComponent<mw::Sprite>(); sprite && sprite->enabled())
    out.insert(sprite->sprite_name);
  for (auto& ch : o.children()) Drawn(*ch, out);
}

// The stage's own tap dispatch on `o`, as a tap that reached it would call it wherever the player stands.
struct TapDispatch : GameManager {
  static void On(GameManager& game, mw::GameObject* o) { (game.*(&TapDispatch::Gimmic))(o, nullptr); }
};

// Every picture drawn on `o` and what it holds, whether or not `o` itself is shown now (a close-up).
std::set<std::string> DrawnInside(const mw::GameObject& o) {
  std::set<std::string> out;
  if (const auto* sprite = o.GetComponent<mw::Sprite>(); sprite && sprite->enabled())
    out.insert(sprite->sprite_name);
  for (auto& ch : o.children()) Drawn(*ch, out);
  return out;
}

// The first object named `name` under `o`, or null.
mw::GameObject* Named(mw::GameObject& o, const std::string& name) {
  if (o.name == name) return &o;
  for (auto& ch : o.children())
    if (mw::GameObject* hit = Named(*ch, name)) return hit;
  return nullptr;
}

class OpenedLockTest : public stage_test::SceneStageTest<GameManager> {};

// A lock the player meets up close is drawn where its close-up is opened from as well, small, while it is
// locked, so the room says "locked" before the tap does. The close-up is opened from the location object
// named like it, or from a door.
TEST_F(OpenedLockTest, ALockDrawnUpCloseIsDrawnOnTheLocationWhileLocked) {
  const std::set<std::string> locks = LockPictures(true);
  ASSERT_TRUE(locks.contains("house_sc00_lock")) << "the catalogue's chains were not read";
  std::set<std::string> found;
  EachStage([&](int n) {
    RunFor(4.0);
    ASSERT_NE(game->screen, nullptr);
    ASSERT_NE(game->up_screen, nullptr);
    mw::GameObject* screens = game->screen->gameObject();
    mw::GameObject* ups = game->up_screen->gameObject();
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(ups, nullptr);
    const StageHouse& house = StageHouse::Current();
    std::vector<mw::GameObject*> close_ups;
    for (auto& ch : ups->children()) {
      if (ch->name != "Common")
        close_ups.push_back(ch.get());
      else
        for (auto& common : ch->children()) close_ups.push_back(common.get());
    }
    for (mw::GameObject* up : close_ups) {
      bool locked_up_close = false;
      for (const std::string& picture : DrawnInside(*up)) locked_up_close |= locks.contains(picture);
      if (!locked_up_close) continue;
      mw::GameObject* from = nullptr;
      if (up->name == "Sc00_Lock") {
        if (house.bathroom_unlocked || game->screen->bathroom_lock) continue;
        from = Named(*game->screen->screen_set.at(0), "BathDoor");
      } else if (up->name == "Sc03_Lock") {
        if (house.church_unlocked || game->screen->church_lock) continue;
        from = Named(*game->screen->screen_set.at(3), "Door_Church");
      } else {
        from = Named(*screens, up->name);
      }
      const std::string where = "Stage0" + std::to_string(n) + " " + up->name;
      if (!from) {
        found.insert(where + ": opened from no location object named like it");
        continue;
      }
      bool locked_there = false;
      std::set<std::string> drawn;
      Drawn(*from, drawn);
      for (const std::string& picture : drawn) locked_there |= locks.contains(picture);
      if (!locked_there) found.insert(where + ": no lock drawn on " + from->name);
    }
  });
  EXPECT_EQ(found, std::set<std::string>{});
}

TEST_F(OpenedLockTest, NothingThatOpensOnATapIsDrawnLockedWhenShut) {
  const std::set<std::string> locks = LockPictures();
  ASSERT_TRUE(locks.contains("house_sc04_showcase_close")) << "the catalogue's padlocks were not read";
  std::set<std::string> found;
  EachStage([&](int n) {
    RunFor(4.0);  // past the opening, when taps count
    UpscreenManager* up = game->up_screen;
    ASSERT_NE(up, nullptr);
    const std::vector<std::vector<mw::GameObject*>*> pieces = {
        &up->sc00_shoebox_open,  &up->sc01_shelf_01_open, &up->sc01_shelf_02_open, &up->sc03_garbage_open,
        &up->sc04_showcase_open, &up->sc05_toolbox_open,  &up->sc07_coffin_open};
    for (auto* piece : pieces) {
      for (size_t first = 0; first + 1 < piece->size(); first += 2) {
        mw::GameObject* open = (*piece)[first];
        mw::GameObject* shut = (*piece)[first + 1];
        const auto* collider = shut ? shut->GetComponent<mw::Collider>() : nullptr;
        if (!open || !shut || !shut->activeSelf() || !collider || !collider->enabled()) continue;
        TapDispatch::On(*game, shut);
        RunFor(0.2);  // and past the lock a handled tap holds
        const bool opened = !shut->activeSelf();
        std::set<std::string> drawn;
        shut->SetActive(true);  // shut again, as the next step back shows it
        Drawn(*shut, drawn);
        if (!opened) continue;
        for (const std::string& picture : drawn)
          if (locks.contains(picture))
            found.insert("Stage0" + std::to_string(n) + " " + shut->name + " " + picture);
      }
    }
  });
  EXPECT_EQ(found, std::set<std::string>{});
}

}  // namespace
