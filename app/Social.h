#pragma once
// A share button: links to the maker's accounts, and share composers filled with a text that the game
// server picks by a text number ("share/str.php" under the game server's base URL).
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

class Social : public mw::Component {
 public:
  static constexpr const char* kTypeName = "Social";
  enum class SNSType { Twitter = 0, LINE = 1, LINE_FRIENDS = 2, FaceBook = 3, All = 4 };

  // The share composers of the two services (configuration; development hosts by default). The escaped
  // share text takes the place of "{0}".
  static inline std::string TWITTER_WEB_URL = "https://twitter.morwick.invalid/";
  static inline std::string TWITTER_SHARE_FORMAT = "intent/tweet?&text={0}";
  static inline std::string LINE_WEB_URL = "https://line.morwick.invalid/";
  static inline std::string LINE_SHARE_FORMAT = "R/msg/text/?{0}";

  SNSType type = SNSType::Twitter;  // the service the button is for ("sns_type" in scene files)
  int field = 0;                    // the text number sent to the share-text service

  // Button action: the "btn" sound, then the account link of `type` (none for FaceBook), or for All the
  // share-text post.
  void OnSNS();
  // Button actions: make `type` Twitter or LINE and open its composer with the server's text number
  // `_field`; nothing opens when the text cannot be fetched.
  void Twitter(int _field);
  void LINE(int _field);

  // The composer link for `type` with `text` (unescaped); "" for a type without a composer.
  static std::string ComposerUrl(SNSType type, const std::string& text);
  // The share-text service's address under the game server's base URL.
  static std::string ShareTextUrl();

  static void Register();

 private:
  mw::Routine FetchAndCompose(std::string service, int com);
  mw::Routine PostShareText(int com);
};

namespace mw {

// A service by name ("Twitter", "LINE", "LINE_FRIENDS", "FaceBook", "All") or number 0-4.
template <>
struct FieldCodec<Social::SNSType> {
  static void Read(const YAML::Node& n, Social::SNSType& out, LoadContext& ctx);
};

}  // namespace mw
