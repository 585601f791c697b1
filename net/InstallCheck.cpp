/*
 * Makes the cookie on the first call and returns the stored one afterwards, so the value stays the
 * same as long as the preference exists.
 */
#include "net/InstallCheck.h"

#include "net/LocalClock.h"
#include "platform/core/Random.h"
#include "platform/services/Md5.h"
#include "platform/services/PrefsStore.h"
#include "settings/Crypt.h"

std::string InstallCheck::CookieCreate() {
  mw::PrefsStore& prefs = mw::PrefsStore::Instance();
  if (prefs.HasKey(kCookieKey)) return prefs.GetString(kCookieKey);

  const int first = mw::Random::Range(100, 200);
  const int second = mw::Random::Range(300, 400);
  const int third = mw::Random::Range(500, 600);
  const std::string when = LocalClock::Format(LocalClock::Now(), "%Y%m%d%H%M%S");

  const std::string digest =
      mw::Md5::Hex(std::to_string(first) + std::to_string(second) + std::to_string(third) + when);
  // MD5 gives 32 hex digits; the second to the twenty-first are used, 22 characters with the
  // prefix.
  const std::string cookie = Crypt::Encrypt("sm" + digest.substr(1, 20));
  prefs.SetString(kCookieKey, cookie);
  return cookie;
}
