// The text window: tags applied to an entry's text, the reveal a character at a time on the game clock,
// the skip that shows an entry at once, and the trigger word the scripts read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/play/Trace.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextLayout.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Text.h"

using namespace mw;

namespace {

// Opens the markup helpers to the tests.
class OpenText : public UI_Text {
 public:
  using UI_Text::TextLineSplit;
  using UI_Text::TextRebuild;
};

constexpr float kFrame = 1.0f / 60;

TextParameter Entry(std::string text, std::vector<TextTag> tags = {}) {
  TextParameter p;
  p.character = SelectCharacter::Morwick;
  p.text = std::move(text);
  p.tags = std::move(tags);
  return p;
}

TextEvent Event(std::vector<TextParameter> entries) {
  TextEvent e;
  e.event_name = "Intro";
  e.parameters = std::move(entries);
  e.parameters.push_back(TextParameter{});  // End
  return e;
}

class UI_TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    Trace::Clear();
    GameObject* o = SceneManager::CreateObject("TextWindow");
    o->SetLayer(Layer::UI);
    label_ = o->AddComponent<Label>();
    label_->width = 1000;
    text_ = o->AddComponent<OpenText>();
    text_->text_labels = label_;
  }
  void TearDown() override {
    TextSpeed::Use(TextSpeed::Kind::Normal);
    Label::SetReadingScale(1.0f);
    Engine::Shutdown();
  }

  // What the player sees of the label now.
  std::string Shown() const {
    std::u32string all = TextLayout::DecodeUtf8(label_->DisplayedText());
    if (label_->visible_chars >= 0 && static_cast<size_t>(label_->visible_chars) < all.size())
      all.resize(static_cast<size_t>(label_->visible_chars));
    std::string out;
    for (char32_t c : all) TextLayout::AppendUtf8(out, c);
    return out;
  }
  void Scroll(const TextEvent& e, int n) { text_->StartRoutine("run", text_->TextScrollShow(label_, &e, n)); }
  // Ticks until the entry is complete; each distinct view of the label with the frame it first showed.
  std::vector<std::pair<int, std::string>> RevealFrames(int max_frames = 200) {
    std::vector<std::pair<int, std::string>> seen{{0, Shown()}};
    for (int f = 1; f <= max_frames && !text_->text_completed; ++f) {
      Engine::Tick(kFrame);
      EXPECT_LE(label_->visible_chars, label_->CharacterCount());
      if (Shown() != seen.back().second) seen.emplace_back(f, Shown());
      if (text_->text_completed) seen.emplace_back(f, "<complete>");
    }
    return seen;
  }

  Label* label_ = nullptr;
  OpenText* text_ = nullptr;
};

TEST_F(UI_TextTest, RebuildAppliesTagsInOrder) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<TextTag> tags;
    bool skip;
    std::string want;
    std::string gimmic;
  };
  const std::vector<Case> cases = {
      {"colour wraps the word", "Hello", {{"Hello", "[ff0000]"}}, false, "[ff0000]Hello[-]", ""},
      {"wait code in scroll mode", "Hello", {{"ll", "[w0.2]"}}, false, "He[w0.2]ll[/w]o", ""},
      {"wait code left out by a skip", "Hello", {{"ll", "[w0.2]"}}, true, "Hello", ""},
      {"colour kept by a skip", "Hello", {{"Hello", "[ff0000]"}}, true, "[ff0000]Hello[-]", ""},
      {"trigger word changes no text", "Hello", {{"Hello", "bgm_stop"}}, false, "Hello", "bgm_stop"},
      {"last trigger wins", "Hi", {{"Hi", "first"}, {"Hi", "second"}}, true, "Hi", "second"},
      {"every occurrence, inside words too",
       "an apple and an egg",
       {{"an", "[00ff00]"}},
       false,
       "[00ff00]an[-] apple [00ff00]an[-]d [00ff00]an[-] egg",
       ""},
      {"a context limits the word",
       "an apple and an egg",
       {{"an/an apple", "[00ff00]"}},
       false,
       "[00ff00]an[-] apple and an egg",
       ""},
      {"a context without the word changes nothing",
       "an apple",
       {{"x/an apple", "[00ff00]"}},
       false,
       "an apple",
       ""},
      {"later tags see earlier results",
       "red",
       {{"red", "[ff0000]"}, {"ff", "[0000ff]"}},
       false,
       "[[0000ff]ff[-]0000]red[-]",
       ""},
      {"empty word marks nothing", "Hello", {{"", "[ff0000]"}, {"/Hello", "[ff0000]"}}, false, "Hello", ""},
      {"empty context marks nothing", "Hello", {{"He/", "[ff0000]"}}, false, "Hello", ""},
  };
  for (const Case& c : cases) {
    text_->text_gimmic = "";
    EXPECT_EQ(text_->TextRebuild(Entry(c.text, c.tags), c.skip), c.want) << c.name;
    EXPECT_EQ(text_->text_gimmic, c.gimmic) << c.name;
  }
}

