// The packaged story reads as one story: who stands where, no stray double spaces, no line used again in
// another stage, and hints that leave the codes to the answer. Each check walks every file of its kind,
// so a new text that breaks the rule shows here with its file and entry.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TextEventLoader.h"
#include "net/HintTextParser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/widgets/FontLibrary.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextLayout.h"
#include "tests/platform/EmptyScene.h"
#include "ui/TextSize.h"
#include "ui/UI_Text.h"

namespace {

const std::string kData = MW_DATA_DIR;

// The stage and ending story files, English with their Japanese, sorted by name.
std::vector<std::string> StoryFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kData + "/text")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".ja.yaml") || entry.path().extension() != ".yaml") continue;
    if ((name.starts_with("stage") && name != "stage00.yaml") || name == "ending.yaml")
      files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The written lines of a text, cut at its line feeds.
std::vector<std::string> WrittenLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsHero(SelectCharacter c) {
  return c == SelectCharacter::Morwick || c == SelectCharacter::Morwick_01 ||
         c == SelectCharacter::Morwick_02 || c == SelectCharacter::Morwick_03 ||
         c == SelectCharacter::Morwick_04;
}

// Every spoken text of a file in both languages, with where it stands.
void EachText(const std::string& file,
              const std::function<void(const std::string& where, const TextParameter&,
                                       const std::string& text)>& visit) {
  for (const TextEvent& event : LoadTextEvents(file)) {
    for (size_t i = 0; i < event.parameters.size(); ++i) {
      const TextParameter& p = event.parameters[i];
      if (p.character == SelectCharacter::End) continue;
      const std::string where =
          std::filesystem::path(file).filename().string() + " " + event.event_name + " " + std::to_string(i);
      visit(where, p, p.text);
      for (const auto& [language, translation] : p.translations)
        visit(where + " " + language, p, translation.text);
    }
  }
}

// Morwick always speaks from the left frame; everyone else from the right (the Servant may stand in the
// middle when a third speaker stands on the right); the voice and the narrator have no side of their own.
TEST(StoryTextTest, SpeakersKeepTheirSides) {
  for (const std::string& file : StoryFiles()) {
    EachText(file, [](const std::string& where, const TextParameter& p, const std::string&) {
      const SelectSituation s = p.situation;
      const bool left = s == SelectSituation::Single_Left || s == SelectSituation::Multi_Left;
      const bool right = s == SelectSituation::Single_Right || s == SelectSituation::Multi_Right;
      const bool centre = s == SelectSituation::Single_Center || s == SelectSituation::Multi_Center;
      if (IsHero(p.character)) {
        EXPECT_FALSE(right || centre) << where << ": Morwick off the left";
      } else if (p.character == SelectCharacter::Unknown) {
        EXPECT_FALSE(left) << where << ": the voice on the left";
      } else if (p.character != SelectCharacter::System) {
        EXPECT_FALSE(left) << where << ": " << ToString(p.character) << " in Morwick's frame";
      }
    });
  }
}

// The name plate names whoever speaks: every speaker of the story needs an entry in each portrait table
// the stages and the ending use, with a name (only the narrator goes unnamed), and that name needs its
// Japanese, or a Japanese player reads an English plate.
TEST(StoryTextTest, EverySpeakerHasANamedPortraitEntry) {
  std::map<std::string, std::string> japanese;
  for (const auto& kv : YAML::LoadFile(kData + "/text/ui.ja.yaml"))
    japanese[kv.first.as<std::string>()] = kv.second.as<std::string>();
  for (const char* table :
       {"portraits.yaml", "portraits_disguise.yaml", "portraits_ending.yaml", "portraits_wetsuit.yaml"}) {
    std::map<SelectCharacter, std::string> names;  // the first entry of a tag counts
    for (const auto& entry : YAML::LoadFile(kData + "/text/" + table)) {
      SelectCharacter tag{};
      ASSERT_TRUE(FromString(entry["tag"].as<std::string>(), tag)) << table;
      names.emplace(tag, entry["name"].as<std::string>());
    }
    for (const std::string& file : StoryFiles()) {
      EachText(file, [&](const std::string& where, const TextParameter& p, const std::string&) {
        const auto it = names.find(p.character);
        ASSERT_NE(it, names.end()) << where << ": " << ToString(p.character) << " missing from " << table;
        if (p.character == SelectCharacter::System) return;
        EXPECT_FALSE(it->second.empty())
            << where << ": " << ToString(p.character) << " nameless in " << table;
        if (!it->second.empty()) {
          EXPECT_TRUE(japanese.count(it->second)) << table << ": " << it->second;
        }
      });
    }
  }
}

