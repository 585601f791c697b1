/*
 * Checks how YAML text becomes a ServerConfig and how ReplyBuilder turns that into replies. The
 * shipped file is held against the built-in defaults and against the packaged settings table,
 * while short inline texts cover replaced sections and error messages. LoadText takes a file name
 * as well as the text, and that name opens each error message.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <pugixml.hpp>

#include "server/ReplyBuilder.h"
#include "server/ServerConfig.h"

namespace mw::server {
namespace {

TEST(ServerConfigTest, ShippedConfigurationLoads) {
  const ServerConfig config = ServerConfig::LoadFile(MW_SOURCE_DIR "/data/config/server.yaml");
  // A default changed in the code must be changed in the YAML file too, and the other way round.
  EXPECT_EQ(config, ServerConfig::Defaults()) << "data/config/server.yaml and the built-in defaults differ";
}

// The game stops refreshing at the first refreshable key the document lacks, so the shipped
// document must carry every one of them at the path the packaged table gives it.
TEST(ServerConfigTest, ShippedDocumentCarriesEveryRefreshableKey) {
  const YAML::Node table = YAML::LoadFile(MW_SOURCE_DIR "/data/settings/RynDataAsset.yaml");
  pugi::xml_document doc;
  // load_string copies the text, so doc stays valid after the temporary string is gone.
  ASSERT_TRUE(doc.load_string(
      ReplyBuilder::SettingsDocument(ServerConfig::LoadFile(MW_SOURCE_DIR "/data/config/server.yaml"))
          .c_str()));
  for (const auto& entry : table["datas"]) {
    const std::string key = entry["key"].as<std::string>();
    // Entries that are never loaded, the "None" placeholder and those for IOS only are not
    // required in the document.
    if (entry["loadtype"].as<std::string>() == "OFF" || key == "None" ||
        entry["devicetype"].as<std::string>() == "IOS") {
      continue;
    }
    // A GAME key such as hint_limit is looked for at settings/game/hint_limit, any other directly
    // under settings.
    const std::string path =
        (entry["datatype"].as<std::string>() == "GAME" ? "settings/game/" : "settings/") + key;
    EXPECT_TRUE(doc.first_element_by_path(path.c_str())) << path;
  }
}

TEST(ServerConfigTest, SectionsReplaceTheirDefaultsAndKeepValuesExactly) {
  const ServerConfig config = ServerConfig::LoadText(R"(
boot_reply:
  apply: "1"
  menu_limit_count: abc
settings:
  game:
    hint_limit: " 1 0 "
share:
  texts:
    "2": second room
)",
                                                     "test.yaml");
  // A section that is given replaces its default as a whole: only the two listed members remain.
  // Sections not given, such as settings.application and the default share text, keep their
  // defaults.
  EXPECT_EQ(config.boot_reply, (ServerConfig::Members{{"apply", "1"}, {"menu_limit_count", "abc"}}));
  // "abc" passes as a count because members are plain text here; they are written in the order of
  // the file.
  EXPECT_EQ(ReplyBuilder::BootReply(config), R"({"apply":"1","menu_limit_count":"abc"})");
  EXPECT_EQ(config.game_settings, (ServerConfig::Members{{"hint_limit", " 1 0 "}}));
  EXPECT_EQ(config.application_settings, ServerConfig::Defaults().application_settings);
  EXPECT_EQ(config.share.texts.at("2"), "second room");
  EXPECT_EQ(config.share.default_text, ServerConfig::Defaults().share.default_text);
}

TEST(ServerConfigTest, BadFilesNameTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Lines count from 1: boot_replies stands on the third line of its text, hence "test.yaml:3".
  // For the unclosed brace only the file name is required, not the line.
  const Case cases[] = {
      {"boot_reply:\n  apply: \"0\"\nboot_replies: {}\n", "test.yaml:3: unknown key \"boot_replies\""},
      {"boot_reply:\n  apply: [1, 2]\n", "test.yaml:2: boot_reply.apply must be a single text value"},
      {"settings:\n  application:\n    \"tool top\": 1\n", "test.yaml:3: setting name \"tool top\""},
      {"settings:\n  application:\n    game: 1\n", "test.yaml:3: \"game\" holds the game settings"},
      {"share:\n  texts: [a]\n", "test.yaml:2: share.texts must be a mapping"},
      {"boot_reply: {apply: \"0\"\n", "test.yaml:"},
      {"- a\n- b\n", "test.yaml:1: the configuration must be a mapping"},
  };
  for (const auto& c : cases) {
    try {
      ServerConfig::LoadText(c.text, "test.yaml");
      // Reached only when LoadText accepts the text. An exception of another type is not caught
      // below and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ConfigError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  // A file that cannot be opened is reported with the same exception type as bad content.
  EXPECT_THROW(ServerConfig::LoadFile("/nonexistent/server.yaml"), ConfigError);
}

}  // namespace
}  // namespace mw::server
