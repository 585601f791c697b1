/*
 * Keeps the player's reading size in one shared value: Load and Change set it, then Apply passes
 * its factor to the labels, while Name gives the word that is stored and matched on loading.
 */
#include "ui/TextSize.h"

#include <algorithm>

#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"

void TextSize::Load() {
  const std::string word = mw::PrefsStore::Instance().GetString(kKey, "normal");
  // Set first, so a missing or unknown word leaves Normal in place.
  current_ = Kind::Normal;
  for (Kind k : {Kind::Large, Kind::Larger})
    if (word == Name(k)) current_ = k;
  Apply();
}

void TextSize::Change(Kind size) {
  current_ = size;
  Apply();
  mw::PrefsStore::Instance().SetString(kKey, Name(size));
}

void TextSize::Apply() {
  mw::Label::SetReadingScale(Scale(current_));
}

TextSize::Kind TextSize::Next(Kind size) {
  return size == Kind::Larger ? Kind::Normal : Step(size, 1);
}

TextSize::Kind TextSize::Step(Kind size, int by) {
  // Relies on the enum running from Normal (0) to Larger (2): Larger plus 1 gives 3, clamped back
  // to 2.
  return static_cast<Kind>(std::clamp(static_cast<int>(size) + by, 0, static_cast<int>(Kind::Larger)));
}

std::string TextSize::Name(Kind size) {
  switch (size) {
    case Kind::Large:
      return "large";
    case Kind::Larger:
      return "larger";
    case Kind::Normal:
      break;
  }
  return "normal";
}

float TextSize::Scale(Kind size) {
  switch (size) {
    case Kind::Large:
      return 1.2f;
    case Kind::Larger:
      return 1.35f;
    case Kind::Normal:
      break;
  }
  return 1.0f;
}
