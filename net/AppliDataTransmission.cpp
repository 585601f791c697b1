/*
 * Builds a counting address from the kind of event and sends it with one GET. DataTransmission
 * stores the request in static fields, and DataCreate reads them on the single instance, so those
 * fields must be set before the routine starts.
 */
#include "net/AppliDataTransmission.h"

#include <memory>

#include "net/ActivityIndicator.h"
#include "net/LocalClock.h"
#include "net/Session.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/WebRequest.h"

void AppliDataTransmission::DataTransmission(DataType type, bool transmission) {
  データの種類 = type;
  データ送信 = transmission ? TransmissionType::する : TransmissionType::しない;
  AppliDataTransmission* self = Instance();
  self->StartRoutine("DataCreate", self->DataCreate());
}

void AppliDataTransmission::Awake() {
  // The flag is static, so each instance that wakes sets it back to sending, before the duplicate
  // check.
  データ送信 = TransmissionType::する;
  KeepOnlyFirst(true);
}

mw::Routine AppliDataTransmission::DataCreate() {
  std::string mode;
  std::string key;
  switch (データの種類) {
    case DataType::日別ログインカウント:
      mode = "login";
      key = LocalClock::Format(LocalClock::Now(), "%Y%m%d");
      break;
    case DataType::ステージ別クリアカウント:
      mode = "goal";
      // Only clears carry the prefix: stage 3 gives "Goal3" here but "3" for a play.
      key = "Goal" + Session::GetString("プレイステージ");
      break;
    case DataType::ステージ別プレイカウント:
      mode = "play";
      key = Session::GetString("プレイステージ");
      break;
    case DataType::武器所持ユーザーカウント:
      mode = "weapon";
      key = Session::GetString("武器購入");
      break;
  }
  // For a clear of stage 3 this appends "?mode=goal&key=Goal3&count=1" to URL.
  data_url = URL + "?mode=" + mode + "&" + "key=" + key + "&" + "count=" + "1";
  ActivityIndicator::Show();
  // Waiting here keeps the indicator up until the request has ended; with sending off it is hidden
  // at once.
  if (データ送信 == TransmissionType::する) co_await StartRoutine("Transmission", Transmission());
  ActivityIndicator::Hide();
  co_await mw::WaitFrame{};
}

mw::Routine AppliDataTransmission::Transmission() {
  std::shared_ptr<mw::WebRequest> www = mw::WebRequest::Get(data_url);
  co_await www;
  if (!www->error().empty()) mw::Log::Warning("AppliDataTransmission: " + www->error());
  www.reset();
}

void AppliDataTransmission::Register() {
  mw::TypeRegistry::Register<AppliDataTransmission>(kTypeName)
      .Field("URL", &AppliDataTransmission::URL)
      .Field("header1", &AppliDataTransmission::header1);
}
