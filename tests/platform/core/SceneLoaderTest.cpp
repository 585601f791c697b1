// Scene files build the object tree, fields, prefab copies and bound events they describe, and every bad
// file fails with the file and line that hold the problem, leaving nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/LoadError.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

using namespace mw;

namespace {

// Carries fields of the kinds the tests read from scene files and three operations for events to
// call. The counters show instances that are left over or woken too early.
struct LoaderProbe : Component {
  // Instances built and not yet destroyed. Constructor and destructor keep it balanced, so SetUp
  // has no need to reset it, unlike awakes.
  static inline int live = 0;
  static inline int awakes = 0;
  LoaderProbe() { ++live; }
  ~LoaderProbe() override { --live; }
  void Awake() override { ++awakes; }

  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec2 size;
  Vec3 offset;
  Color tint;
  std::vector<int> steps;
  std::vector<std::string> tags;
  // The loader fills these pointers from references in the file. They are not owned and hold only
  // as long as the scene does.
  GameObject* target = nullptr;
  LoaderProbe* peer = nullptr;
  std::vector<GameObject*> targets;
  SceneEvent on_fire;

  std::string heard;
  int bumps = 0;
  GameObject* pointed = nullptr;
  void Hear(const std::string& s) { heard += s; }
  void Bump() { ++bumps; }
  void Point(GameObject* g) { pointed = g; }
};

struct LoaderMarker : Component {
  int id = 0;
};

const std::string kData = std::string(MW_SOURCE_DIR) + "/tests/data";

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    // The strings are the names scene files use for the type, its fields and its operations, and
    // error messages quote them too, so renaming one breaks the test data and the expected texts.
    TypeRegistry::Register<LoaderProbe>("LoaderProbe")
        .Field("count", &LoaderProbe::count)
        .Field("speed", &LoaderProbe::speed)
        .Field("flag", &LoaderProbe::flag)
        .Field("label", &LoaderProbe::label)
        .Field("size", &LoaderProbe::size)
        .Field("offset", &LoaderProbe::offset)
        .Field("tint", &LoaderProbe::tint)
        .Field("steps", &LoaderProbe::steps)
        .Field("tags", &LoaderProbe::tags)
        .Field("target", &LoaderProbe::target)
        .Field("peer", &LoaderProbe::peer)
        .Field("targets", &LoaderProbe::targets)
        .Field("on_fire", &LoaderProbe::on_fire)
        .Method("Hear", &LoaderProbe::Hear)
        .Method("Bump", &LoaderProbe::Bump)
        .Method("Point", &LoaderProbe::Point);
    TypeRegistry::Register<LoaderMarker>("LoaderMarker").Field("id", &LoaderMarker::id);
    // The data folder is static state that outlives the test, so it is saved here and put back in
    // TearDown; a test may point it elsewhere without undoing that itself.
    saved_dir_ = SceneLoader::DataDir();
    SceneLoader::SetDataDir(kData);
    LoaderProbe::awakes = 0;
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneLoader::SetDataDir(saved_dir_);
  }
  // Goes to the loader without the manager: the caller owns the scene, which is not live, and no
  // component in it is woken.
  static std::unique_ptr<Scene> Load(const std::string& name) { return SceneLoader::Load(name); }
  static LoaderProbe* ProbeAt(Scene& s, const std::string& path) {
    GameObject* o = s.Find(path);
    return o ? o->GetComponent<LoaderProbe>() : nullptr;
  }
  std::string saved_dir_;
};

}  // namespace

TEST_F(SceneLoaderTest, BuildsTheObjectTreeWithTransformsLayersAndFlags) {
  auto scene = Load("tree");
  EXPECT_EQ(scene->name(), "tree");
  EXPECT_FALSE(scene->live());
  ASSERT_EQ(scene->roots().size(), 2u);

  GameObject* world = scene->Find("World");
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->localPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(world->localEulerAngles, (Vec3{0, 0, 90}));
  EXPECT_EQ(world->localScale, (Vec3{2, 2, 2}));

  GameObject* lamp = scene->Find("World/Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->localEulerAngles, (Vec3{0, 0, 45}));
  EXPECT_EQ(lamp->localScale, (Vec3{1, 3, 1}));  // two numbers leave z alone
  EXPECT_FALSE(lamp->activeSelf());
  Vec3 p = lamp->position();  // (0.5, 0, 3) scaled by 2, turned a quarter, moved by (1, 2)
  // After the scaling the point is (1, 0, 6), after the turn (0, 1, 6) and after the move (1, 3,
  // 6). Lamp's own rotation and scale do not enter into its position.
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(p.z, 6, 1e-5);

  EXPECT_EQ(scene->Find("Hud/Bar")->layer(), Layer::UI);
  // Knob lies under Bar and is still on World: a child does not take over its parent's layer.
  EXPECT_EQ(scene->Find("Hud/Bar/Knob")->layer(), Layer::World);
  EXPECT_EQ(LoaderProbe::awakes, 0);
}

TEST_F(SceneLoaderTest, ReadsEveryKindOfField) {
  auto scene = Load("fields");
  LoaderProbe* p = ProbeAt(*scene, "Holder");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hello world");
  EXPECT_EQ(p->size, (Vec2{3, 4}));
  EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
  // The comparison is exact, so the alpha has to come from the same division: 128 / 255 is about
  // 0.502, not 0.5.
  EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p->target, scene->Find("Other/Leaf"));
  EXPECT_EQ(p->peer, ProbeAt(*scene, "Other"));
  EXPECT_EQ(p->targets, (std::vector<GameObject*>{scene->Find("Other"), scene->Find("Other/Leaf")}));
  EXPECT_EQ(ProbeAt(*scene, "Other")->tint, (Color{0, 0.5f, 1, 1}));

  auto* marker = scene->Find("Holder")->GetComponent<LoaderMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->id, 3);
  EXPECT_FALSE(marker->enabled());
  EXPECT_EQ(marker->typeName(), "LoaderMarker");
}

