// Advertising switches: only the exact texts switch them.
#include <gtest/gtest.h>

#include "platform/services/SystemInfo.h"
#include "settings/AdUtility.h"
#include "settings/RynDataUtility.h"

namespace {

using Ryn::RynDataAsset;
using Ryn::Extensions::RynDataUtility;

class AdUtilityTest : public ::testing::Test {
 protected:
  // The table and the language override are static state, so without this they would carry over
  // into the next test.
  void TearDown() override {
    RynDataUtility::Unload();
    mw::SystemInfo::Reset();
  }
  // The entries go straight below "datas:", so each must be an indented list item ending in a line
  // break.
  static void UseTable(const std::string& entries) {
    RynDataUtility::Use(RynDataAsset::Parse("datas:\n" + entries, "test.yaml"));
  }
};

TEST_F(AdUtilityTest, AdsAreOnOnlyForExactlyAdon) {
  struct Case {
    std::string entries;
    bool on;
  };
  // Case and blanks count, so "ADON" and "adon " are off. An IOS entry is ignored, a missing key
  // means off, and of two entries with the same key the first decides: adoff before adon gives
  // off.
  for (const Case& c : std::vector<Case>{
           {"  - {key: adenable, value: adon}\n", true},
           {"  - {key: adenable, value: \"ADON\"}\n", false},
           {"  - {key: adenable, value: \"adon \"}\n", false},
           {"  - {key: adenable, value: \"on\"}\n", false},
           {"  - {key: adenable, value: \"\"}\n", false},
           {"  - {key: adenable, value: adon, devicetype: IOS}\n", false},
           {"  - {key: adenable, value: adoff}\n  - {key: adenable, value: adon}\n", false},
           {"  - {key: other, value: adon}\n", false},
       }) {
    UseTable(c.entries);
    EXPECT_EQ(AdUtility::IsAd(), c.on) << c.entries;
  }
}

TEST_F(AdUtilityTest, JapanByLanguageOrWorldSwitch) {
  struct Case {
    const char* locale;
    const char* worldisad;
    bool japan;
  };
  // Either condition is enough: ja_JP with "on" and en_US with "off" both count as Japan. The
  // switch is matched exactly, so "OFF" does not.
  for (const Case& c : std::vector<Case>{
           {"ja_JP", "on", true}, {"en_US", "off", true}, {"en_US", "on", false}, {"en_US", "OFF", false}}) {
    mw::SystemInfo::SetLanguageOverride(c.locale);
    UseTable(std::string("  - {key: worldisad, value: \"") + c.worldisad +
             "\"}\n  - {key: rynadrate, value: \"30\"}\n");
    EXPECT_EQ(AdUtility::IsJapan(), c.japan) << c.locale << " " << c.worldisad;
    EXPECT_EQ(AdUtility::RynAdRate(), 30);
  }
}

}  // namespace
