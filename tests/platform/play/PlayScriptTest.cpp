// Play scripts parse every command (and reject bad lines with their line number), and a run drives a small
// room frame by frame: taps land through the input queue, expectations fail with the script line and the
// game time, `until` gives up after its time-out. Drags and pinches move fingers from an object's centre
// frame by frame. The trace keeps what it prints for `expect sound`.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/play/PlayScript.h"
#include "platform/play/PlayScriptRunner.h"
#include "platform/play/Trace.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Widget.h"

using namespace mw;
using Op = PlayScript::Op;

namespace {

// Opening the door shows the lid a quarter second later.
struct RoomHandler : Component {
  // Filled from the scene file through the registered field "lid". It may stay null, and Reveal
  // then does nothing after its wait.
  GameObject* lid = nullptr;
  void Open() { StartRoutine("reveal", Reveal()); }
  Routine Reveal() {
    // A quarter second is 15 frames of 1/60, so a script has to wait with `until` after the tap;
    // an `expect` on the next line would come too early.
    co_await WaitSeconds{0.25};
    if (lid) lid->SetActive(true);
  }
};

// The runner advances the game through the callback it is given, here one engine frame of 1/60 s.
// That ties the times in messages to frame counts: after 3 frames they read t=0.050. Failures name
// the script "room.play".
PlayScriptRunner::Result RunText(const std::string& text) {
  return PlayScriptRunner([] { Engine::Tick(1.0f / 60); }).Run(PlayScript::Parse(text, "room.play"));
}

}  // namespace

TEST(PlayScriptParseTest, ReadsEveryCommandAndItsArguments) {
  const std::string text =
      "# a walk through the room\n"
      "\n"
      "tap Door Knob   # names may hold blanks\n"
      "press BtnTap\n"
      "tapat 640 960.5\n"
      "tilt 0 -1 0.25\n"
      "type \" two # words\"\n"
      "wait 1.5\n"
      "frames 12\n"
      "until scene Title\n"
      "until expect active Level 2 4\n"
      "until active \"Level 2\"\n"
      "expect pref sound_volume 0.5 loud\n"
      "expect pref name \"\"\n"
      "expect text Intro 3\n"
      "expect log Loaded stage 1\n"
      "ads closeearly\n";
  struct Want {
    int line;
    Op op;
    std::string text;
    std::string condition;
    std::vector<double> numbers;
    double seconds;
  };
  // For `until`, a number at the end is the time-out: "active Level 2 4" waits 4 seconds for
  // "Level 2". Quotes keep the 2 in the name, and the time-out is then the default of 30. The word
  // "expect" after `until` is optional and dropped.
  const Want want[] = {
      {3, Op::Tap, "Door Knob", "", {}, 0},
      {4, Op::Press, "BtnTap", "", {}, 0},
      {5, Op::TapAt, "", "", {640, 960.5}, 0},
      {6, Op::Tilt, "", "", {0, -1, 0.25}, 0},
      {7, Op::Type, " two # words", "", {}, 0},
      {8, Op::Wait, "", "", {}, 1.5},
      {9, Op::Frames, "", "", {}, 0},
      {10, Op::Until, "", "scene Title", {}, 30},
      {11, Op::Until, "", "active Level 2", {}, 4},
      {12, Op::Until, "", "active Level 2", {}, 30},
      {13, Op::Expect, "", "pref sound_volume 0.5 loud", {}, 0},
      {14, Op::Expect, "", "pref name ", {}, 0},
      {15, Op::Expect, "", "text Intro 3", {}, 0},
      {16, Op::Expect, "", "log Loaded stage 1", {}, 0},
      {17, Op::Ads, "closeearly", "", {}, 0},
  };
  PlayScript script = PlayScript::Parse(text, "walk.play");
  // The loop below indexes both lists by the same number, so a difference in length has to stop
  // the test here.
  ASSERT_EQ(script.commands().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const auto& c = script.commands()[i];
    SCOPED_TRACE(want[i].line);
    EXPECT_EQ(c.line, want[i].line);
    EXPECT_EQ(c.op, want[i].op);
    EXPECT_EQ(c.text, want[i].text);
    // Commands without a condition have no arguments and are compared as an empty string.
    EXPECT_EQ(c.condition.args.empty() ? "" : c.condition.ToString(), want[i].condition);
    EXPECT_EQ(c.numbers, want[i].numbers);
    EXPECT_EQ(c.seconds, want[i].seconds);
  }
  // Frame counts have a member of their own, which the table does not cover. Index 6 is `frames
  // 12`.
  EXPECT_EQ(script.commands()[6].frames, 12);
  // The key ends at the first blank and the rest is one value. The joined text in the table looks
  // the same for two arguments or three, so the split is checked here.
  EXPECT_EQ(script.commands()[10].condition.args, (std::vector<std::string>{"sound_volume", "0.5 loud"}));
}

