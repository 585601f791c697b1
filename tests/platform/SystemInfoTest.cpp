/*
 * Checks the language and screen values that SystemInfo reports under overrides. The overrides are
 * static state shared by the whole process, so both tests call Reset before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SystemInfo.h"

namespace mw {
namespace {

TEST(SystemInfoTest, LanguageFromLocale) {
  struct Case {
    std::string locale;
    std::string code;
    std::string name;
  };
  // Both "_" and "-" separate the parts. For Chinese the region (CN) or the script (Hant) picks
  // the name while the code stays "zh"; an unlisted language keeps its code and is named
  // "Unknown".
  for (const Case& c : std::vector<Case>{{"ja_JP.UTF-8", "ja", "Japanese"},
                                         {"en-US", "en", "English"},
                                         {"zh_CN", "zh", "ChineseSimplified"},
                                         {"zh-Hant-TW", "zh", "ChineseTraditional"},
                                         {"nb_NO", "nb", "Norwegian"},
                                         {"tlh", "tlh", "Unknown"}}) {
    SystemInfo::SetLanguageOverride(c.locale);
    EXPECT_EQ(SystemInfo::Language(), c.code) << c.locale;
    EXPECT_EQ(SystemInfo::LanguageName(), c.name) << c.locale;
  }
  SystemInfo::Reset();
  EXPECT_FALSE(SystemInfo::Language().empty());
}

TEST(SystemInfoTest, ScreenDefaultsToTheDesignSizeWithNoInsets) {
  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::ScreenWidth(), 1280);
  EXPECT_EQ(SystemInfo::ScreenHeight(), 1920);
  EXPECT_EQ(SystemInfo::SafeArea(), (SystemInfo::Rect{0, 0, 1280, 1920}));
  SystemInfo::SetSafeArea({0, 68, 1280, 1780});
  EXPECT_EQ(SystemInfo::SafeArea().y, 68);
  // A new screen size drops the insets set above and makes the whole screen the safe area again.
  SystemInfo::SetScreenSize(1170, 2532);
  EXPECT_EQ(SystemInfo::SafeArea(), (SystemInfo::Rect{0, 0, 1170, 2532}));
  SystemInfo::Reset();
}

}  // namespace
}  // namespace mw
