#pragma once
// Two link buttons to the maker's accounts on the short-message and messaging services.
#include <string>

#include "platform/core/Component.h"

namespace mw {
class GameObject;
}

class qoxSns : public mw::Component {
 public:
  static constexpr const char* kTypeName = "qoxSns";

  std::string snstype;               // set in the scene; the buttons do not depend on it
  mw::GameObject* button = nullptr;  // the button it sits on, set in the scene; not used

  // Opens the maker's short-message account (MainController::TWITTER_URL).
  void twitter_open();
  // Opens the maker's messaging account (MainController::LINE_URL).
  void line_open();

  static void Register();
};