TEST(PlayScriptParseTest, BadLinesFailWithTheirLineNumber) {
  struct Case {
    std::string text;
    int line;
    std::string problem;
  };
  const Case cases[] = {
      {"wait 1\n\nfly away\n", 3, "unknown command 'fly'"},
      {"tapat 10\n", 1, "tapat takes X Y"},
      {"tilt 0 x 1\n", 1, "'x' is not a number"},
      {"wait -1\n", 1, "wait takes SECONDS from 0 to"},
      {"wait 99999999\n", 1, "wait takes SECONDS from 0 to"},
      {"wait nan\n", 1, "wait takes SECONDS"},
      {"until active Door 99999999\n", 1, "at most"},
      {"frames 2.5\n", 1, "whole number"},
      {"press A B\n", 1, "press takes one handler name"},
      {"tap\n", 1, "tap needs an object name"},
      {"type \"open\n", 1, "not closed"},
      {"expect colour red\n", 1, "unknown expectation 'colour'"},
      {"expect active\n", 1, "active needs a name"},
      {"expect\n", 1, "expected a condition"},
      {"expect pref volume\n", 1, "pref takes KEY VALUE"},
      {"expect text Intro\n", 1, "text takes EVENT ENTRY"},
      {"until active Door 0\n", 1, "more than zero"},
      {"ads maybe\n", 1, "ads takes one of fill, nofill, failshow, closeearly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      PlayScript::Parse(c.text, "bad.play");
      ADD_FAILURE() << "parsed";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), "bad.play");
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    }
  }
  // A script that cannot be opened gives the same error type as one that cannot be parsed.
  EXPECT_THROW(PlayScript::Load("/nonexistent/walk.play"), LoadError);
}

class PlayScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    // The types are registered before OpenRoom loads the room, since a scene file can use just the
    // component types that are known by then.
    Collider::Register();
    Widget::Register();
    BoxCollider2D::Register();
    Button::Register();
    // "Open" is the handler name that `press Open` looks for among the buttons.
    TypeRegistry::Register<RoomHandler>("RoomHandler")
        .Field("lid", &RoomHandler::lid)
        .Method("Open", &RoomHandler::Open);
    saved_dir_ = SceneLoader::DataDir();
    SceneLoader::SetDataDir(std::string(MW_SOURCE_DIR) + "/tests/data");
    SceneManager::SetBuilder(SceneLoader::Builder());
    // Hooks are shared by the whole process. The "not available in this build" cases hold because
    // none are set, so they are cleared before and after each test.
    PlayScriptRunner::ResetHooks();
    Trace::Clear();
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayScriptRunner::ResetHooks();
    SceneLoader::SetDataDir(saved_dir_);
  }
  // A fresh engine with the room loaded and taps dispatched.
  static void OpenRoom() {
    // Starting afresh sets the game time back to zero and closes the lid again, so the times and
    // states expected from one script do not depend on the one before.
    Engine::Shutdown();
    SceneManager::LoadSceneNow("play_room");
    // Without the dispatcher, a queued tap would reach the input but call nothing on the door.
    PointerDispatcher::Install();
  }
  std::string saved_dir_;
};