TEST_F(UI_TextTest, LineSplitGivesOneMoreLineThanLineFeeds) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(text_->TextLineSplit("A\nB"), (Lines{"A", "B"}));
  EXPECT_EQ(text_->TextLineSplit(""), (Lines{""}));
  EXPECT_EQ(text_->TextLineSplit("A\n"), (Lines{"A", ""}));
  EXPECT_EQ(text_->TextLineSplit("\n\n"), (Lines{"", "", ""}));
}

TEST_F(UI_TextTest, RevealsOneCharacterPerFrameAndSlowsForAWaitCode) {
  TextEvent e = Event({Entry("Hello", {{"ll", "[w0.2]"}})});
  Scroll(e, 0);
  // The label holds the whole entry from the start so the layout never moves; wait codes never reach it.
  EXPECT_EQ(label_->text, "Hello");
  using Seen = std::vector<std::pair<int, std::string>>;
  // 0.2 s is twelve frames at 60 per second; the entry completes once the wait after "o" is over: the
  // reveal waiting on its last line goes on in that same frame
  EXPECT_EQ(RevealFrames(),
            (Seen{{0, "H"}, {1, "He"}, {2, "Hel"}, {14, "Hell"}, {26, "Hello"}, {27, "<complete>"}}));
  EXPECT_EQ(label_->visible_chars, -1);
}

// The text speed sets the pace of plain characters only: a wait code keeps its length at every speed
// but instant, which shows the entry whole at once. "ll" waits 0.2 s (twelve frames) per letter.
TEST_F(UI_TextTest, TextSpeedPacesPlainCharactersAndLeavesWaitCodesAlone) {
  using Seen = std::vector<std::pair<int, std::string>>;
  struct Case {
    TextSpeed::Kind speed;
    Seen seen;
  } cases[] = {
      {TextSpeed::Kind::Slow,
       {{0, "H"}, {2, "He"}, {4, "Hel"}, {16, "Hell"}, {28, "Hello"}, {30, "Hello!"}, {32, "<complete>"}}},
      {TextSpeed::Kind::Normal,
       {{0, "H"}, {1, "He"}, {2, "Hel"}, {14, "Hell"}, {26, "Hello"}, {27, "Hello!"}, {28, "<complete>"}}},
      {TextSpeed::Kind::Fast, {{0, "Hel"}, {12, "Hell"}, {24, "Hello!"}, {24, "<complete>"}}},
      {TextSpeed::Kind::Instant, {{0, "Hello!"}}},
  };
  for (const Case& c : cases) {
    TextSpeed::Use(c.speed);
    TextEvent e = Event({Entry("Hello!", {{"ll", "[w0.2]"}})});
    Scroll(e, 0);
    EXPECT_EQ(RevealFrames(), c.seen) << TextSpeed::Name(c.speed);
    EXPECT_TRUE(text_->text_completed);
    EXPECT_EQ(label_->visible_chars, -1);
  }
}

TEST_F(UI_TextTest, TurningTextInstantMidRevealShowsTheRestAtOnce) {
  TextEvent e = Event({Entry("First line\nsecond line")});
  Scroll(e, 0);
  for (int f = 0; f < 3; ++f) Engine::Tick(kFrame);
  EXPECT_EQ(Shown(), "Firs");
  TextSpeed::Use(TextSpeed::Kind::Instant);
  Engine::Tick(kFrame);
  EXPECT_TRUE(text_->text_completed);
  EXPECT_EQ(Shown(), "First line\nsecond line");
}

