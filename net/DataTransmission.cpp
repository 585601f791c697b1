/*
 * Sends two families of requests. The cookie requests, IPostRequest and IGetRequest, identify the
 * install by a stored cookie, run under a timeout watch and report through SuccessAction or
 * ErrAction. The member check posts the member hash to member_check_url, is started from the scene
 * or by Start, and shows the busy indicator meanwhile. Both replace their secret with the
 * redaction mark when they log the request or the reply.
 */
#include "net/DataTransmission.h"

#include <exception>
#include <utility>

#include "net/ActivityIndicator.h"
#include "net/Constans.h"
#include "net/InstallCheck.h"
#include "net/RequestWatch.h"
#include "net/ServerExamination.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"

namespace RynTransmission {

namespace {

// A reply is logged as it came, up to this size; a larger one is logged by its size only.
constexpr size_t kMaxLoggedReply = 16 * 1024;

// `text` with every copy of `secret`, as it is and as a URL carries it, replaced by the redaction mark:
// a server that echoes what it got, or an error that quotes the address, must not put it in the log.
std::string Hide(std::string text, const std::string& secret) {
  // An empty search text matches at every position, so the loop below would insert marks without
  // end.
  if (secret.empty()) return text;
  // The two forms differ when the secret has reserved characters: "a+b" travels in a URL as
  // "a%2Bb".
  for (const std::string& form : {secret, mw::WebRequest::Escape(secret)}) {
    for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at)) {
      text.replace(at, form.size(), DataTransmission::kRedacted);
    }
  }
  return text;
}

std::string ReplyForLog(const std::string& body, const std::string& secret) {
  // The size test comes first, so a huge body is neither copied nor searched. A body of exactly
  // 16384 bytes is still logged.
  if (body.size() > kMaxLoggedReply) {
    return "(reply of " + std::to_string(body.size()) + " bytes, over the " +
           std::to_string(kMaxLoggedReply) + "-byte log limit)";
  }
  return Hide(body, secret);
}

}  // namespace

// Covers the two stored values that requests here send as "hash" and "myHash".
bool DataTransmission::IsSecretPref(const std::string& key) {
  return key == InstallCheck::kCookieKey || key == kHashKey;
}

std::string DataTransmission::GetAID() {
  return Constans::and_aid;
}

// Hands over the address of is_timeout_, so requests running at once on this component share the
// one flag.
mw::Routine DataTransmission::ResponceCheckForTimeOutWWW(std::shared_ptr<mw::WebRequest> www,
                                                         double timeout) {
  return RequestWatch::Watch(std::move(www), timeout, &is_timeout_);
}

void DataTransmission::Report(const mw::WebRequest& www, const char* what, bool log_body,
                              const std::string& cookie) {
  // The callbacks run inside the try, so a standard exception from one is logged and does not
  // escape into the waiting routine. If ErrAction throws, the request's own error line is skipped.
  try {
    if (log_body) mw::Log::Info("www.text-------->" + ReplyForLog(www.text(), cookie));
    if (www.error().empty()) {
      if (SuccessAction) SuccessAction();
    } else {
      if (ErrAction) ErrAction();
      mw::Log::Warning(std::string("DataTransmission-->") + what + " Warning!!!\n" +
                       Hide(www.error(), cookie));
    }
  } catch (const std::exception& e) {
    mw::Log::Warning(std::string("DataTransmission-->") + what + ": " + e.what());
  }
}

// The arguments are taken by value, so they live in the coroutine's frame while it waits.
mw::Routine DataTransmission::IPostRequest(std::string url, std::vector<PostData> postdata) {
  mw::PrefsStore& prefs = mw::PrefsStore::Instance();
  // Without a stored cookie nothing is sent and neither action runs, so a caller must not count on
  // a callback.
  if (!prefs.HasKey(InstallCheck::kCookieKey)) co_return;

  const std::string cookie = prefs.GetString(InstallCheck::kCookieKey);
  mw::WebRequest::FormFields form{{"hash", cookie}, {"os", Constans::OS}};
  const std::string aid = GetAID();
  if (aid.empty()) {
    mw::Log::Warning("aid None!!!");
    co_return;
  }
  form.emplace_back("aid", aid);
  for (const PostData& field : postdata) {
    // A field whose FormText yields no value is left out of the form, not sent empty.
    if (std::optional<std::string> text = field.FormText()) form.emplace_back(field.key, std::move(*text));
  }

  std::shared_ptr<mw::WebRequest> www = mw::WebRequest::PostForm(url, std::move(form));
  co_await ResponceCheckForTimeOutWWW(www, kTimeoutSeconds);
  // A request still unfinished after the watch is dropped here without calling either action.
  if (www->isDone()) Report(*www, "IPostRequest", true, cookie);
  www.reset();
}