TEST_F(PlayScriptRunTest, RunsTheRoomAndStopsAtTheFirstFailureWithLineAndTime) {
  struct Case {
    std::string script;
    int exit_code;
    std::string message;  // the whole message, or a part of it after "..."
  };
  // Times follow from the frames run: 3 frames are 0.050 s, and a time-out of 0.5 s ends at
  // t=0.500. Far and the point at x 2000 are off the screen because it is 1280 wide by default.
  const Case cases[] = {
      {"expect active Door\nexpect inactive Lid\nexpect scene play_room\n", 0, ""},
      {"frames 3\nexpect active Lid\n", 1, "room.play:2 (t=0.050): expected active Lid but it is inactive"},
      {"expect inactive Nobody\n", 1,
       "room.play:1 (t=0.000): expected inactive Nobody but there is no object named Nobody"},
      {"tap Door\nuntil active Lid 1\nexpect active Lid\n", 0, ""},
      {"press Open\nuntil active Lid\n", 0, ""},
      {"until active Lid 0.5\n", 1,
       "room.play:1 (t=0.500): expected active Lid within 0.5 s but it is inactive"},
      {"tap Lid\n", 1, "room.play:1 (t=0.000): cannot tap Lid: it is inactive"},
      {"tap Far\n", 1, "...cannot tap Far: its centre (5640.0, 960.0) is off the screen"},
      {"tapat 2000 10\n", 1, "...cannot tap at (2000.0, 10.0): it is off the screen"},
      {"press Close\n", 1, "...cannot press Close: no active button is bound to it"},
      {"expect scene Title\n", 1, "...expected scene Title but the loaded scenes are play_room"},
      {"type hello\n", 1, "...no text input has the focus"},
      {"expect upscreen Desk\n", 1,
       "...expected upscreen Desk but 'upscreen' is not available in this build"},
      {"expect pref volume 1\n", 1, "...preferences are not available in this build"},
      {"ads fill\n", 1, "...ads are not available in this build"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    OpenRoom();
    PlayScriptRunner::Result r = RunText(c.script);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.message;
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // message begins with the dots. They are cut off before the search.
    if (c.message.rfind("...", 0) == 0)
      EXPECT_NE(r.message.find(c.message.substr(3)), std::string::npos) << r.message;
    else
      EXPECT_EQ(r.message, c.message);
  }
}

TEST_F(PlayScriptRunTest, HooksAnswerPrefsGameExpectationsAdsAndSoundsFromTheTrace) {
  std::map<std::string, std::string> prefs = {{"volume", "0.5"}};
  // For this hook an empty result means that the key is not set, which is what `nopref` asks for.
  PlayScriptRunner::SetPrefProbe([&](const std::string& key) -> std::optional<std::string> {
    auto it = prefs.find(key);
    return it == prefs.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  PlayScriptRunner::RegisterExpectation(
      "upscreen", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        // Here an empty result means that the expectation holds. A string says what is the case
        // instead, and the runner puts it after "but" in its message.
        return args[0] == "Desk" ? std::nullopt : std::optional<std::string>("the upscreen is Desk");
      });
  std::vector<std::string> ads;
  PlayScriptRunner::SetAdsHook([&](const std::string& mode) -> std::optional<std::string> {
    ads.push_back(mode);
    return std::nullopt;
  });
  // Emitted before the script starts and still found, so the first sound expectation looks back at
  // lines that are already there.
  Trace::Emit("sound Click");
  Trace::Emit("music Theme");  // the same frame: both can be expected in turn
  Trace::Emit("stop bgm_title 0.5");
  Trace::Emit("stop bgm_rain 1");

  // `expect sound` accepts music lines too: Theme was emitted as music. The expectations follow
  // the order of the trace, each going on after the line matched before it.
  auto r = RunText(
      "expect pref volume 0.5\nexpect nopref missing\nexpect upscreen Desk\nads nofill\n"
      "expect sound Click\nexpect sound Theme\nexpect stopped bgm_title\nexpect stopped bgm_rain\n");
  EXPECT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(ads, (std::vector<std::string>{"nofill"}));

  // A matched line is used up, so asking twice for a sound played once fails. Names must match
  // whole: "bgm" does not accept "bgm_rain", and the message shows what did stop.
  const std::pair<std::string, std::string> failing[] = {
      {"expect pref volume 1\n", "expected pref volume 1 but it is \"0.5\""},
      {"expect pref other 1\n", "expected pref other 1 but it is not set"},
      {"expect nopref volume\n", "expected nopref volume but it is \"0.5\""},
      {"expect upscreen Door\n", "expected upscreen Door but the upscreen is Desk"},
      {"expect sound Click\nexpect sound Click\n", "expected sound Click but nothing was played since"},
      {"expect stopped bgm\n", "expected stopped bgm but only stopped stop bgm_rain 1"},
      {"expect stopped bgm_rain\nexpect stopped bgm_rain\n",
       "expected stopped bgm_rain but nothing was stopped since"},
  };
  for (const auto& [script, message] : failing) {
    SCOPED_TRACE(script);
    // Each script starts from the same two lines, whatever the one before it matched.
    Trace::Clear();
    Trace::Emit("sound Click");
    Trace::Emit("stop bgm_rain 1");
    r = RunText(script);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
  }
}

// `pref KEY VALUE` stores through the writer hook before the next command runs, so an expectation on the
// following line already sees it; the value runs to the end of the line.
TEST_F(PlayScriptRunTest, PrefCommandWritesThroughItsHookInScriptOrder) {
  PlayScript script = PlayScript::Parse("pref FirstStart no\npref note \" two words \"\n", "p.play");
  ASSERT_EQ(script.commands().size(), 2u);
  EXPECT_EQ(script.commands()[0].op, Op::Pref);
  EXPECT_EQ(script.commands()[0].text, "FirstStart");
  EXPECT_EQ(script.commands()[0].value, "no");
  // The quotes keep the blanks at both ends, which are part of the stored value.
  EXPECT_EQ(script.commands()[1].value, " two words ");
  for (const char* bad : {"pref\n", "pref FirstStart\n"})
    EXPECT_THROW(PlayScript::Parse(bad, "bad.play"), LoadError) << bad;

  // Has to run before the writer is set below, since it checks the answer given without one.
  EXPECT_NE(RunText("pref FirstStart no\n").message.find("cannot store pref FirstStart: preferences are not"),
            std::string::npos);

  std::map<std::string, std::string> prefs;
  PlayScriptRunner::SetPrefWriter([&](const std::string& key, const std::string& value) {
    // A returned string is the reason for refusing and ends up in the failure message; an empty
    // optional means stored. Both returns spell out the type because the lambda declares none, and
    // the deduced types must agree.
    if (key == "locked") return std::optional<std::string>("the store refused it");
    prefs[key] = value;
    return std::optional<std::string>();
  });
  PlayScriptRunner::SetPrefProbe([&](const std::string& key) -> std::optional<std::string> {
    auto it = prefs.find(key);
    return it == prefs.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  // The first command shows that the key was missing, so the last one can succeed just through the
  // write in between.
  auto r = RunText("expect nopref ClearStage1\npref ClearStage1 Clear\nexpect pref ClearStage1 Clear\n");
  EXPECT_EQ(r.exit_code, 0) << r.message;
  r = RunText("pref locked 1\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.message.find("room.play:1 (t=0.000): cannot store pref locked: the store refused it"),
            std::string::npos)
      << r.message;
}

TEST(TraceTest, PrintsOnlyWhileEnabledKeepsEveryLineAndTakesLinesFromAnyThread) {
  // With the engine shut down and no frame run, game time stays at zero, so the stamps below are
  // all 0.000.
  Engine::Shutdown();
  Trace::Clear();
  testing::internal::CaptureStdout();
  // Not printed, because tracing is off, but kept: this line is missing from the captured output
  // and present in Lines().
  Trace::Emit("scene Quiet");
  Trace::Enable(true);
  Trace::Emit("scene Title");
  Log::Info("hello");
  Log::Info("two\nlines\r");  // one event stays one line
  Trace::Enable(false);
  // Unlike a direct Emit, a log message reaches the trace just while it is enabled, so this one is
  // neither printed nor kept.
  Log::Info("not traced");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "0.000 scene Title\n0.000 log INFO hello\n0.000 log INFO two\\nlines\\r\n");
  EXPECT_EQ(Trace::Lines(),
            (std::vector<std::string>{"0.000 scene Quiet", "0.000 scene Title", "0.000 log INFO hello",
                                      "0.000 log INFO two\\nlines\\r"}));

  Trace::Clear();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 500; ++i) Trace::Emit("sound Step");
    });
  // All writers must be done before the count: 4 threads with 500 lines each make 2000.
  for (auto& t : threads) t.join();
  EXPECT_EQ(Trace::Count(), 2000u);
  // Checks that no line was torn or mixed with another thread's. ASSERT stops at the first bad one
  // instead of reporting up to 2000.
  for (const auto& line : Trace::Lines()) ASSERT_EQ(line, "0.000 sound Step");
  // The argument is the number of lines to skip, so 1998 of 2000 leaves the last two.
  EXPECT_EQ(Trace::LinesSince(1998).size(), 2u);
  Trace::Clear();
}