// The text window's label as the stage UI sets it up: font size, wrap width, height and line gap.
struct TextWindow {
  int font_size = 0;
  float wrap = 0;
  float height = 0;
  float spacing_y = 0;
};
TextWindow FindTextWindow(const YAML::Node& n) {
  if (n.IsMap()) {
    if (n["name"] && n["name"].Scalar() == "TextLabel" && n["components"])
      for (const auto& c : n["components"])
        if (c["type"] && c["type"].Scalar() == "Label")
          return {c["font_size"].as<int>(),
                  c["max_width"] ? c["max_width"].as<float>() : c["width"].as<float>(),
                  c["height"].as<float>(), c["spacing_y"] ? c["spacing_y"].as<float>() : 0.0f};
    for (const auto& kv : n)
      if (TextWindow w = FindTextWindow(kv.second); w.font_size) return w;
  } else if (n.IsSequence()) {
    for (const auto& item : n)
      if (TextWindow w = FindTextWindow(item); w.font_size) return w;
  }
  return {};
}

// Every line of a story text fits the text window as written: a line the window has to wrap leaves a
// word alone on a line of its own.
TEST(StoryTextTest, EveryLineFitsTheTextWindow) {
  const TextWindow window = FindTextWindow(YAML::LoadFile(kData + "/prefabs/stage_ui.yaml"));
  ASSERT_GT(window.font_size, 0);
  mw::FontLibrary fonts;
  ASSERT_TRUE(fonts.Load(kData + "/fonts/fonts.yaml"));
  mw::TextLayoutOptions options;
  options.max_width = window.wrap;
  options.line_height = fonts.LineHeight(window.font_size);
  for (const std::string& file : StoryFiles()) {
    EachText(file, [&](const std::string& where, const TextParameter&, const std::string& text) {
      const auto laid = mw::TextLayout::Layout(
          text, options, [&](char32_t cp) { return fonts.Advance(cp, window.font_size); });
      const size_t written = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
      EXPECT_EQ(laid.lines.size(), written) << where << ": \"" << text << "\"";
    });
  }
}

// The text window at a larger text size: the font and the line gap scaled as the label scales them,
// lines balanced as the label balances them.
mw::TextLayoutOptions ScaledWindow(const TextWindow& window, mw::FontLibrary& fonts, TextSize::Kind size,
                                   int* font_size) {
  *font_size = static_cast<int>(std::lround(window.font_size * TextSize::Scale(size)));
  mw::TextLayoutOptions options;
  options.max_width = window.wrap;
  options.line_height = fonts.LineHeight(*font_size);
  options.spacing_y = window.spacing_y * TextSize::Scale(size);
  options.balance = true;
  return options;
}

