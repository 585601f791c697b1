/*
 * Puts up a playable stage without loading a scene file and lets a test step it frame by frame.
 * Build starts an empty scene and the audio, creates the managers and the UI, and then connects
 * them to the script under test; Frames and RunUntil drive the engine from there. Every play the
 * audio player traces lands in played, which Count and First search by name. The objects belong to
 * the scene, so the rig's pointers to them hold from Build until TearDown or the next Build.
 * Entry, End and Event write the story texts handed to the script.
 */
#pragma once
// A small stage built in code for the controller tests: a scene named like a stage, the managers, the
// toolbars, the text window, portraits, an item box, location and upscreen layers with blockers, the
// furniture of the house, and a silent audio player whose plays are recorded with their game time.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/BtnManager.h"
#include "engine/GameManager.h"
#include "engine/ItemManager.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/engine/StageHouseOf.h"
#include "ui/UI_BackLog.h"
#include "ui/UI_Character.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Gameover.h"
#include "ui/UI_Joint.h"
#include "ui/UI_Menu.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

namespace rig {

// The step of every Tick the rig makes: Frames(90) runs about 1.5 seconds of game time. With a
// fixed step the recorded times do not depend on how fast the machine is.
constexpr float kFrame = 1.0f / 60;

struct Played {
  // Game time in seconds at the moment the player reported the play.
  double time;
  std::string kind;  // "sound" or "music"
  std::string name;
};

// One story entry; `character` End closes an event or separates its short texts.
inline TextParameter Entry(SelectCharacter character, std::string text,
                           SelectSituation situation = SelectSituation::Single_Left, int text_position = 0) {
  TextParameter p;
  p.character = character;
  p.situation = situation;
  p.text = std::move(text);
  p.text_position = text_position;
  return p;
}
// Only the character matters here; the situation and the position are Entry's defaults.
inline TextParameter End() {
  return Entry(SelectCharacter::End, "");
}

// Adds no closing End of its own, so the caller writes it as the last entry.
inline TextEvent Event(std::string name, std::vector<TextParameter> entries) {
  TextEvent e;
  e.event_name = std::move(name);
  e.parameters = std::move(entries);
  return e;
}

class Stage {
 public:
  static constexpr const char* kUpscreens[] = {"TextUp",      "Sc00_Lock",   "Sc03_Lock",    "Desk",
                                               "item_key_01", "item_map_01", "item_dummy_01"};

  // Builds the stage in a scene "Stage" + two digits of `stage` (so the script reads its number itself),
  // with the script of type Script. The start sequence runs on the first Tick unless the script skips it.
  template <class Script>
  Script* Build(int stage) {
    // Ends whatever ran before, so a test can call Build more than once on the same rig.
    mw::Engine::Shutdown();
    // Gives an empty scene for any name, so the stage holds only what the rig puts into it.
    mw::SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<mw::Scene>(name); });
    // Stage 3 gives "3", one digit, and becomes Stage03; 12 stays Stage12. The remainder keeps the
    // name at two digits: 104 gives Stage04.
    std::string digits = std::to_string(stage % 100);
    mw::SceneManager::LoadSceneNow("Stage" + std::string(digits.size() < 2 ? "0" : "") + digits);
    mw::PrefsStore::Instance().Open(":memory:");
    played.clear();
    // Comes before any object is made, so the current player is already this rig's when the first
    // component is added.
    StartAudio();

    managers = mw::SceneManager::CreateObject("Managers");
    house = managers->AddChild("House")->AddComponent<StageHouse>();
    // Filled before the script exists, so whatever looks at the house afterwards finds the stage's
    // own data.
    ReadStageHouse(*house, stage);
    BuildScreens();
    BuildUpscreens();
    BuildItems();
    BuildUi();
    btn = managers->AddChild("Btn")->AddComponent<BtnManager>();