TEST(PlayScriptParseTest, ReadsGesturesWithTheirNumbersFromTheEnd) {
  PlayScript script = PlayScript::Parse(
      "drag Piece 120 -40\ndrag Big Dial 10 0 30\ndrag \"Slot 2\" 5 6\npinch Map -150\npinch Map 500 20\n",
      "gestures.play");
  struct Want {
    Op op;
    std::string name;
    std::vector<double> numbers;
    long frames;
  };
  // Numbers are taken from the end because names may hold blanks: "Big Dial 10 0 30" is the move
  // (10, 0) over 30 frames. Without a frame count it is 10. The quotes around "Slot 2" keep its
  // digit from being read as the first number.
  const Want want[] = {{Op::Drag, "Piece", {120, -40}, 10},
                       {Op::Drag, "Big Dial", {10, 0}, 30},
                       {Op::Drag, "Slot 2", {5, 6}, 10},
                       {Op::Pinch, "Map", {-150}, 10},
                       {Op::Pinch, "Map", {500}, 20}};
  ASSERT_EQ(script.commands().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const auto& c = script.commands()[i];
    EXPECT_EQ(c.op, want[i].op);
    EXPECT_EQ(c.text, want[i].name);
    EXPECT_EQ(c.numbers, want[i].numbers);
    EXPECT_EQ(c.frames, want[i].frames);
  }

  // In "drag 10 20" both words are used up as the move, which leaves no name.
  const std::pair<std::string, std::string> bad[] = {
      {"drag Piece 10\n", "drag takes NAME DX DY [FRAMES]"},
      {"drag 10 20\n", "drag takes NAME DX DY [FRAMES]"},
      {"drag Piece 10 20 0\n", "FRAMES is a whole number"},
      {"drag Piece 10 20 2.5\n", "FRAMES is a whole number"},
      {"pinch Map\n", "pinch takes NAME CHANGE [FRAMES]"},
  };
  for (const auto& [text, problem] : bad) {
    SCOPED_TRACE(text);
    try {
      PlayScript::Parse(text, "bad.play");
      ADD_FAILURE() << "parsed";
    } catch (const LoadError& e) {
      EXPECT_NE(e.problem().find(problem), std::string::npos) << e.what();
    }
  }
}