// At the larger text sizes a written line holds fewer words and wraps. The wrap is balanced, so no
// short word is left alone on a line: a line of one word is at least half as wide as the widest (a
// long word may stand alone where that is the even cut, and a short phrase may end a sentence's line). An
// entry too long for the window goes on over more pages (the story window turns them). Item descriptions are
// shown whole, shrunk at a larger size when they must be, never below the normal size: so each fits the
// window at the normal size, in both languages.
TEST(StoryTextTest, LargerTextWrapsEvenlyAndDescriptionsFit) {
  const TextWindow window = FindTextWindow(YAML::LoadFile(kData + "/prefabs/stage_ui.yaml"));
  ASSERT_GT(window.height, 0);
  mw::FontLibrary fonts;
  ASSERT_TRUE(fonts.Load(kData + "/fonts/fonts.yaml"));
  std::vector<std::string> descriptions;
  for (const auto& entry : std::filesystem::directory_iterator(kData + "/items")) {
    const YAML::Node table = YAML::LoadFile(entry.path().string());
    if (entry.path().filename() == "items.ja.yaml") {
      for (const auto& kv : table) descriptions.push_back(kv.second.Scalar());
      continue;
    }
    for (const auto& item : table) {
      if (item["text"]) descriptions.push_back(item["text"].Scalar());
      if (item["states"])
        for (const auto& state : item["states"])
          if (state["text"]) descriptions.push_back(state["text"].Scalar());
    }
  }
  ASSERT_GT(descriptions.size(), 40u);
  for (TextSize::Kind size : {TextSize::Kind::Normal, TextSize::Kind::Large, TextSize::Kind::Larger}) {
    SCOPED_TRACE(TextSize::Name(size));
    int font_size = 0;
    const mw::TextLayoutOptions options = ScaledWindow(window, fonts, size, &font_size);
    auto advance = [&](char32_t cp) { return fonts.Advance(cp, font_size); };
    if (size == TextSize::Kind::Normal) {
      for (const std::string& text : descriptions) {
        const auto laid = mw::TextLayout::Layout(text, options, advance);
        EXPECT_LE(laid.height, window.height + 1)
            << "\"" << text << "\" takes " << laid.lines.size() << " lines";
      }
      continue;  // the story's lines fit the window as written (above)
    }
    for (const std::string& file : StoryFiles()) {
      EachText(file, [&](const std::string& where, const TextParameter&, const std::string& text) {
        for (const std::string& written : WrittenLines(text)) {
          const auto laid = mw::TextLayout::Layout(written, options, advance);
          if (laid.lines.size() < 2) continue;
          std::string shown;  // as laid out, a bar between lines
          for (const mw::LayoutGlyph& g : laid.glyphs) {
            if (!shown.empty() && g.line > laid.glyphs[&g - laid.glyphs.data() - 1].line) shown += " | ";
            mw::TextLayout::AppendUtf8(shown, g.codepoint);
          }
          for (const mw::LayoutLine& line : laid.lines) {
            bool one_word = true;
            for (int g = line.first_glyph; g + 1 < line.first_glyph + line.glyph_count; ++g)
              if (laid.glyphs[static_cast<size_t>(g)].codepoint == ' ' ||
                  mw::TextLayout::IsWide(laid.glyphs[static_cast<size_t>(g)].codepoint))
                one_word = false;
            EXPECT_FALSE(one_word && line.width < laid.width / 2) << where << ": " << shown;
          }
        }
      });
    }
  }
}

// Opens the text window's page cut to the sweep below.
class PagedText : public UI_Text {
 public:
  using UI_Text::TextPages;
};

bool IsHiragana(char32_t c) {
  return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E;
}
bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005;
}
bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'';
}
// A page turn between these two characters cuts a word in two: two letters of an English word, two
// hiragana, or a kanji and the hiragana written after it.
bool CutsAWord(char32_t before, char32_t after) {
  if (IsLetter(before) && IsLetter(after)) return true;
  return IsHiragana(after) && (IsHiragana(before) || IsKanji(before));
}

// The displayed characters of each line of a layout.
std::vector<std::u32string> LaidLines(const mw::TextLayoutResult& laid) {
  std::vector<std::u32string> lines(laid.lines.size());
  for (const mw::LayoutGlyph& g : laid.glyphs) lines[static_cast<size_t>(g.line)].push_back(g.codepoint);
  return lines;
}

