// The fast reader must give exactly yaml-cpp's tree (types, texts, tags, lines and columns) for every
// text it reads, and leave everything else to yaml-cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/YamlReader.h"

namespace {

// Marks count from zero, so both numbers go up by one to give places as an editor shows them; a
// null mark, held as -1, prints as 0:0.
std::string Describe(const YAML::Mark& m) {
  return std::to_string(m.line + 1) + ":" + std::to_string(m.column + 1);
}

// The first difference between the two trees ("" when none), with the path to it.
std::string Difference(const YAML::Node& a, const YAML::Node& b, const std::string& path) {
  // The kinds must agree first, because the later checks look at the kind of one node only and
  // then read both.
  if (a.Type() != b.Type())
    return path + ": type " + std::to_string(a.Type()) + " vs " + std::to_string(b.Type());
  // Two nulls without a place have nothing left to compare. If just one of them has a place, the
  // next check reports it.
  if (!a.IsDefined() || (a.IsNull() && a.Mark().is_null() && b.Mark().is_null())) return "";
  if (a.Mark().line != b.Mark().line || a.Mark().column != b.Mark().column)
    return path + ": at " + Describe(a.Mark()) + " vs " + Describe(b.Mark());
  if (a.Tag() != b.Tag()) return path + ": tag '" + a.Tag() + "' vs '" + b.Tag() + "'";
  if (a.IsScalar() && a.Scalar() != b.Scalar())
    return path + ": '" + a.Scalar() + "' vs '" + b.Scalar() + "'";
  if (a.IsSequence() || a.IsMap()) {
    // The loop below tests only the end of the first tree, so equal sizes are what keep the second
    // iterator in range.
    if (a.size() != b.size())
      return path + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    auto i = a.begin();
    auto j = b.begin();
    for (size_t n = 0; i != a.end(); ++i, ++j, ++n) {
      std::string here = path + "/" + std::to_string(n);
      // Map pairs are matched by position, not looked up by key, so a different order counts as a
      // difference. The second pair of the first list item is reported as /0/1(key) or /0/1.
      std::string d =
          a.IsMap() ? Difference(i->first, j->first, here + "(key)") + Difference(i->second, j->second, here)
                    : Difference(*i, *j, here);
      if (!d.empty()) return d;
    }
  }
  return "";
}

// Binary mode keeps line ends as they are stored, which matters because a carriage return decides
// whether the fast reader takes a text.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(YamlReaderTest, EveryDataFileReadsAsYamlCppReadsIt) {
  int read = 0, left = 0;
  for (const char* root : {MW_SOURCE_DIR "/data", MW_SOURCE_DIR "/tests", MW_SOURCE_DIR "/tests/fuzz/corpus"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      const std::string name = e.path().string();
      // Corpus files for the scene loader count whatever their extension; elsewhere only .yaml
      // files do.
      bool corpus = name.find("/fuzz/corpus/scene_loader/") != std::string::npos;
      if (!e.is_regular_file() || (!corpus && e.path().extension() != ".yaml")) continue;
      const std::string text = ReadAll(e.path());
      YAML::Node theirs;
      bool theirs_ok = true;
      // A rejection by yaml-cpp is only noted here, since it is a failure only if the fast reader
      // accepted the same text.
      try {
        theirs = YAML::Load(text);
      } catch (const YAML::Exception&) {
        theirs_ok = false;
      }
      std::optional<YAML::Node> ours = mw::YamlReader::Read(text);
      if (!ours) {
        // Declining a file is allowed and merely counted; the lower bound after the loop stops a
        // reader that declines everything from passing.
        ++left;
        continue;
      }
      ++read;
      ASSERT_TRUE(theirs_ok) << name << ": read, but yaml-cpp rejects it";
      EXPECT_EQ(Difference(*ours, theirs, ""), "") << name;
    }
  // the game's own files are all in the fast form
  EXPECT_GT(read, 60);
  std::cout << read << " files read, " << left << " left to yaml-cpp\n";
}

TEST(YamlReaderTest, SmallDocumentsMatchAndTheRestIsLeftToYamlCpp) {
  const std::vector<std::string> read = {
      "",
      "# only a comment\n",
      "a: 1\nb: two words  # comment\nc:\nd: ~\n",
      "list:\n- 1\n- [2, 3]\n-\n- {a: b, c: }\nnext: x\n",
      "- name: A\n  children:\n    - name: B\n      position: [0.5, -1, 2]\n- name: C\n",
      "- - a\n  - b\n- c\n",
      "'quoted key': \"esc \\\" \\n \\u00e9 \\\\\"\nsingle: 'it''s'\n",
      "flow: {a: [1, {b: c}], d: \"e\",\n   f: g}\nurl: http://x.y/z\n",
      "jp: \"ゴーン……\"\n0: zero\n",
      "- {target: /A/B, method: M, arg: 0}\n",
      "a:\n  b:\n    c: d\n  e: f\ng: h\n",
      "x: [a, b,]\ny: {}\nz: []\n",
  };
  for (const std::string& text : read) {
    std::optional<YAML::Node> ours = mw::YamlReader::Read(text);
    // This has to be an ASSERT, as the next line dereferences the result.
    ASSERT_TRUE(ours) << text;
    EXPECT_EQ(Difference(*ours, YAML::Load(text), ""), "") << text;
  }
  // Some of these are valid YAML, such as the anchor, the tag and the block text, and others are
  // broken, such as the unclosed list. The fast reader must decline both sorts and not return a
  // partial tree.
  const std::vector<std::string> left = {
      "a: &x 1\nb: *x\n",   "a: !tag 1\n", "a: |\n  text\n", "a: two\n  lines\n", "a: \"two\n  lines\"\n",
      "---\na: 1\n",        "a:\tb\n",     "a: 1\r\n",       "a: [1, 2\n",        "a: 1\n  b: 2\n",
      "? complex\n: key\n", "a: b: c\n",   "- a\nb: c\n",    "[a: b]\n",          "a: \"\\N\"\n",
      "{a: 1}\nb: 2\n",
  };
  for (const std::string& text : left) EXPECT_FALSE(mw::YamlReader::Read(text)) << text;
}

}  // namespace
