#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mw::server {

// A configuration file that cannot be used; the message names the file, the line and the problem.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the server answers: the boot reply, the settings document, the ad page and the share texts.
struct ServerConfig {
  using Members = std::vector<std::pair<std::string, std::string>>;  // in document order

  struct AdPage {
    std::string title;
    std::string text;
    std::string link_url;
    std::string link_text;
    // Every field the same.
    bool operator==(const AdPage&) const = default;
  };

  struct Share {
    std::string default_text;                  // for a text number without its own text
    std::map<std::string, std::string> texts;  // text number -> share text
    // Every field the same.
    bool operator==(const Share&) const = default;
  };

  std::string app_name = "morwick";
  Members boot_reply;                         // string members of the boot reply
  std::optional<std::string> boot_reply_raw;  // sent verbatim instead, to serve odd replies
  Members application_settings;               // children of <settings>
  Members game_settings;                      // children of <settings><game>
  AdPage ad_page;
  Share share;

  // Every field the same.
  bool operator==(const ServerConfig&) const = default;

  // The values the server uses without a configuration file (the same as data/config/server.yaml).
  static ServerConfig Defaults();

  // Reads a YAML configuration over the defaults; a section present replaces that section's
  // defaults. Throws ConfigError naming the file and line.
  static ServerConfig LoadFile(const std::string& path);

  // The same from YAML text; `origin` names it in errors.
  static ServerConfig LoadText(const std::string& text, const std::string& origin);
};

}  // namespace mw::server