// A story entry too long for the window goes on over pages, and a page turn reads best at the end of
// a sentence or a clause: no page ends inside a word while a line of it ends a clause, at any text
// size, on the design screen and on the small and tall phones (whose pixel sizes round the glyphs).
TEST(StoryTextTest, PagesTurnAtAClauseNotInsideAWord) {
  mw::testing::StartEmptyScene();
  mw::GameObject* o = mw::SceneManager::CreateObject("TextWindow");
  o->SetLayer(mw::Layer::UI);
  mw::Label* label = o->AddComponent<mw::Label>();
  const TextWindow window = FindTextWindow(YAML::LoadFile(kData + "/prefabs/stage_ui.yaml"));
  ASSERT_GT(window.height, 0);
  label->font_size = window.font_size;
  label->spacing_y = window.spacing_y;
  label->width = label->max_width = window.wrap;
  label->height = window.height;
  label->reading = true;
  PagedText* text = o->AddComponent<PagedText>();
  int paged = 0;
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 1920}, {640, 960}, {390, 844}}) {
    mw::Screen::SetSize(w, h);
    for (TextSize::Kind size : {TextSize::Kind::Normal, TextSize::Kind::Large, TextSize::Kind::Larger}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + TextSize::Name(size));
      mw::Label::SetReadingScale(TextSize::Scale(size));
      for (const std::string& file : StoryFiles()) {
        EachText(file, [&](const std::string& where, const TextParameter&, const std::string& entry) {
          const std::vector<std::string> pages = text->TextPages(label, entry);
          const std::u32string whole = mw::TextLayout::DecodeUtf8(mw::TextLayout::StripMarkup(entry));
          size_t at = 0;  // where the page starts in the whole entry
          for (size_t k = 0; k + 1 < pages.size(); ++k) {
            ++paged;
            at += mw::TextLayout::DecodeUtf8(mw::TextLayout::StripMarkup(pages[k])).size();
            ASSERT_LT(at, whole.size()) << where;
            const char32_t before = whole[at - 1], after = whole[at];
            while (at < whole.size() && (whole[at] == ' ' || whole[at] == '\n')) ++at;
            if (!CutsAWord(before, after)) continue;
            label->text = pages[k];
            const std::vector<std::u32string> lines = LaidLines(label->layout());
            bool clause = false;
            for (size_t l = 0; l + 1 < lines.size(); ++l)
              clause = clause || mw::TextLayout::EndsClause(lines[l]);
            EXPECT_FALSE(clause) << where << " page " << k + 1 << " ends inside a word: \"" << pages[k]
                                 << "\" | \"" << pages[k + 1] << "\"";
          }
        });
      }
    }
  }
  EXPECT_GT(paged, 0);  // the largest size does page some entries
  mw::Label::SetReadingScale(1.0f);
  mw::Screen::Reset();
  mw::Engine::Shutdown();
}

// Two spaces in a row are a slip of the keyboard in any text a player reads: story entries, labels of
// the scenes and prefabs (the credits), and the Japanese UI table.
TEST(StoryTextTest, NoTextHasTwoSpacesInARow) {
  for (const std::string& file : StoryFiles())
    EachText(file, [](const std::string& where, const TextParameter&, const std::string& text) {
      EXPECT_EQ(text.find("  "), std::string::npos) << where << ": \"" << text << "\"";
    });

  std::function<void(const YAML::Node&, const std::string&)> labels = [&](const YAML::Node& n,
                                                                          const std::string& file) {
    if (n.IsMap()) {
      for (const auto& kv : n) {
        if (kv.first.Scalar() == "text" && kv.second.IsScalar()) {
          EXPECT_EQ(kv.second.Scalar().find("  "), std::string::npos)
              << file << ": \"" << kv.second.Scalar() << "\"";
        }
        labels(kv.second, file);
      }
    } else if (n.IsSequence()) {
      for (const auto& item : n) labels(item, file);
    }
  };
  for (const char* folder : {"/scenes", "/prefabs"})
    for (const auto& entry : std::filesystem::directory_iterator(kData + folder))
      labels(YAML::LoadFile(entry.path().string()), entry.path().filename().string());
  for (const auto& kv : YAML::LoadFile(kData + "/text/ui.ja.yaml"))
    EXPECT_EQ(kv.second.Scalar().find("  "), std::string::npos)
        << "ui.ja.yaml: \"" << kv.second.Scalar() << "\"";
}