mw::Routine DataTransmission::IGetRequest(std::string url, std::vector<GetData> getdata) {
  mw::PrefsStore& prefs = mw::PrefsStore::Instance();
  if (!prefs.HasKey(InstallCheck::kCookieKey)) co_return;

  const std::string cookie = prefs.GetString(InstallCheck::kCookieKey);
  // Everything but the cookie is gathered separately, so the log line can show the real query with
  // only the hash masked.
  std::string rest = "&os=" + Constans::OS;
  const std::string aid = GetAID();
  if (aid.empty()) {
    mw::Log::Warning("aid None!!!");
    co_return;
  }
  rest += "&aid=" + aid;
  // No separator is added here, so each ToString must bring its own "&".
  for (const GetData& parameter : getdata) rest += parameter.ToString();
  mw::Log::Info("DataTransmission-->IGetRequest：" + url + "?hash=" + kRedacted + rest);

  // The cookie is Base64 ("+", "/", "="), so unlike the callers' values it is escaped: a raw "+" would
  // reach the server as a blank.
  std::shared_ptr<mw::WebRequest> www =
      mw::WebRequest::Get(url + "?hash=" + mw::WebRequest::Escape(cookie) + rest);
  co_await ResponceCheckForTimeOutWWW(www, kTimeoutSeconds);
  // The body is not logged for a GET; only an error is, with the cookie masked.
  if (www->isDone()) Report(*www, "IGetRequest", false, cookie);
  www.reset();
}

// For a base ending in "host/morwick/", trimming leaves "host/morwick", erasing the name leaves
// "host/", and the result ends in "host/api/escape/appli_log.php".
std::string DataTransmission::LogUrl(const std::string& base_url) {
  std::string base = base_url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Only the path loses the application name, so a host that happens to contain it stays intact.
  const size_t scheme = base.find("://");
  // Skipping the three characters of "://" makes the next slash the one that ends the host.
  const size_t authority_end = scheme == std::string::npos ? 0 : base.find('/', scheme + 3);
  if (authority_end != std::string::npos) {
    const std::string& name = Constans::AppBundle;
    // The search resumes at the same position, because erasing moves the following text there.
    for (size_t at = base.find(name, authority_end); at != std::string::npos; at = base.find(name, at)) {
      base.erase(at, name.size());
    }
  }
  return base + Constans::RegistryURL;
}

mw::Routine DataTransmission::LogToServer(std::vector<PostData> postdata) {
  // The address is worked out at the time of the call; a later change of the base URL does not
  // affect this routine.
  return IPostRequest(LogUrl(ServerExamination::BaseURL()), std::move(postdata));
}

std::string DataTransmission::MemberHash() {
  // Falls back to a fixed text, so unlike the cookie requests the member check is sent even when
  // no hash is stored.
  return mw::PrefsStore::Instance().GetString(kHashKey, "000000000000");
}

void DataTransmission::Start() {
  if (auto_) _PlayerDataTransmission();
}

void DataTransmission::_PlayerDataTransmission() {
  StartRoutine("DataCreate", DataCreate());
}

void DataTransmission::_PlayerDataTransmissionToForm() {
  StartRoutine("DataCreateToFrom", DataCreateToFrom());
}

// Packs hash, system and version into one text, which the string overload of Transmission posts as
// the single field "d".
mw::Routine DataTransmission::DataCreate() {
  const std::string tail = "&os=" + Constans::OS + "&version=" + Constans::バージョン;
  mw::Log::Info(std::string("myHash=") + kRedacted + tail);
  const std::string text = "myHash=" + MemberHash() + tail;
  ActivityIndicator::Show();
  // With transmission off, the indicator is shown and hidden again without any request.
  if (transmission) {
    mw::Log::Info(member_check_url);
    co_await StartRoutine("Transmission", Transmission(text));
  }
  ActivityIndicator::Hide();
}

mw::Routine DataTransmission::DataCreateToFrom() {
  mw::Log::Info(std::string("myHash=") + kRedacted + "&os=" + Constans::OS);
  // Sends the values as separate fields and leaves out the version, unlike DataCreate.
  mw::WebRequest::FormFields form{{"myHash", MemberHash()}, {"os", Constans::OS}};
  ActivityIndicator::Show();
  if (transmission) {
    mw::Log::Info(member_check_url);
    co_await StartRoutine("Transmission", Transmission(std::move(form)));
  }
  ActivityIndicator::Hide();
}

// Not a coroutine itself: it wraps the text in a form and returns the routine of the other
// overload.
mw::Routine DataTransmission::Transmission(std::string arg_cryptdata) {
  return Transmission(mw::WebRequest::FormFields{{"d", std::move(arg_cryptdata)}});
}

mw::Routine DataTransmission::Transmission(mw::WebRequest::FormFields form) {
  mw::Log::Info("DataTransmission::Transmission");
  std::shared_ptr<mw::WebRequest> www = mw::WebRequest::PostForm(member_check_url, std::move(form));
  // Awaited directly, so neither the timeout watch nor the success and error actions apply here.
  co_await www;
  mw::Log::Info("成功 : " + ReplyForLog(www->text(), MemberHash()));
  www.reset();
}

void DataTransmission::Register() {
  // The scene field is called "auto", but the member needs the underscore because auto is a C++
  // keyword.
  mw::TypeRegistry::Register<DataTransmission>(kTypeName)
      .Field("transmission", &DataTransmission::transmission)
      .Field("member_check_url", &DataTransmission::member_check_url)
      .Field("auto", &DataTransmission::auto_)
      .Method("_PlayerDataTransmission", &DataTransmission::_PlayerDataTransmission)
      .Method("_PlayerDataTransmissionToForm", &DataTransmission::_PlayerDataTransmissionToForm);
}

}  // namespace RynTransmission