TEST_F(SceneLoaderTest, PrefabCopiesTakeOverridesAndKeepTheirReferencesInside) {
  // the second pass builds from the documents the first one parsed: overrides must not have changed them
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    auto scene = Load("prefabs");
    GameObject* floor = scene->Find("Floor");
    GameObject* left = scene->Find("Left");
    GameObject* right = scene->Find("Right");
    ASSERT_TRUE(floor && left && right);

    // as placed: the entry's name and position win over the prefab's own
    EXPECT_EQ(left->localPosition, (Vec3{-3, 0, 0}));
    EXPECT_TRUE(left->activeSelf());
    EXPECT_EQ(ProbeAt(*scene, "Left")->label, "panel");
    // The expected objects are looked up under Left here and under Right further down, so a
    // reference shared by both copies would fail one of the checks.
    EXPECT_EQ(ProbeAt(*scene, "Left")->target, scene->Find("Left/Toolbar/Top"));
    EXPECT_EQ(ProbeAt(*scene, "Left")->peer, ProbeAt(*scene, "Left"));
    EXPECT_EQ(ProbeAt(*scene, "Left/Toolbar/Top")->count, 1);
    EXPECT_EQ(ProbeAt(*scene, "Left/Toolbar/Top")->target, floor);
    EXPECT_EQ(ProbeAt(*scene, "Left/Toolbar/Dial")->count, 10);
    EXPECT_EQ(ProbeAt(*scene, "Left/Toolbar/Dial")->target, scene->Find("Left/Toolbar/Dial"));
    // Only Right gets a marker. If an override were written into the shared prefab document, Left
    // would have one too, at the latest in the second pass.
    EXPECT_EQ(scene->Find("Left/Toolbar/Top")->GetComponent<LoaderMarker>(), nullptr);

    // overridden: the second copy's references point into the second copy
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(right->localPosition, (Vec3{0, 5, 0}));
    EXPECT_EQ(right->localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(ProbeAt(*scene, "Right")->target, scene->Find("Right/Toolbar/Top"));
    GameObject* top = scene->Find("Right/Toolbar/Top");
    EXPECT_EQ(top->components().size(), 2u);  // the probe was changed, the marker added
    EXPECT_EQ(ProbeAt(*scene, "Right/Toolbar/Top")->count, 5);
    EXPECT_EQ(ProbeAt(*scene, "Right/Toolbar/Top")->target, floor);  // written in the scene: from its roots
    ASSERT_NE(top->GetComponent<LoaderMarker>(), nullptr);
    EXPECT_EQ(top->GetComponent<LoaderMarker>()->id, 9);
    EXPECT_EQ(ProbeAt(*scene, "Right/Toolbar/Dial")->count, 11);
    EXPECT_EQ(ProbeAt(*scene, "Right/Toolbar/Dial")->target, scene->Find("Right/Toolbar/Dial"));
    EXPECT_NE(scene->Find("Right/Toolbar/Dial/Extra"), nullptr);
  }
}

