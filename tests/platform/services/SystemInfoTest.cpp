/*
 * Sets locale strings as the language override and checks the short code and the English name
 * derived from each, with underscore or hyphen between the parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/SystemInfo.h"

namespace mw {
namespace {

TEST(SystemInfoTest, LanguageFromLocale) {
  struct Case {
    std::string locale;
    std::string code;
    std::string name;
  };
  // The code alone can't tell the two Chinese names apart: zh_CN and zh-Hant-TW both give "zh". An
  // unlisted language keeps its code and is named Unknown.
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
  // The override outlives the test body unless it is dropped here.
  SystemInfo::Reset();
  EXPECT_FALSE(SystemInfo::Language().empty());
}

}  // namespace
}  // namespace mw
