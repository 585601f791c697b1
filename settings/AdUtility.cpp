/*
 * Answers advertising questions from RynData on each call, caching nothing; IsJapan reads its
 * setting only when the language is not Japanese.
 */
#include "settings/AdUtility.h"

#include "platform/services/SystemInfo.h"
#include "settings/RynData.h"

bool AdUtility::IsAd() {
  return Ryn::RynData::GetString("adenable") == "adon";
}

int32_t AdUtility::RynAdRate() {
  return Ryn::RynData::GetInt("rynadrate");
}

bool AdUtility::IsJapan() {
  return mw::SystemInfo::Language() == "ja" || Ryn::RynData::GetString("worldisad") == "off";
}