TEST_F(SceneLoaderTest, AFileEditedDuringTheRunIsParsedAgain) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "mw_loader_edit";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before the next Load reads it.
  auto write = [](const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; };
  // The entry has no name of its own, so the object takes the prefab's, and that name shows which
  // text of Piece was read.
  write(dir / "scenes/Edited.yaml", "objects:\n  - prefab: Piece\n");
  SceneLoader::SetDataDir(dir.string());
  for (const char* name : {"First", "Second"}) {
    // Only the prefab changes between the passes, not the scene that names it, so an unchanged
    // scene file does not mean its prefabs are unchanged. The two names differ in length, so the
    // file's size changes too.
    write(dir / "prefabs/Piece.yaml", std::string("name: ") + name + "\n");
    auto scene = Load("Edited");
    EXPECT_NE(scene->Find(name), nullptr) << name;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SceneLoaderTest, EachPlacesAPrefabOncePerListEntryWithItsValuesWrittenIn) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "mw_loader_each";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  auto write = [](const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; };
  write(dir / "cards.yaml", "cards:\n  - {number: 3, word: three}\n  - {number: 12, word: twelve}\n");
  // Braces take a value from the list entry: {number:02} pads to two digits, so 3 gives Card_03
  // and 12 gives Card_12. The target "." is the root of the copy itself.
  write(dir / "prefabs/Card.yaml",
        "name: \"Card_{number:02}\"\ncomponents:\n  - {type: LoaderProbe, label: \"{word}\", target: .}\n"
        "children:\n  - {name: Face}\n");
  // The values of a list entry reach into the overrides as well: the quoted "{number}" ends up as
  // the integer 3 in the marker's id for the first card.
  write(dir / "scenes/Cards.yaml",
        "objects:\n  - name: Board\n    children:\n      - prefab: Card\n        each: {file: cards.yaml, "
        "list: cards}\n"
        "        overrides: {Face: {components: [{type: LoaderMarker, id: \"{number}\"}]}}\n"
        "      - {name: After}\n");
  // This scene and the next must fail: one uses each without a prefab, the other asks for a list
  // that cards.yaml does not hold.
  write(dir / "scenes/BadEach.yaml", "objects:\n  - name: Lone\n    each: {file: cards.yaml, list: cards}\n");
  write(dir / "scenes/NoList.yaml",
        "objects:\n  - prefab: Card\n    each: {file: cards.yaml, list: decks}\n");
  SceneLoader::SetDataDir(dir.string());
  auto scene = Load("Cards");
  GameObject* board = scene->Find("Board");
  ASSERT_EQ(board->children().size(), 3u);  // the two cards in list order, then what follows
  EXPECT_EQ(board->children()[0]->name, "Card_03");
  EXPECT_EQ(board->children()[1]->name, "Card_12");
  EXPECT_EQ(board->children()[2]->name, "After");
  EXPECT_EQ(ProbeAt(*scene, "Board/Card_12")->label, "twelve");
  EXPECT_EQ(ProbeAt(*scene, "Board/Card_12")->target, scene->Find("Board/Card_12"));  // each its own root
  EXPECT_EQ(scene->Find("Board/Card_03/Face")->GetComponent<LoaderMarker>()->id, 3);

  const std::pair<const char*, const char*> bad[] = {{"BadEach", "goes with 'prefab'"},
                                                     {"NoList", "no list 'decks'"}};
  for (const auto& [name, problem] : bad) {
    try {
      Load(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SceneLoaderTest, EventListenersCallTheirOperationWithTheFixedArgument) {
  auto scene = Load("events");
  LoaderProbe* trigger = ProbeAt(*scene, "Trigger");
  LoaderProbe* receiver = ProbeAt(*scene, "Receiver");
  ASSERT_EQ(trigger->on_fire.listeners().size(), 3u);
  EXPECT_EQ(trigger->on_fire.listeners()[0].description, "Receiver.Hear(door)");
  // Invoking twice shows that the listeners stay bound: "door" is heard twice and two bumps are
  // counted. The scene is not live here, so an event works before its components are woken.
  trigger->on_fire.Invoke();
  trigger->on_fire.Invoke();
  EXPECT_EQ(receiver->heard, "doordoor");
  EXPECT_EQ(receiver->bumps, 2);
  EXPECT_EQ(receiver->pointed, scene->Find("Trigger"));
}

TEST_F(SceneLoaderTest, BadFilesNameTheFileAndLineOfTheProblemAndLeaveNothingBehind) {
  struct Case {
    const char* scene;
    // This is not always the scene asked for: bad_in_prefab fails in prefabs/BadField.yaml, and
    // bad_cycle is reported in CycleB, whose entry leads back to CycleA and closes the loop.
    const char* file;  // holding the bad line, under the data folder
    int line;
    const char* problem;
  };
  const Case cases[] = {
      {"bad_unknown_type", "scenes/bad_unknown_type.yaml", 4, "unknown component type 'NoSuchThing'"},
      {"bad_unknown_field", "scenes/bad_unknown_field.yaml", 5,
       "unknown field 'idd' of LoaderMarker (fields: id)"},
      {"bad_wrong_type", "scenes/bad_wrong_type.yaml", 5, "field 'count' of LoaderProbe: expected a number"},
      {"bad_dangling", "scenes/bad_dangling.yaml", 5, "dangling reference 'Nowhere/Else'"},
      {"bad_unknown_method", "scenes/bad_unknown_method.yaml", 7,
       "no component on A has an operation 'Explode'"},
      {"bad_malformed", "scenes/bad_malformed.yaml", 4, "malformed YAML"},
      {"bad_missing_prefab", "scenes/bad_missing_prefab.yaml", 3, "missing prefab 'Ghost'"},
      {"bad_cycle", "prefabs/CycleB.yaml", 5, "prefab cycle: CycleA -> CycleB -> CycleA"},
      {"bad_self_cycle", "prefabs/SelfLoop.yaml", 3, "prefab cycle: SelfLoop -> SelfLoop"},
      {"bad_in_prefab", "prefabs/BadField.yaml", 4, "unknown field 'colour' of LoaderMarker"},
      {"bad_unknown_key", "scenes/bad_unknown_key.yaml", 3, "unknown key 'postion' in an object"},
      {"bad_override_path", "scenes/bad_override_path.yaml", 4,
       "override path 'Toolbar/Nope' is not in prefab Panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    try {
      Load(c.scene);
      ADD_FAILURE() << "loaded without an error";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), kData + "/" + c.file);
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    }
    // By now the exception has unwound the load, so the probes built before the bad line must have
    // been destroyed, and none may have been woken.
    EXPECT_EQ(LoaderProbe::live, 0);
    EXPECT_EQ(LoaderProbe::awakes, 0);
  }
  EXPECT_THROW(Load("no_such_scene"), LoadError);
}

