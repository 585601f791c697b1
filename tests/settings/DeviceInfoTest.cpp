// Device information settles on the phone defaults at every start and records them.
#include <gtest/gtest.h>

#include "platform/services/PrefsStore.h"
#include "settings/DeviceInfo.h"

namespace {

class DeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prefs().Open(":memory:"));
    // DeviceInfo keeps static state, so each test has to begin as if the game had just started.
    DeviceInfo::Reset();
  }
  void TearDown() override { DeviceInfo::Reset(); }
  static mw::PrefsStore& prefs() { return mw::PrefsStore::Instance(); }
};

TEST_F(DeviceInfoTest, StartOverwritesLeftoverPreferencesWithPhoneDefaults) {
  prefs().SetString("istablet", "true");  // left from an earlier run
  prefs().SetFloat("DpiRatio", 1.333f);
  prefs().SetFloat("WebDpiRatio", 0.75f);

  // This first read after Reset settles the values: it replaces the three preferences set above,
  // which the checks on the store further down confirm.
  EXPECT_FALSE(DeviceInfo::IsTablet());
  EXPECT_FLOAT_EQ(DeviceInfo::DpiRatio(), 0.5f);
  EXPECT_FLOAT_EQ(DeviceInfo::WebDpiRatio(), 2.0f);
  EXPECT_EQ(DeviceInfo::Dpi(), 0);
  EXPECT_EQ(DeviceInfo::GetAndroidAPILevel(), 0);
  EXPECT_EQ(DeviceInfo::GetAndroidType(), "");
  EXPECT_EQ(DeviceInfo::GetiPhoneType(), "iPhone4S");
  EXPECT_EQ(prefs().GetString("istablet"), "false");
  EXPECT_FLOAT_EQ(prefs().GetFloat("DpiRatio"), 0.5f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("WebDpiRatio"), 2.0f);
  EXPECT_FALSE(prefs().HasKey("Dpi"));  // read, never written
}

TEST_F(DeviceInfoTest, DpiComesFromThePreferenceWhenPresent) {
  // Set before the first read of DeviceInfo, so the value is there when the information settles.
  prefs().SetInt("Dpi", 440);
  EXPECT_EQ(DeviceInfo::Dpi(), 440);
}

TEST_F(DeviceInfoTest, DisplayInfoOnlyFillsRatiosThatAreUnset) {
  // Sets the ratio to 0.666. The store is then emptied, so a DpiRatio key found at the end could
  // only have been written after that.
  DeviceInfo::GetAndroidRatio(240);
  prefs().DeleteAll();
  DeviceInfo::GetDispInfo();  // ratio already above 0: nothing changes, nothing is written
  EXPECT_FLOAT_EQ(DeviceInfo::DpiRatio(), 0.666f);
  EXPECT_FALSE(prefs().HasKey("DpiRatio"));
}

TEST_F(DeviceInfoTest, DensityBucketsMatchExactlyAndEverythingElseIsOne) {
  struct Case {
    int dpi;
    float ratio, web_ratio;
  };
  // In the listed buckets web_ratio is dpi / 160 and ratio about its inverse: 240 gives 1.5 and
  // 0.666. Nothing is interpolated or rounded to a neighbour, so 213 gives 1, not 1.33, and 121 is
  // not treated as 120.
  for (const Case& c : std::vector<Case>{{120, 1.333f, 0.75f},
                                         {240, 0.666f, 1.5f},
                                         {320, 0.5f, 2.0f},
                                         {480, 0.333f, 3.0f},
                                         {640, 0.25f, 4.0f},
                                         {119, 1.0f, 1.0f},
                                         {121, 1.0f, 1.0f},
                                         {160, 1.0f, 1.0f},
                                         {213, 1.0f, 1.0f},
                                         {641, 1.0f, 1.0f},
                                         {0, 1.0f, 1.0f},
                                         {-320, 1.0f, 1.0f}}) {
    // There is no Reset between the cases, so each call must overwrite the last result: 119 has to
    // bring the 0.25 left by 640 back to 1.
    DeviceInfo::GetAndroidRatio(c.dpi);
    EXPECT_FLOAT_EQ(DeviceInfo::DpiRatio(), c.ratio) << c.dpi;
    EXPECT_FLOAT_EQ(DeviceInfo::WebDpiRatio(), c.web_ratio) << c.dpi;
  }
}

TEST_F(DeviceInfoTest, AppleIdentifiersMatchExactly) {
  EXPECT_EQ(DeviceInfo::AppleDeviceType("iPhone4,1"), "iPhone4S");
  EXPECT_EQ(DeviceInfo::AppleDeviceType("iPhone7,2"), "iPhone6");
  EXPECT_EQ(DeviceInfo::AppleDeviceType("iPad6,8"), "iPadPro12.9");
  // Wrong case, a trailing blank, an unlisted model and an empty text all end in the same fallback
  // name.
  for (const char* unknown : {"", "iphone7,2", "iPhone7,2 ", "iPad6,9", "iPhone3,1"})
    EXPECT_EQ(DeviceInfo::AppleDeviceType(unknown), "iPhone4(Unknown)") << '"' << unknown << '"';
}

}  // namespace
