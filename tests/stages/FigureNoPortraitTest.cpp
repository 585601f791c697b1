// A speaker drawn in the scene as a figure must not also look out of the text window as a portrait: the
// player sees one person twice. Where a scene draws a speaker's figure, that speaker's portrait in the
// scene's table is the empty one ("char_none") while the scene's own texts let them speak beside it.
// Each scene file is read as it ships; a figure drawn anywhere in a scene counts for all its texts.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/SelectCharacter.h"
#include "engine/TextEventLoader.h"

namespace {

const std::string kData = MW_DATA_DIR;

// The figures of speakers that scenes draw, by sprite, with the portrait tag they speak under (the hero's
// moods share his tag's stem). Pictures switched in by the scripts are listed too.
const std::map<std::string, std::string>& Figures() {
  static const std::map<std::string, std::string> figures = {
      {"st04_servant", "Servant"},
      {"ending_grandfather", "Unknown"},
      {"ending_grandfather_photo", "Unknown"},
  };
  return figures;
}

// Words that name a speaker in a sprite's name: a sprite with one of them that is no portrait, item or
// panel picture is a figure, and must be in the table above.
const std::vector<std::string> kSpeakerWords = {"servant",     "priest",      "photographer",
                                                "coordinator", "grandfather", "morwick"};

void Walk(const YAML::Node& n, const std::function<void(const YAML::Node&)>& visit) {
  if (n.IsMap()) {
    visit(n);
    for (auto it = n.begin(); it != n.end(); ++it) Walk(it->second, visit);
  } else if (n.IsSequence()) {
    for (const YAML::Node& child : n) Walk(child, visit);
  }
}

bool Scalar(const YAML::Node& map, const char* key, std::string& out) {
  if (!map[key] || !map[key].IsScalar()) return false;
  out = map[key].Scalar();
  return true;
}

std::string Stem(const std::string& tag) {
  return tag.substr(0, tag.find('_'));
}

bool ShowsPortrait(SelectSituation s) {
  return s != SelectSituation::TextOnly && s != SelectSituation::None;
}

TEST(FigureNoPortraitTest, NoSpeakerStandsInTheSceneAndInThePortraitAtOnce) {
  std::set<std::string> twice;
  std::set<std::string> unlisted;
  for (const auto& entry : std::filesystem::directory_iterator(kData + "/scenes")) {
    const std::string scene = entry.path().stem().string();
    if (!scene.starts_with("Stage") && scene != "Ending") continue;
    const YAML::Node root = YAML::LoadFile(entry.path().string());

    std::set<std::string> figure_tags;
    std::string portraits = "text/portraits.yaml";
    std::vector<std::string> texts;
    Walk(root, [&](const YAML::Node& n) {
      std::string value;
      if (Scalar(n, "sprite_name", value)) {
        if (auto f = Figures().find(value); f != Figures().end()) {
          figure_tags.insert(f->second);
        } else if (!value.starts_with("char_") && !value.starts_with("item_")) {
          for (const std::string& word : kSpeakerWords)
            if (value.find(word) != std::string::npos) unlisted.insert(scene + "/" + value);
        }
      }
      if (Scalar(n, "type", value) && value == "UI_Character") Scalar(n, "setting", portraits);
      if (n["stage_text"] && n["stage_text"].IsSequence())
        for (const YAML::Node& t : n["stage_text"])
          if (t.Scalar() != "text/common.yaml") texts.push_back(t.Scalar());
    });
    if (figure_tags.empty()) continue;

    std::map<std::string, std::string> portrait_of;  // tag -> portrait sprite
    for (const YAML::Node& row : YAML::LoadFile(kData + "/" + portraits))
      portrait_of[row["tag"].Scalar()] = row["sprite"].Scalar();

    for (const std::string& file : texts)
      for (const TextEvent& event : LoadTextEvents(kData + "/" + file))
        for (const TextParameter& p : event.parameters) {
          const std::string tag = ToString(p.character);
          if (!figure_tags.count(Stem(tag)) || !ShowsPortrait(p.situation)) continue;
          if (portrait_of[tag] != "char_none") twice.insert(scene + "/" + Stem(tag));
        }
  }
  EXPECT_EQ(unlisted, std::set<std::string>{}) << "a figure of a speaker missing from the table";
  EXPECT_EQ(twice, std::set<std::string>{});
}

}  // namespace