namespace {
// Notes what a finger does on its object, and how far apart the first two touches are each frame.
struct FingerLog : Component {
  std::vector<std::string> events;
  std::vector<float> gaps;
  void OnPointerDown(Vec2 p) override { Put("down", p); }
  void OnDrag(Vec2 p, Vec2) override { Put("drag", p); }
  void OnPointerUp(Vec2 p) override { Put("up", p); }
  // Reads the touches directly, because pointer callbacks give one position and not the gap
  // between fingers. Frames with fewer than two touches add nothing, so the drag run leaves gaps
  // empty.
  void Update() override {
    const auto& t = Input::touches();
    if (t.size() >= 2) gaps.push_back((t[0].position - t[1].position).Length());
  }
  // The cast cuts off fractions; the positions expected from the drag are whole numbers.
  void Put(const char* what, Vec2 p) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                     std::to_string(static_cast<int>(p.y)));
  }
};
}  // namespace

TEST(PlayScriptGestureTest, DragAndPinchMoveFingersFromTheObjectsCentreFrameByFrame) {
  Engine::Shutdown();
  SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
  SceneManager::LoadSceneNow("S");
  PointerDispatcher::Install();
  GameObject* pad = SceneManager::CreateObject("Pad");
  pad->SetLayer(Layer::UI);
  pad->localPosition = {100, 0, 0};  // screen centre (740, 960)
  // The collider gets no size of its own and takes the widget's rectangle, so this width also sets
  // how wide the touchable area is.
  pad->AddComponent<Widget>()->width = 400;
  pad->AddComponent<BoxCollider2D>();
  auto* log = pad->AddComponent<FingerLog>();

  // The move is in screen pixels with y pointing down, split evenly over the frames: (40, -20) in
  // 2 frames is (20, -10) a step, from 740,960 to 760,950 and 780,940. The finger lifts where the
  // last step ended.
  auto r = RunText("drag Pad 40 -20 2\n");
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(log->events,
            (std::vector<std::string>{"down 740,960", "drag 760,950", "drag 780,940", "up 780,940"}));

  // The fingers start 200 apart, and a change of 300 over 3 frames adds 100 a frame: 300, 400,
  // 500.
  r = RunText("pinch Pad 300 3\nframes 1\n");
  ASSERT_EQ(r.exit_code, 0) << r.message;
  EXPECT_EQ(log->gaps, (std::vector<float>{200, 300, 400, 500, 500}));  // began, three moves, lifted
  EXPECT_TRUE(Input::touches().empty());

  // The end of the gesture is checked too: 740 + 2000 = 2740 lies beyond the 1280 pixels of the
  // screen. The pinch would need a gap of 200 + 1500 = 1700, more than the screen is wide.
  const std::pair<std::string, std::string> impossible[] = {
      {"drag Pad 2000 0\n", "cannot drag Pad to (2740.0, 960.0): it is off the screen"},
      {"drag Nobody 1 1\n", "cannot drag Nobody: there is no object named Nobody"},
      {"pinch Pad 1500\n", "cannot pinch Pad: a finger at"},
  };
  for (const auto& [script, message] : impossible) {
    SCOPED_TRACE(script);
    r = RunText(script);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
  }
  // This test has no fixture to clean up after it, so it shuts the engine down itself.
  Engine::Shutdown();
}
