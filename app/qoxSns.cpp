/*
 * Opens two fixed account addresses taken from MainController, and registers the fields and
 * handlers under text names so that a scene can refer to them.
 */
#include "app/qoxSns.h"

#include "app/MainController.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/OpenUrl.h"

void qoxSns::twitter_open() {
  mw::OpenUrl::Open(MainController::TWITTER_URL);
}

void qoxSns::line_open() {
  mw::OpenUrl::Open(MainController::LINE_URL);
}

void qoxSns::Register() {
  mw::TypeRegistry::Register<qoxSns>("qoxSns")
      .Field("snstype", &qoxSns::snstype)
      .Field("button", &qoxSns::button)
      .Method("twitter_open", &qoxSns::twitter_open)
      .Method("line_open", &qoxSns::line_open);
}
