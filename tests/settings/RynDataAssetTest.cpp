// The settings table: which entry a key reads, how value texts convert, and what a bad file reports.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "platform/core/LoadError.h"
#include "settings/RynDataAsset.h"

namespace Ryn {
namespace {

using Extensions::DATA_TYPE;
using Extensions::DEVICE_TYPE;
using Extensions::LOAD_TYPE;

// Builds an entry in code without going through the YAML parser. Fields not set here keep the
// defaults of Data.
Data Entry(std::string key, std::string value, DEVICE_TYPE device = DEVICE_TYPE::ALL) {
  Data d;
  d.key = std::move(key);
  d.value = std::move(value);
  d.devicetype = device;
  return d;
}

TEST(RynDataAssetTest, FirstEntryForThisPlatformWinsAndIosEntriesArePassedOver) {
  RynDataAsset table;
  // The order of the entries matters. The ALL entry for tool_top stands before the ANDROID one, so
  // 12 wins over 30, while the IOS entry for split comes first and is still skipped in favour of
  // 2.
  table.datas = {Entry("tool_top", "12"), Entry("tool_top", "30", DEVICE_TYPE::ANDROID),
                 Entry("ios_only", "5", DEVICE_TYPE::IOS), Entry("split", "1", DEVICE_TYPE::IOS),
                 Entry("split", "2", DEVICE_TYPE::ANDROID)};

  EXPECT_EQ(table.Convert<int32_t>("tool_top"), 12);
  // HasKey looks at the key alone, whereas Convert also looks at the platform. A key with only an
  // IOS entry therefore exists and yet reads as a zero value.
  EXPECT_TRUE(table.HasKey("ios_only"));
  EXPECT_EQ(table.Convert<int32_t>("ios_only"), 0);
  EXPECT_EQ(table.Convert<std::string>("ios_only"), "");
  EXPECT_EQ(table.Convert<int32_t>("split"), 2);
  EXPECT_FALSE(table.HasKey("Tool_top"));  // keys are case-sensitive
  EXPECT_EQ(table.Convert<int32_t>("missing"), 0);
  EXPECT_EQ(table.Convert<double>("tool_top"), 0.0);  // a type the table does not convert to
  EXPECT_EQ(table.Count(), 5);

  // Writing through GetDatas must show up in the next Convert. If it handed out a copy, the read
  // below would still give 12.
  table.GetDatas()[0].SetValue("44");  // the entries themselves, not copies
  EXPECT_EQ(table.Convert<int32_t>("tool_top"), 44);
}

TEST(RynDataAssetTest, ValueTextsConvertOrGiveZero) {
  struct BoolCase {
    const char* text;
    bool expected;
  };
  // Letter case is ignored but blanks are not trimmed, unlike in the number conversions below: "
  // true" is false, while " -7\t" converts to -7. Only the word true counts, so "1" and "yes" are
  // false as well.
  for (const BoolCase& c : std::vector<BoolCase>{{"true", true},
                                                 {"TRUE", true},
                                                 {"tRuE", true},
                                                 {"yes", false},
                                                 {"1", false},
                                                 {" true", false},
                                                 {"", false}})
    EXPECT_EQ(RynDataAsset::ToBool(c.text), c.expected) << '"' << c.text << '"';

  struct IntCase {
    const char* text;
    int32_t expected;
  };
  // Apart from blanks at either end, the whole text has to be one integer, so "12a" gives 0 and
  // not 12. A value outside int32_t also gives 0 instead of being clamped: 2147483647 is kept, and
  // one more becomes 0.
  for (const IntCase& c : std::vector<IntCase>{{"12", 12},
                                               {"12a", 0},
                                               {" -7\t", -7},
                                               {"+5", 5},
                                               {"2147483647", INT_MAX},
                                               {"2147483648", 0},
                                               {"-2147483648", INT_MIN},
                                               {"-2147483649", 0},
                                               {"99999999999999999999", 0},
                                               {"1.5", 0},
                                               {"1 2", 0},
                                               {"", 0},
                                               {"-", 0}})
    EXPECT_EQ(RynDataAsset::ToInt(c.text), c.expected) << '"' << c.text << '"';

  struct FloatCase {
    const char* text;
    float expected;
  };
  // A second sign or a trailing "f" spoils the whole text. 1e50 is well formed but beyond the
  // largest float, about 3.4e38, and gives 0 instead of infinity. The expected fractions are exact
  // in binary, so plain equality is enough here.
  for (const FloatCase& c : std::vector<FloatCase>{{"1.5", 1.5f},
                                                   {" -0.25 ", -0.25f},
                                                   {"+2", 2.0f},
                                                   {"1e3", 1000.0f},
                                                   {".5", 0.5f},
                                                   {"1.5f", 0.0f},
                                                   {"abc", 0.0f},
                                                   {"+-1", 0.0f},
                                                   {"--1", 0.0f},
                                                   {"1e50", 0.0f},
                                                   {"", 0.0f}})
    EXPECT_EQ(RynDataAsset::ToFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RynDataAssetTest, ReadsEntriesWithTheirTextsAndFlags) {
  // The second argument is only a name for error messages; the table comes from the text in the
  // first.
  RynDataAsset table = RynDataAsset::Parse(
      "isconect: true\n"
      "datas:\n"
      "  - {key: a, value: 12, devicetype: ANDROID, loadtype: OFF, isdelete: true, datatype: GAME}\n"
      "  - {key: b, value: 1.50}\n"
      "  - {key: c, value: , devicetype: 2, loadtype: 1, datatype: 1}\n",
      "table.yaml");
  // This has to be an ASSERT, because the references below index the first three entries and would
  // run past the end of a shorter table.
  ASSERT_EQ(table.Count(), 3);
  EXPECT_TRUE(table.isconect);
  const Data& a = table.datas[0];
  EXPECT_EQ(a.Value(), "12");
  EXPECT_EQ(a.DeviceType(), DEVICE_TYPE::ANDROID);
  EXPECT_EQ(a.LoadType(), LOAD_TYPE::OFF);
  EXPECT_TRUE(a.isdelete);
  EXPECT_EQ(a.DataType(), DATA_TYPE::GAME);
  const Data& b = table.datas[1];  // numbers keep the text as written; unset flags take the first member
  EXPECT_EQ(b.Value(), "1.50");
  EXPECT_EQ(b.DeviceType(), DEVICE_TYPE::ALL);
  EXPECT_EQ(b.LoadType(), LOAD_TYPE::ON);
  EXPECT_EQ(b.DataType(), DATA_TYPE::APPLI);
  // The file's 2 reads as IOS, its loadtype 1 as OFF and its datatype 1 as GAME. Reordering those
  // enums would change the meaning of files that store numbers.
  const Data& c = table.datas[2];  // members by number; an empty value is the empty text
  EXPECT_EQ(c.Value(), "");
  EXPECT_EQ(c.DeviceType(), DEVICE_TYPE::IOS);
  EXPECT_EQ(c.LoadType(), LOAD_TYPE::OFF);
  EXPECT_EQ(c.DataType(), DATA_TYPE::GAME);
}

TEST(RynDataAssetTest, MalformedFilesNameFileLineAndProblem) {
  // One malformed text, the line the error must report, and a fragment its message must contain.
  // Matching a fragment leaves the rest of the wording free to change.
  struct Case {
    const char* text;
    int line;
    const char* problem_part;
  };
  for (const Case& c : std::vector<Case>{
           {"datas:\n  - {key: a, value: x]\n", 2, ""},
           {"datas:\n  - {key: a}\n  - {value: b}\n", 3, "without \"key\""},
           {"datas:\n  - {key: a, devicetype: WINDOWS}\n", 2, "WINDOWS"},
           {"datas:\n  - {key: a, loadtype: 3}\n", 2, "loadtype"},
           {"datas:\n  - key: a\n    value: [1, 2]\n", 3, "single value"},
           {"datas:\n  - {key: a, vaule: 1}\n", 2, "unknown entry field \"vaule\""},
           {"datas:\n  - {key: a, isdelete: maybe}\n", 2, "isdelete"},
           {"datas:\n  - just text\n", 2, "must be a map"},
           {"datas: {key: a}\n", 1, "list of entries"},
           {"isconect: false\n", 1, "no \"datas\""},
           {"- {key: a}\n", 1, "must be a map"},
           {"", 0, "must be a map"},
       }) {
    try {
      RynDataAsset::Parse(c.text, "data/settings/RynDataAsset.yaml");
      // ADD_FAILURE records the failure and lets the loop go on, so one wrongly accepted text does
      // not hide the results of the others.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const mw::LoadError& e) {
      // The error must carry the name handed to Parse unchanged, even though no file of that name
      // is opened here.
      EXPECT_EQ(e.file(), "data/settings/RynDataAsset.yaml");
      EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
      EXPECT_NE(e.problem().find(c.problem_part), std::string::npos) << e.what();
    }
  }
}

TEST(RynDataAssetTest, MissingFileIsALoadErrorNamingIt) {
  // The parent directory is missing as well as the file, so opening the path fails before any YAML
  // is read.
  const std::string path =
      (std::filesystem::temp_directory_path() / "no_such_dir" / "RynDataAsset.yaml").string();
  try {
    RynDataAsset::LoadFile(path);
    FAIL() << "a missing file loaded";
  } catch (const mw::LoadError& e) {
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.line(), 0);
  }
}

}  // namespace
}  // namespace Ryn
