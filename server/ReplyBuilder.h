#pragma once

#include <string>

#include "server/ServerConfig.h"

namespace mw::server {

// Builds the bodies the endpoints send, from the configuration alone.
class ReplyBuilder {
 public:
  // The boot reply: a JSON object of string members, or the configured raw text verbatim.
  static std::string BootReply(const ServerConfig& config);

  // The settings document: <settings> with one child per application setting and a <game> child
  // holding one child per game setting. Values are written exactly, blanks included.
  static std::string SettingsDocument(const ServerConfig& config);

  // The in-house ad page: a small HTML page with a title, a line of text and one outside link.
  static std::string AdPage(const ServerConfig& config);

  // The share text for text number `number`, or the default text.
  static std::string ShareText(const ServerConfig& config, const std::string& number);

  // A broken copy of `body` for the malformed-body fault: its first half, so a JSON object or an
  // XML document is never closed.
  static std::string Malformed(const std::string& body);

  // `text` with the five HTML special characters escaped.
  static std::string EscapeHtml(const std::string& text);
};

}  // namespace mw::server