TEST_F(UI_TextTest, ColourCodesCostNoTimeAndColourTheWord) {
  TextEvent e = Event({Entry("Hi you", {{"Hi", "[ff0000]"}})});
  Scroll(e, 0);
  EXPECT_EQ(label_->text, "[ff0000]Hi[-] you");
  auto seen = RevealFrames();
  ASSERT_EQ(seen.size(), 7u);  // H, Hi, "Hi ", ... "Hi you", then complete: one character a frame
  EXPECT_EQ(seen[5], (std::pair<int, std::string>{5, "Hi you"}));
  label_->UpdateLayout();
  ASSERT_FALSE(label_->layout().glyphs.empty());
  EXPECT_EQ(label_->layout().glyphs[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(UI_TextTest, LinesAreJoinedByOneLineFeedAndNoneAfterTheLast) {
  TextEvent e = Event({Entry("A\nB")});
  Scroll(e, 0);
  auto seen = RevealFrames();
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front().second, "A");
  for (auto& [frame, view] : seen)
    if (view != "<complete>") {
      EXPECT_EQ(std::string("A\nB").rfind(view, 0), 0u) << view;
    }
  EXPECT_EQ(label_->text, "A\nB");
  EXPECT_EQ(Shown(), "A\nB");
}

TEST_F(UI_TextTest, StartingAnEntrySetsTriggerWordAndTracesIt) {
  TextEvent e = Event({Entry("Music stops.", {{"stops", "bgm_stop"}})});
  text_->text_gimmic = "old";
  Scroll(e, 0);  // runs up to its first wait at once
  EXPECT_EQ(text_->text_gimmic, "bgm_stop");
  EXPECT_FALSE(text_->text_completed);
  std::vector<std::string> lines = Trace::Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" text Intro 0 \"Music stops.\""), std::string::npos) << lines[0];
}

TEST_F(UI_TextTest, SkipShowsTheEntryAtOnceAndTheOldRevealStaysOut) {
  TextEvent e =
      Event({Entry("Slow\nred", {{"Slow", "[w0.5]"}, {"red", "[ff0000]"}, {"red", "flash"}}), Entry("Next")});
  Scroll(e, 0);
  Engine::Tick(kFrame);
  text_->TextSkipShow(label_, &e, 0);
  EXPECT_TRUE(text_->text_completed);
  EXPECT_EQ(text_->text_gimmic, "flash");
  EXPECT_EQ(label_->text, "Slow\n[ff0000]red[-]");
  EXPECT_EQ(Shown(), "Slow\nred");
  for (int f = 0; f < 90; ++f) Engine::Tick(kFrame);
  EXPECT_EQ(label_->text, "Slow\n[ff0000]red[-]");
  EXPECT_EQ(label_->visible_chars, -1);

  // The next entry reveals at its own pace: the overtaken run never adds to it.
  Scroll(e, 1);
  using Seen = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(RevealFrames(), (Seen{{0, "N"}, {1, "Ne"}, {2, "Nex"}, {3, "Next"}, {4, "<complete>"}}));
}

TEST_F(UI_TextTest, ANewRevealStopsTheOneRunning) {
  TextEvent e = Event({Entry("First entry\nsecond line"), Entry("Two")});
  Scroll(e, 0);
  Engine::Tick(kFrame);
  Scroll(e, 1);
  using Seen = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(RevealFrames(), (Seen{{0, "T"}, {1, "Tw"}, {2, "Two"}, {3, "<complete>"}}));
  for (int f = 0; f < 30; ++f) Engine::Tick(kFrame);
  EXPECT_EQ(label_->text, "Two");
  EXPECT_EQ(label_->visible_chars, -1);
}