    Script* script = mw::SceneManager::CreateObject("Script")->AddComponent<Script>();
    script->ui = ui;
    script->btn = btn;
    script->screen = screen;
    script->up_screen = up_screen;
    script->item = item;
    // Handed over here, so a test that needs other events changes texts before it calls Build.
    script->stage_text = texts;
    // Closes the circle: the script knows the button manager and the button manager knows the
    // script. All of this is in place before Build returns, and so before the first Tick.
    btn->game = script;
    return script;
  }

  // The managers' own set-up, for tests whose script skips the start sequence.
  void InitManagers() {
    ui->InitUI();
    item->InitItem();
    // Takes the stage position from location 0, so the layers have to stand at their starting
    // places when this runs; BuildScreens puts location 0 at the origin.
    screen->InitScreen();
    up_screen->InitUpscreen();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) mw::Engine::Tick(kFrame);
  }
  // Frames until `seconds` of game time have passed since the start of the engine.
  void RunUntil(double seconds) {
    while (mw::Time::time() + 1e-9 < seconds) mw::Engine::Tick(kFrame);
  }

  // The stage's own sounds on the player: one-shot effects, and looping event music.
  void AddSounds(std::initializer_list<const char*> names) {
    // Both names are the same, so Count and First find the play by the name given here. The player
    // exists only after Build, and a new Build replaces it, so the sounds have to be added again.
    for (const char* name : names) player->AddItem({name, name, "SE", 1.0f, false});
  }
  void AddMusic(const char* name) { player->AddItem({name, name, "BGM", 1.0f, true}); }

  // Counts sounds and music alike; adding the comparison adds 1 for a match and 0 otherwise.
  int Count(const std::string& name) const {
    int n = 0;
    for (const Played& p : played) n += p.name == name;
    return n;
  }
  // Returns null when the name never played. The pointer leads into played, so a later play may
  // move the entry: read it before running more frames.
  const Played* First(const std::string& name) const {
    for (const Played& p : played)
      if (p.name == name) return &p;
    return nullptr;
  }
  // A missing object counts as inactive, so a test can pass a pointer that may be null.
  bool Active(mw::GameObject* o) const { return o && o->activeSelf(); }

  void TearDown() {
    // The engine goes first, while the player is still current for anything that stops or plays
    // during the shutdown. Clearing the pointer afterwards keeps it from outliving the player,
    // which the rig owns.
    mw::Engine::Shutdown();
    mw::AudioItemPlayer::SetCurrent(nullptr);
  }

  // In "Common" each text is named after its index: 0, 4 and 6 hold "zero", "four" and "six", and
  // End fills 1 to 3, 5 and 7. A test can thus tell from the shown words which entry was opened.
  // "Common_02" answers to every index from 0 to 19.
  std::vector<TextEvent> texts{
      Event("Common_01", {Entry(SelectCharacter::Morwick, "It is locked."), End()}),
      Event("Common_02", std::vector<TextParameter>(20, Entry(SelectCharacter::System, "..."))),
      Event("Common",
            {Entry(SelectCharacter::System, "zero"), End(), End(), End(),
             Entry(SelectCharacter::System, "four"), End(), Entry(SelectCharacter::System, "six"), End()}),
  };

  // Shared with the player; the rig keeps its own hold so that a test can still reach the backend.
  std::shared_ptr<mw::SilentAudioBackend> backend;
  std::unique_ptr<mw::AudioItemPlayer> player;
  // In the order of playing, since the hook only appends. Build empties it.
  std::vector<Played> played;

  mw::GameObject* managers = nullptr;
  StageHouse* house = nullptr;  // as the stage's scene files set it up
  ScreenManager* screen = nullptr;
  UpscreenManager* up_screen = nullptr;
  ItemManager* item = nullptr;
  UIManager* ui = nullptr;
  BtnManager* btn = nullptr;
  UI_Toolbar* tool = nullptr;
  UI_Text* text = nullptr;
  mw::Label* label = nullptr;
  mw::Label* location_label = nullptr;
  UI_Character* chara = nullptr;
  mw::GameObject* fade_panel = nullptr;
  UI_Gameover* over = nullptr;

 private:
  void StartAudio() {
    // Runs on game time, so the length of a play follows the ticks of the test and not the wall
    // clock.
    backend = std::make_shared<mw::SilentAudioBackend>([] { return mw::Time::time(); });
    player = std::make_unique<mw::AudioItemPlayer>(backend);
    for (const char* name : {"upscreen", "btn_move", "btn_item", "item_get", "st_lock_01", "st_lock_02",
                             "st_lock_03", "st_open_01", "st_open_02", "st_open_03", "stage_clear"})
      player->AddItem({name, name, "SE", 1.0f, false});
    player->AddItem({"bgm_stage", "bgm_stage", "BGM", 1.0f, true});
    player->AddItem({"bgm_rain", "bgm_rain", "BGS", 1.0f, true});
    // This hook and the one below keep the rig's address, so a Stage must stay where it is,
    // neither moved nor destroyed, while the engine runs.
    player->SetTraceHook([this](const std::string& kind, const std::string& name) {
      played.push_back({mw::Time::time(), kind, name});
    });
    mw::AudioItemPlayer::SetCurrent(player.get());
    // The engine does not know the player, so it is updated from here, once in each frame after
    // the scene's own updates.
    mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "audio items", [this] { player->Update(); });
  }

  void BuildScreens() {
    mw::GameObject* root = managers->AddChild("Screens");
    screen = root->AddComponent<ScreenManager>();
    for (int i = 0; i < 8; ++i) {
      mw::GameObject* layer = root->AddChild("Location" + std::to_string(i));
      // Each location has a place of its own: location 3 is parked at x = 300, and a move to it
      // from location 0 swaps the two, which leaves 0 at 300.
      layer->localPosition = {static_cast<float>(i) * 100.0f, 0, 0};
      screen->screen_set.push_back(layer);
      // Filled in the same loop as screen_set, so a layer and its name share one index.
      screen->screen_name.push_back("Place " + std::to_string(i));
    }
    screen->blocker = root->AddChild("Blocker");
    screen->blocker->SetActive(false);
  }

  void BuildUpscreens() {
    mw::GameObject* root = managers->AddChild("Upscreens");
    up_screen = root->AddComponent<UpscreenManager>();
    float y = 50;
    // y grows before it is used: the seven layers stand at 60, 70 and so on up to 120. With no two
    // at the same height, a test can tell which one was brought up and whether it went back to its
    // own place.
    for (const char* name : kUpscreens) root->AddChild(name)->localPosition = {0, y += 10, 0};
    up_screen->blocker = root->AddChild("Blocker");
    up_screen->blocker->SetActive(false);
    auto furniture = [&](std::vector<mw::GameObject*>& states, const std::string& name, int count) {
      for (int i = 0; i < count; ++i) {
        mw::GameObject* o = managers->AddChild(name + "_" + std::to_string(i));
        // Even places start hidden and odd ones shown, so a list reads as pairs of open and
        // closed: of the shoebox's four, 0 and 2 are hidden, 1 and 3 shown.
        o->SetActive(i % 2 == 1);  // closed states shown, open states hidden
        states.push_back(o);
      }
    };
    furniture(up_screen->sc00_shoebox_open, "shoebox", 4);
    furniture(up_screen->sc01_shelf_01_open, "shelf1", 2);
    furniture(up_screen->sc01_shelf_02_open, "shelf2", 2);
    furniture(up_screen->sc03_garbage_open, "garbage", 2);
    furniture(up_screen->sc04_showcase_open, "showcase", 2);
    furniture(up_screen->sc05_toolbox_open, "toolbox", 2);
    furniture(up_screen->sc07_coffin_open, "coffin", 2);
    // Overrides the hidden start that furniture gave place 0, so both showcase objects are active
    // from the beginning.
    up_screen->sc04_showcase_open[0]->SetActive(true);  // the contents stand behind the cover
  }

  void BuildItems() {
    mw::GameObject* root = managers->AddChild("ItemBox");
    item = root->AddComponent<ItemManager>();
    // The number in a slot's name is its index in item_box.
    for (int i = 0; i < 4; ++i) {
      mw::GameObject* slot = root->AddChild("Item" + std::to_string(i));
      slot->AddChild("UseItem")->AddComponent<mw::Sprite>();
      slot->AddChild("ItemSelect");
      item->item_box.push_back(slot);
    }
    // The only item with a description. The map and the dummy have a layer among the upscreens but
    // no data here, so a test that needs theirs adds it.
    item->item_setting.data.Add({"item_key_01", "A small brass key."});
  }

  void BuildUi() {
    mw::GameObject* root = mw::SceneManager::CreateObject("UI");
    root->SetLayer(mw::Layer::UI);
    ui = root->AddComponent<UIManager>();

    tool = root->AddChild("Toolbar")->AddComponent<UI_Toolbar>();
    // The toolbar component sits on the very object it controls, unlike the menu, joint and
    // game-over parts below.
    tool->obj = tool->gameObject();
    // Makes one bar with the picture, the alpha tween and a fade that points back at the bar
    // itself, so Top and Bottom fade separately.
    auto bar = [&](const std::string& name) {
      mw::GameObject* o = tool->obj->AddChild(name);
      o->AddComponent<mw::Sprite>();
      o->AddComponent<mw::TweenAlpha>();
      o->AddComponent<UI_Fade>()->obj = o;
      return o;
    };
    tool->top.obj = bar("Top");
    tool->top.location_frame = tool->top.obj->AddChild("LocationFrame");
    location_label = tool->top.location_frame->AddComponent<mw::Label>();
    // The same label is kept in the rig, so a test can read the shown place name without going
    // through the toolbar.
    tool->top.location_label = location_label;
    tool->bottom.obj = bar("Bottom");
    tool->bottom.text_frame = tool->bottom.obj->AddChild("TextFrame");
    tool->bottom.chara_frame = tool->bottom.obj->AddChild("CharaFrame");
    // The move and action groups both hang under the bottom bar, each with buttons of its own.
    tool->move.obj = tool->bottom.obj->AddChild("Move");
    tool->move.btn_left = tool->move.obj->AddChild("Left");
    tool->move.btn_right = tool->move.obj->AddChild("Right");
    tool->move.btn_center = tool->move.obj->AddChild("Center");
    tool->action.obj = tool->bottom.obj->AddChild("Action");
    tool->action.btn_tap = tool->action.obj->AddChild("Tap");
    tool->action.btn_back = tool->action.obj->AddChild("Back");
    tool->action.btn_close = tool->action.obj->AddChild("Close");
    ui->tool = tool;

    // The text window stays active so its reveal runs while the toolbars are hidden in a test.
    mw::GameObject* window = root->AddChild("TextWindow");
    text = window->AddComponent<UI_Text>();
    label = window->AddChild("Label")->AddComponent<mw::Label>();
    text->text_labels = label;
    ui->text = text;

    mw::GameObject* portraits = root->AddChild("Portraits");
    chara = portraits->AddComponent<UI_Character>();
    chara->chara_left = portraits->AddChild("L")->AddComponent<mw::Sprite>();
    chara->chara_right = portraits->AddChild("R")->AddComponent<mw::Sprite>();
    chara->chara_center = portraits->AddChild("C")->AddComponent<mw::Sprite>();
    // Only these two speakers have a portrait. The System entries in texts have none, and a test
    // with another speaker adds a row here first.
    chara->setting = {{"Morwick", "char_morwick", SelectCharacter::Morwick},
                      {"Servant", "char_servant", SelectCharacter::Servant}};
    ui->chara = chara;

    fade_panel = root->AddChild("Fade");
    fade_panel->AddComponent<mw::Sprite>();
    fade_panel->AddComponent<mw::TweenAlpha>();
    ui->fade = fade_panel->AddComponent<UI_Fade>();
    ui->fade->obj = fade_panel;

    // The component sits on a holder that stays active, and obj is a child of it that starts
    // hidden. Hiding the panel therefore does not switch off the component that has to show it
    // again. The joint and the game-over panel are built the same way.
    mw::GameObject* menu = root->AddChild("MenuHolder");
    ui->menu = menu->AddComponent<UI_Menu>();
    ui->menu->obj = menu->AddChild("Menu");
    ui->menu->obj->SetActive(false);

    mw::GameObject* joint = root->AddChild("JointHolder");
    ui->joint = joint->AddComponent<UI_Joint>();
    ui->joint->obj = joint->AddChild("Joint");
    ui->joint->obj->SetActive(false);

    mw::GameObject* holder = root->AddChild("OverHolder");
    over = holder->AddComponent<UI_Gameover>();
    over->obj = holder->AddChild("Over");
    over->obj->SetActive(false);
    over->btn_yes = over->obj->AddChild("Yes")->AddComponent<mw::Sprite>();
    over->btn_no = over->obj->AddChild("No")->AddComponent<mw::Sprite>();
    // Both buttons start with a known picture, so a test can see when the code under test changes
    // one.
    over->btn_yes->sprite_name = "btn_overyes_02";
    over->btn_no->sprite_name = "btn_overno_02";
    ui->over = over;
  }
};

}  // namespace rig
