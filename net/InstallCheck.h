#pragma once
// The install cookie: the preference "クッキー" that identifies this installation to the game server
// and is sent, unchanged, as the field "hash" of every form and query the library sends.
#include <string>

class InstallCheck {
 public:
  // The stored cookie; when there is none, builds one once (three random numbers and the local time,
  // hashed, 20 digits of it behind "sm", enciphered), stores and returns it.
  static std::string CookieCreate();

  static constexpr const char* kCookieKey = "クッキー";
};
