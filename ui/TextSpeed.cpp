/*
 * Keeps the chosen reveal speed in one static value and mirrors it to the preferences as a word.
 * Name supplies that word for both storing and matching, so the two can't drift apart.
 */
#include "ui/TextSpeed.h"

#include "platform/services/PrefsStore.h"

namespace {
constexpr const char* kSpeedKey = "opt_text_speed";
}  // namespace

void TextSpeed::Load() {
  const std::string word = mw::PrefsStore::Instance().GetString(kSpeedKey, "normal");
  // Normal is set first, so the loop needs only the other three words, and an unknown one leaves
  // it in place.
  current_ = Kind::Normal;
  for (Kind k : {Kind::Slow, Kind::Fast, Kind::Instant})
    if (word == Name(k)) current_ = k;
}

void TextSpeed::Change(Kind speed) {
  current_ = speed;
  mw::PrefsStore::Instance().SetString(kSpeedKey, Name(speed));
}

TextSpeed::Kind TextSpeed::Next(Kind speed) {
  switch (speed) {
    case Kind::Slow:
      return Kind::Normal;
    case Kind::Normal:
      return Kind::Fast;
    case Kind::Fast:
      return Kind::Instant;
    case Kind::Instant:
      break;
  }
  return Kind::Slow;
}

std::string TextSpeed::Name(Kind speed) {
  switch (speed) {
    case Kind::Slow:
      return "slow";
    case Kind::Fast:
      return "fast";
    case Kind::Instant:
      return "instant";
    case Kind::Normal:
      break;
  }
  return "normal";
}

float TextSpeed::WaitScale(Kind speed) {
  return speed == Kind::Slow ? 3.0f : 1.0f;
}

// Instant gets the same values as Normal from this and WaitScale.
int TextSpeed::CharsPerStep(Kind speed) {
  return speed == Kind::Fast ? 3 : 1;
}
