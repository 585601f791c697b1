/*
 * Holds the game server's base URL in class-wide state and tests the current root with one GET
 * request. IRequestWWW starts the routine on the single instance, the watch sets the time-out
 * flag, and an error or a time-out moves the base URL to the fallback root. The accessors go
 * through Instance first, so the URL is built before it is read.
 */
#include "net/ServerExamination.h"

#include <exception>
#include <utility>

#include "net/Constans.h"
#include "net/RequestWatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace {
std::string BaseFor(const std::string& root) {
  return root + Constans::AppBundle + "/";
}
// An empty root becomes "/", so BaseFor can append the application name to the result directly.
std::string AsRoot(std::string url) {
  if (url.empty() || url.back() != '/') url += '/';
  return url;
}
}  // namespace

ServerExamination::~ServerExamination() {
  // Only the adopted instance clears the pointer; destroying a surplus component leaves the
  // current one in place.
  if (instance_ == this) instance_ = nullptr;
}

void ServerExamination::Awake() {
  if (instance_ || gameObject()->destroyPending()) return;
  instance_ = this;
  if (gameObject()->parent() == nullptr) mw::GameObject::DontDestroyOnLoad(gameObject());
}

ServerExamination* ServerExamination::Instance() {
  if (!instance_ || instance_->gameObject()->destroyPending()) {
    instance_ = nullptr;
    mw::GameObject* object = mw::SceneManager::CreateObject(kTypeName);
    mw::GameObject::DontDestroyOnLoad(object);
    ServerExamination* created = object->AddComponent<ServerExamination>();
    // If Awake already ran inside AddComponent, instance_ is set; this covers the case where it
    // has not.
    if (!instance_) instance_ = created;
  }
  // Built only while empty, so a switch to the fallback root survives the creation of a new
  // instance.
  if (base_url_.empty()) base_url_ = BaseFor(Constans::baseurl);
  return instance_;
}

const std::string& ServerExamination::BaseURL() {
  Instance();
  return base_url_;
}

bool ServerExamination::IsTimeout() {
  Instance();
  return is_timeout_;
}

bool ServerExamination::IsDone() {
  Instance();
  return is_done_;
}

void ServerExamination::SetServerRoots(const std::string& primary, const std::string& fallback) {
  Constans::baseurl = AsRoot(primary);
  Constans::subbaseurl = AsRoot(fallback);
  base_url_ = BaseFor(Constans::baseurl);
  is_timeout_ = false;
  is_done_ = false;
}

mw::RoutineHandle ServerExamination::IRequestWWW() {
  ServerExamination* self = Instance();
  return self->StartRoutine("IRequestWWW", self->RequestRoutine());
}

mw::Routine ServerExamination::ResponceCheckForTimeOutWWW(std::shared_ptr<mw::WebRequest> www,
                                                          double timeout) {
  // The flag is a static member, so it outlives the routine as the watch requires.
  return RequestWatch::Watch(std::move(www), timeout, &is_timeout_);
}

void ServerExamination::RequestWWWFaild() {
  is_done_ = false;
  base_url_ = BaseFor(Constans::subbaseurl);
}

mw::Routine ServerExamination::RequestRoutine() {
  const std::string url = StringBuild(base_url_, Constans::LoadXML_a_URL, "?version=", Constans::バージョン);
  std::shared_ptr<mw::WebRequest> www = mw::WebRequest::Get(url);
  co_await ResponceCheckForTimeOutWWW(www, kTimeoutSeconds);
  try {
    // The watch waits one more frame after a time-out, and the request may complete in it; testing
    // the flag as well makes such a late reply count as failed.
    if (www->isDone() && !is_timeout_) {
      if (www->error().empty()) {
        is_done_ = true;
      } else {
        RequestWWWFaild();
        mw::Log::Warning("エラーが発生しました。\n" + Constans::subbaseurl + "に切り替えます。\n" +
                         www->error());
      }
    } else {
      RequestWWWFaild();
      mw::Log::Warning("通信がタイムアウトしました\n" + Constans::subbaseurl + "に切り替えます。");
    }
  } catch (const std::exception& e) {
    RequestWWWFaild();
    mw::Log::Error(std::string("サーバーと通信できません、ファイルの確認をして下さい。\n") + e.what());
  }
  www.reset();
  co_await mw::WaitFrame{};
}

void ServerExamination::Register() {
  mw::TypeRegistry::Register<ServerExamination>(kTypeName);
}