// The tap button's order: the text run either completes the entry (skip) or starts the next one, and
// the script then reads the trigger word, which the base clears once the entry is complete.
TEST_F(UI_TextTest, TapTimingFrameByFrame) {
  TextEvent e = Event({Entry("Ab", {{"Ab", "first"}}), Entry("Cd", {{"Cd", "second"}})});
  int pointer = 0;
  auto tap = [&] {
    if (text_->text_completed) {
      ++pointer;
      Scroll(e, pointer);
    } else {
      text_->TextSkipShow(label_, &e, pointer);
    }
    if (text_->text_completed) text_->text_gimmic = "";  // what the script's tap action does
    return text_->text_gimmic;
  };
  Scroll(e, 0);  // the first entry comes from TextShow, not a tap
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(tap(), "");  // frame 0: completes "Ab" — nothing for the script to act on
  EXPECT_EQ(Shown(), "Ab");
  Engine::Tick(kFrame);
  EXPECT_EQ(tap(), "second");  // frame 1: advances; the script acts on the new entry's word
  EXPECT_EQ(Shown(), "C");
  EXPECT_FALSE(text_->text_completed);
  Engine::Tick(kFrame);
  EXPECT_EQ(Shown(), "Cd");
  EXPECT_FALSE(text_->text_completed);  // the wait after the last character is still running
  Engine::Tick(kFrame);
  EXPECT_TRUE(text_->text_completed);  // the line is out and the entry's reveal goes on in the same frame
  EXPECT_EQ(label_->visible_chars, -1);
}

TEST_F(UI_TextTest, BrokenMarkupNeverStallsTheReveal) {
  struct Case {
    std::string text;
    std::vector<TextTag> tags;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"a[b", {}, "a[b"},                                 // "[" without "]"
      {"x[", {}, "x["},                                   // "[" at the very end
      {"[]x", {}, "[]x"},                                 // empty token: shown as written
      {"[w]xyz", {}, "xyz"},                              // wait code without a number: no wait
      {"[wab.c]xy", {}, "xy"},                            // a dot alone is no number either
      {"[w1.2.3]xy", {}, "xy"},                           // two dots: no number
      {"Hello", {{"Hello", "[ff0000"}}, "[ff0000Hello"},  // broken colour code from a tag
      {"ab\n[w", {}, "ab\n[w"},                           // unclosed wait code on the last line
      {"日本[ff0000]語[-]", {}, "日本語"},                // multi-byte characters count as one each
  };
  for (const Case& c : cases) {
    TextEvent e = Event({Entry(c.text, c.tags)});
    Scroll(e, 0);
    auto seen = RevealFrames(60);
    EXPECT_TRUE(text_->text_completed) << c.text;
    EXPECT_EQ(Shown(), c.shown) << c.text;
    EXPECT_LE(seen.back().first, 12) << c.text;
  }
}

TEST_F(UI_TextTest, AWaitCodeWithoutANumberDropsTheWaitToZero) {
  TextEvent e = Event({Entry("[w0.5]a[w]bcd")});
  Scroll(e, 0);
  using Seen = std::vector<std::pair<int, std::string>>;
  // a waits half a second; the empty code does not keep that wait: the rest goes one a frame
  EXPECT_EQ(RevealFrames(), (Seen{{0, "a"}, {30, "ab"}, {31, "abc"}, {32, "abcd"}, {33, "<complete>"}}));
}

TEST_F(UI_TextTest, OutOfRangeEntryShowsNothingAndCompletes) {
  TextEvent e = Event({Entry("x")});
  Scroll(e, 7);
  RevealFrames(5);
  EXPECT_TRUE(text_->text_completed);
  EXPECT_EQ(label_->text, "");
  text_->TextSkipShow(label_, &e, -1);
  EXPECT_TRUE(text_->text_completed);
  EXPECT_EQ(label_->text, "");
}

}  // namespace