// A line said once is a beat of the story; said again in a later stage it reads as a copy. The first
// line of every entry counts, in each language; the words every stage shares (text/common.yaml, whose
// lock lines a stage may carry as they stand) are left out.
TEST(StoryTextTest, NoLineReturnsInAnotherStage) {
  std::set<std::string> shared;
  EachText(kData + "/text/common.yaml",
           [&](const std::string&, const TextParameter&, const std::string& text) { shared.insert(text); });

  std::map<std::string, std::string> first_seen;  // first line -> where
  for (const std::string& file : StoryFiles()) {
    std::map<std::string, std::string> in_this_file;
    EachText(file, [&](const std::string& where, const TextParameter&, const std::string& text) {
      if (shared.count(text)) return;
      const std::string line = text.substr(0, text.find('\n'));
      auto seen = first_seen.find(line);
      EXPECT_TRUE(seen == first_seen.end())
          << where << " repeats " << (seen != first_seen.end() ? seen->second : "") << ": \"" << line << "\"";
      in_this_file.emplace(line, where);
    });
    first_seen.insert(in_this_file.begin(), in_this_file.end());  // a stage may echo itself
  }
}

// A stage that has its own words for a lock it opens (Common_01 entry 2) carries the whole event, so
// the lock remarks every stage shares must stay as text/common.yaml has them: a remark changed or added
// there and not in the stage's copy shows here. Stage 1 never shows a wrong code (entry 4).
TEST(StoryTextTest, StageLockWordsKeepTheSharedRemarks) {
  const TextEvent* shared = nullptr;
  const std::vector<TextEvent> common = LoadTextEvents(kData + "/text/common.yaml");
  for (const TextEvent& e : common)
    if (e.event_name == "Common_01") shared = &e;
  ASSERT_TRUE(shared);
  for (const std::string& file : StoryFiles()) {
    for (const TextEvent& own : LoadTextEvents(file)) {
      if (own.event_name != "Common_01") continue;
      for (size_t i = 0; i < shared->parameters.size(); ++i) {
        const bool starts = i == 0 || shared->parameters[i - 1].character == SelectCharacter::End;
        if (!starts || i == 2 || shared->parameters[i].character == SelectCharacter::End) continue;
        SCOPED_TRACE(file + " entry " + std::to_string(i));
        if (file.ends_with("stage01.yaml") && i == 4) continue;
        ASSERT_LT(i, own.parameters.size());
        EXPECT_EQ(own.parameters[i].text, shared->parameters[i].text);
        EXPECT_EQ(own.parameters[i].character, shared->parameters[i].character);
        for (const auto& [language, translation] : shared->parameters[i].translations)
          EXPECT_EQ(own.parameters[i].translations.at(language).text, translation.text);
      }
    }
  }
}

// The hints climb towards the answer and stop short of it: no code of a stage's answer (its numbers of
// three digits or more) appears in that stage's first or second hint, in either language.
TEST(StoryTextTest, HintsLeaveTheCodesToTheAnswer) {
  auto read = [](const std::string& name) {
    std::ifstream in(kData + "/streaming/hint/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  for (const std::string suffix : {".txt", ".ja.txt"}) {
    for (int stage = 1; stage <= 8; ++stage) {
      // digits spelled out one by one ("1 0 1 7") count as the code they make
      auto text_of = [&](const std::string& file, const std::string& key) {
        for (const auto& [k, v] :
             EscapeSystem::HintTextParser::Parse(read(file + suffix), {"\n"}, stage).entries)
          if (k == EscapeSystem::HintTextParser::MakeKey(key, stage))
            return std::regex_replace(v, std::regex(R"((\d) (?=\d))"), "$1");
        return std::string();
      };
      const std::string answer = text_of("answer", "answer");
      ASSERT_FALSE(answer.empty()) << "answer" << suffix << " stage " << stage;
      const std::regex code(R"(\d{3,})");
      for (std::sregex_iterator it(answer.begin(), answer.end(), code), end; it != end; ++it) {
        for (const char* tier : {"hint01", "hint02"}) {
          const std::string hint = text_of(tier, "hint");
          EXPECT_EQ(hint.find(it->str()), std::string::npos)
              << tier << suffix << " stage " << stage << " gives " << it->str() << ": " << hint;
        }
      }
    }
  }
}

}  // namespace