TEST_F(SceneLoaderTest, AliasesCannotMultiplyAFileIntoAnEndlessScene) {
  // every line doubles the objects of the one before: 2^19 from twenty lines
  std::string scene = "objects:\n  - &a0 {name: x}\n";
  // Each object holds the one before it twice: a1 stands for 3 objects, a2 for 7 and a18 for 2^19
  // - 1 = 524,287. All nineteen are also entries of the list itself, so a full build would make
  // 1,048,555.
  for (int i = 1; i <= 18; ++i)
    scene += "  - &a" + std::to_string(i) + " {name: x, children: [*a" + std::to_string(i - 1) + ", *a" +
             std::to_string(i - 1) + "]}\n";
  try {
    SceneLoader::LoadText(scene, "bomb.yaml", "bomb");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(e.problem().find("objects in one scene"), std::string::npos) << e.what();
  }
}

// Trees that cannot be built: an alias that makes an object its own child, objects nested past the
// limit, and YAML nested past the parser's own limit; each is an error at its line, never a crash.
TEST_F(SceneLoaderTest, TreesThatContainThemselvesOrNestTooDeepAreErrors) {
  std::string deep_objects = "objects:\n";
  for (int i = 0; i < 80; ++i)
    deep_objects +=
        std::string(2 * i + 2, ' ') + "- name: N\n" + std::string(2 * i + 2, ' ') + "  children:\n";
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* problem;
  };
  // The aliases in the first two cases name an object whose own children are still being listed,
  // so following them would never end.
  const Case cases[] = {
      {"self alias", "objects:\n  - &a {name: A, children: [*a]}\n", 2, "an object contains itself"},
      {"alias to a grandparent", "objects:\n  - &a {name: A, children: [{name: B, children: [*a]}]}\n", 2,
       "an object contains itself"},
      {"deep objects", deep_objects, 130, "nested more than 64 levels"},
      {"deep YAML", "objects:\n  - " + std::string(3000, '[') + std::string(3000, ']') + "\n", 3,
       "nested deeper than the parser allows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      SceneLoader::LoadText(c.text, "tree.yaml", "tree");
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), "tree.yaml");
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    }
  }
}

TEST_F(SceneLoaderTest, BuilderLoadsByNameOrPathAndTheManagerMakesTheSceneLive) {
  SceneManager::SetBuilder(SceneLoader::Builder());
  Scene* s = SceneManager::LoadSceneNow("events");
  EXPECT_EQ(s->name(), "events");
  EXPECT_TRUE(s->live());
  // Loading through the manager wakes the components, which Load alone does not: one Awake each
  // for the probes of Trigger and Receiver.
  EXPECT_EQ(LoaderProbe::awakes, 2);
  EXPECT_EQ(s->path(), kData + "/scenes/events.yaml");

  // A full path works in place of a name, and the scene is then called after the file, without
  // folder and extension. The pointer is assigned anew because this load replaces the scene it
  // pointed to.
  s = SceneManager::LoadSceneNow(kData + "/scenes/tree.yaml");
  EXPECT_EQ(s->name(), "tree");
  // LoadSceneNow lets the loader's error through to its caller, and the scene loaded before stays
  // the active one.
  EXPECT_THROW(SceneManager::LoadSceneNow("bad_dangling"), LoadError);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "tree");
}