// An entry taller than the window goes on over pages: each as many lines as fit, the colour open at a
// cut carried onto the next page, a tap showing the page whole or turning to the next. The trace and
// the trigger word belong to the entry: written once, and the word gone after the first tap.
TEST_F(UI_TextTest, AnEntryTallerThanTheWindowGoesOnOverPages) {
  label_->text = "x\nx";
  label_->height = label_->layout().height;  // two lines a page
  TextEvent e = Event({Entry("One\n[ff0000]Two\nThree[-]\nFour\nFive", {{"One", "flash"}})});
  Scroll(e, 0);
  EXPECT_EQ(text_->PageCount(), 3);
  EXPECT_EQ(text_->text_gimmic, "flash");
  std::vector<std::string> lines = Trace::Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" text Intro 0 \"One\\nTwo\\nThree\\nFour\\nFive\""), std::string::npos)
      << lines[0];

  text_->PageTap(label_);  // the first page whole
  EXPECT_EQ(Shown(), "One\nTwo");
  EXPECT_TRUE(text_->PageDone());
  EXPECT_FALSE(text_->text_completed);
  EXPECT_EQ(text_->text_gimmic, "");
  for (int f = 0; f < 30; ++f) Engine::Tick(kFrame);
  EXPECT_EQ(Shown(), "One\nTwo");  // waits for the turn

  text_->PageTap(label_);  // the next page, revealed
  EXPECT_EQ(label_->text, "[ff0000]Three[-]\nFour");
  EXPECT_EQ(Shown(), "T");
  using Seen = std::vector<std::pair<int, std::string>>;
  for (int f = 0; f < 30 && !text_->PageDone(); ++f) Engine::Tick(kFrame);
  EXPECT_EQ(Shown(), "Three\nFour");
  EXPECT_FALSE(text_->text_completed);
  text_->PageTap(label_);
  EXPECT_EQ(RevealFrames(), (Seen{{0, "F"}, {1, "Fi"}, {2, "Fiv"}, {3, "Five"}, {4, "<complete>"}}));

  // shown again at once (the language changed): the page it was on
  text_->TextSkipShow(label_, &e, 0);
  EXPECT_EQ(Shown(), "Five");
  EXPECT_TRUE(text_->text_completed);
  lines = Trace::Lines();  // the entry once, then each turn
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find(" page Intro 0 2/3"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" page Intro 0 3/3"), std::string::npos) << lines[2];
}

// A written line that would straddle two pages goes whole onto the next one; only a line taller than the
// window by itself is cut between its wrapped lines, after the last one on the page that ends a clause.
TEST_F(UI_TextTest, AWrittenLineStaysOnOnePage) {
  label_->text = "Two";
  label_->max_width = label_->layout().width + 1;  // "Two two" wraps into two lines
  label_->text = "x\nx";
  label_->height = label_->layout().height;  // two lines a page
  TextEvent e = Event({Entry("One\nTwo two"), Entry("Two two two two")});
  Scroll(e, 0);
  EXPECT_EQ(text_->PageCount(), 2);
  text_->PageTap(label_);
  EXPECT_EQ(Shown(), "One");
  text_->PageTap(label_);
  EXPECT_EQ(label_->text, "Two two");
  Scroll(e, 1);
  EXPECT_EQ(text_->PageCount(), 2);  // four lines of one written line: two by two

  label_->text = "aa,";
  label_->max_width = label_->layout().width + 1;  // one word a line
  label_->text = "x\nx\nx";
  label_->height = label_->layout().height;  // three lines a page
  TextEvent clauses = Event({Entry("aa bb, cc dd ee")});
  Scroll(clauses, 0);
  EXPECT_EQ(text_->PageCount(), 2);
  text_->PageTap(label_);
  EXPECT_EQ(Shown(), "aa bb,");  // not "aa bb, cc"
  text_->PageTap(label_);
  EXPECT_EQ(label_->text, "cc dd ee");
}

// An item's description is shown whole: at a text size the window cannot hold it at, it is drawn at
// the largest size that fits, and the story text after it has the player's size again.
TEST_F(UI_TextTest, ADescriptionTooLargeForTheWindowShrinksToFit) {
  label_->font_size = 44;
  label_->reading = true;
  label_->text = "x\nx";
  label_->height = label_->layout().height;  // two lines at the normal size
  Label::SetReadingScale(1.35f);
  text_->DescriptionShow(label_, "A little brass key.\nIt fits the padlock.");
  EXPECT_TRUE(text_->text_completed);
  EXPECT_LT(label_->layoutFontSize(), 59);
  EXPECT_GE(label_->layoutFontSize(), 44);
  EXPECT_LE(label_->layout().height, label_->height + 0.5f);

  TextEvent e = Event({Entry("One\nTwo\nThree")});
  Scroll(e, 0);
  EXPECT_EQ(label_->layoutFontSize(), 59);
  EXPECT_EQ(text_->PageCount(), 3);  // one line a page at this size
}