namespace {

// Every label text written in a scene or prefab (and the trophy rows the trophy panel draws), with
// the file it stands in.
void EachDrawnText(const std::function<void(const std::string& file, const std::string& text)>& visit) {
  std::function<void(const YAML::Node&, const std::string&, bool)> walk = [&](const YAML::Node& n,
                                                                              const std::string& file,
                                                                              bool in_label) {
    if (n.IsMap()) {
      const bool label = n["type"] && n["type"].IsScalar() && n["type"].Scalar() == "Label";
      for (const auto& kv : n) {
        const std::string key = kv.first.Scalar();
        const bool trophy_row = (key == "title" || key == "description") && n["title"] && n["description"];
        if ((key == "text" && label) || trophy_row) {
          if (kv.second.IsScalar()) visit(file, kv.second.Scalar());
        }
        walk(kv.second, file, in_label || label);
      }
    } else if (n.IsSequence()) {
      for (const auto& item : n) walk(item, file, in_label);
    }
  };
  for (const char* folder : {"/scenes", "/prefabs"})
    for (const auto& entry : std::filesystem::directory_iterator(kData + folder))
      walk(YAML::LoadFile(entry.path().string()), entry.path().filename().string(), false);
}

}  // namespace

// A player reading Japanese meets no English on screen: every label text with Latin letters that the
// scenes and prefabs draw has its Japanese in the UI table.
TEST(StoryTextTest, EveryDrawnLabelHasItsJapanese) {
  std::set<std::string> japanese;
  for (const auto& kv : YAML::LoadFile(kData + "/text/ui.ja.yaml")) japanese.insert(kv.first.Scalar());
  const std::regex latin("[A-Za-z]{2,}");
  EachDrawnText([&](const std::string& file, const std::string& text) {
    // the language switch names each language in itself
    if (!std::regex_search(text, latin) || text == "English") return;
    EXPECT_TRUE(japanese.count(text)) << file << ": \"" << text << "\" has no Japanese";
  });
}

// A word picked out in colour must stay as easy to read as the rest: every colour a story text or a
// shared remark gives a word keeps a contrast of at least 4.5:1 against the text window's fill
// (#222a44, ui_text_frame).
TEST(StoryTextTest, HighlightedWordsReadOnTheTextWindow) {
  const auto luminance = [](unsigned rgb) {
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      const double c = ((rgb >> (16 - 8 * i)) & 0xff) / 255.0;
      sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double window = luminance(0x222a44);
  const std::regex colour(R"(\[([0-9a-fA-F]{6})\])");
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kData + "/text")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".ja.yaml") || entry.path().extension() != ".yaml" || name.starts_with("portraits"))
      continue;
    EachText(entry.path().string(),
             [&](const std::string& where, const TextParameter&, const std::string& text) {
               for (std::sregex_iterator it(text.begin(), text.end(), colour), end; it != end; ++it) {
                 const double word = luminance(std::stoul((*it)[1].str(), nullptr, 16));
                 const double ratio = (std::max(word, window) + 0.05) / (std::min(word, window) + 0.05);
                 EXPECT_GE(ratio, 4.5) << where << ": [" << (*it)[1].str() << "] reads at " << ratio << ":1";
                 ++seen;
               }
             });
  }
  EXPECT_GT(seen, 0) << "no highlighted word found: the colour markup has changed";
}
