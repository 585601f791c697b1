/*
 * Opens account links or share composers for a service button. OnSNS acts on the current type,
 * while Twitter and LINE set that type and start FetchAndCompose, which posts to the share-text
 * address, waits, and feeds the reply to ComposerUrl. The All case goes to PostShareText instead,
 * which only logs the reply. Scene files fill the type through the codec at the end.
 */
#include "app/Social.h"

#include <exception>
#include <utility>

#include "app/MainController.h"
#include "net/Constans.h"
#include "net/ServerExamination.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/Log.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/WebRequest.h"

namespace {

constexpr std::pair<const char*, Social::SNSType> kTypeNames[] = {
    {"Twitter", Social::SNSType::Twitter},
    {"LINE", Social::SNSType::LINE},
    {"LINE_FRIENDS", Social::SNSType::LINE_FRIENDS},
    {"FaceBook", Social::SNSType::FaceBook},
    {"All", Social::SNSType::All},
};

// Fills in the first "{0}" only; a format without one comes back unchanged.
std::string Format(const std::string& format, const std::string& value) {
  std::string out = format;
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

}  // namespace

std::string Social::ShareTextUrl() {
  return ServerExamination::BaseURL() + Constans::ShareURL;
}

std::string Social::ComposerUrl(SNSType type, const std::string& text) {
  // Escaping comes before insertion, so a character such as "&" in the text cannot end the query
  // value early.
  const std::string escaped = mw::WebRequest::Escape(text);
  switch (type) {
    case SNSType::Twitter:
      return TWITTER_WEB_URL + Format(TWITTER_SHARE_FORMAT, escaped);
    case SNSType::LINE:
      return LINE_WEB_URL + Format(LINE_SHARE_FORMAT, escaped);
    default:
      return "";
  }
}

void Social::OnSNS() {
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->Play("btn");
  switch (type) {
    case SNSType::Twitter:
      mw::OpenUrl::Open(MainController::TWITTER_URL);
      break;
    case SNSType::LINE:
    case SNSType::LINE_FRIENDS:
      mw::OpenUrl::Open(MainController::LINE_URL);
      break;
    case SNSType::FaceBook:
      break;  // the studio keeps no account there
    case SNSType::All:
      StartRoutine("ShareText", PostShareText(field));
      break;
  }
}

void Social::Twitter(int _field) {
  // The choice stays after the call, so a later OnSNS follows it too.
  type = SNSType::Twitter;
  StartRoutine("ShareText", FetchAndCompose("twitter", _field));
}

void Social::LINE(int _field) {
  type = SNSType::LINE;
  StartRoutine("ShareText", FetchAndCompose("line", _field));
}

// Takes the service name by value because the routine can outlive the call that starts it; a
// reference could dangle across the wait.
mw::Routine Social::FetchAndCompose(std::string service, int com) {
  std::shared_ptr<mw::WebRequest> www =
      mw::WebRequest::PostForm(ShareTextUrl(), {{"type", service}, {"com", std::to_string(com)}});
  co_await www;
  if (!www->ok()) {
    mw::Log::Warning(www->error());
    co_return;
  }
  try {
    // The composer of the type in force when the text arrives; one without a composer gets an empty
    // link, which the system refuses.
    mw::OpenUrl::Open(ComposerUrl(type, www->text()));
  } catch (const std::exception& e) {
    mw::Log::Error(e.what());
  }
}

mw::Routine Social::PostShareText(int com) {
  std::shared_ptr<mw::WebRequest> www =
      mw::WebRequest::PostForm(ShareTextUrl(), {{"com", std::to_string(com)}});
  co_await www;
  if (!www->ok()) {
    mw::Log::Warning(www->error());
    co_return;
  }
  mw::Log::Info("www.text----------->" + www->text());
  mw::Log::Info("Share");
}

void Social::Register() {
  mw::TypeRegistry::Register<Social>("Social")
      .Field("sns_type", &Social::type)  // "type" names the component itself in scene files
      .Field("field", &Social::field)
      .Method("OnSNS", &Social::OnSNS)
      .Method("Twitter", &Social::Twitter)
      .Method("LINE", &Social::LINE);
}

namespace mw {

// Accepts the exact name or the number as text, so "LINE" and "1" both give LINE. Without a match
// `out` is left as it was and the node is reported.
void FieldCodec<Social::SNSType>::Read(const YAML::Node& n, Social::SNSType& out, LoadContext& ctx) {
  if (n.IsScalar()) {
    const std::string s = n.as<std::string>();
    for (const auto& [name, value] : kTypeNames)
      if (s == name || s == std::to_string(static_cast<int>(value))) {
        out = value;
        return;
      }
  }
  // A list or map has no single text, so the message shows an empty name for it.
  ctx.Fail(n, "unknown service '" + (n.IsScalar() ? n.as<std::string>() : std::string()) +
                  "', expected Twitter, LINE, LINE_FRIENDS, FaceBook, All or 0-4");
}

}  // namespace mw
