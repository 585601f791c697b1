// Where the cipher's key and IV come from: the environment, the deployment file, else the committed
// development values with a warning.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "settings/Crypt.h"
#include "settings/Secrets.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty config directory and an environment without the two variables. Secrets
// keeps its directory and what it has read for the whole process, so both SetUp and TearDown reset
// that state.
class SecretsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment outranks both files, so a variable set in the developer's shell would
    // otherwise hide what the tests write.
    unsetenv("MORWICK_CRYPT_KEY");
    unsetenv("MORWICK_CRYPT_IV");
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("mw-secrets-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Secrets::SetConfigDir(dir_.string());
    mw::Log::Clear();
  }
  void TearDown() override {
    unsetenv("MORWICK_CRYPT_KEY");
    unsetenv("MORWICK_CRYPT_IV");
    // Points Secrets back at the packaged config directory, so later tests do not look in the one
    // removed next.
    Secrets::SetConfigDir(std::string(MW_DATA_DIR) + "/config");
    fs::remove_all(dir_);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next Secrets call reads it. An existing file is replaced.
  void Write(const char* name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  fs::path dir_;
};

TEST_F(SecretsTest, EnvironmentThenDeploymentFileThenDevelopmentValues) {
  Write(Secrets::kExampleFileName, "crypt_key: from-example\ncrypt_iv: iv-example\n");
  EXPECT_EQ(Secrets::Get("crypt_key", "MORWICK_CRYPT_KEY"), "from-example");
  EXPECT_TRUE(mw::Log::Contains("development secret in use: \"crypt_key\""));

  // This file has no crypt_iv on purpose: the fallback works key by key, so one missing key is
  // still taken from the example file.
  Write(Secrets::kFileName, "crypt_key: from-file\n");
  Secrets::SetConfigDir(dir_.string());  // forget what was read
  mw::Log::Clear();
  EXPECT_EQ(Secrets::Get("crypt_key", "MORWICK_CRYPT_KEY"), "from-file");
  EXPECT_FALSE(mw::Log::Contains("development secret"));
  EXPECT_EQ(Secrets::Get("crypt_iv", "MORWICK_CRYPT_IV"), "iv-example");  // a key the file lacks
  // development values say so once a run, however many are read
  EXPECT_EQ(Secrets::Get("crypt_iv", "MORWICK_CRYPT_IV"), "iv-example");
  // The log was cleared before these reads, so the count covers the two reads of crypt_iv: two
  // reads, one warning.
  int lines = 0;
  for (const auto& e : mw::Log::Entries()) lines += e.text.find("development secret") != std::string::npos;
  EXPECT_EQ(lines, 1);

  // SetConfigDir is not needed after this, because Get consults the environment before any file
  // values it has already read.
  setenv("MORWICK_CRYPT_KEY", "from-env", 1);
  EXPECT_EQ(Secrets::Get("crypt_key", "MORWICK_CRYPT_KEY"), "from-env");
}

TEST_F(SecretsTest, MissingOrMalformedSecretsStopWithTheFileNamed) {
  EXPECT_THROW(Secrets::Get("crypt_key", "MORWICK_CRYPT_KEY"), mw::LoadError);  // no file at all

  // The unclosed bracket makes this invalid YAML, which must raise an error and not count as a
  // missing key.
  Write(Secrets::kFileName, "crypt_key: [1, 2\n");
  Secrets::SetConfigDir(dir_.string());
  try {
    Secrets::Get("crypt_key", "MORWICK_CRYPT_KEY");
    FAIL() << "a malformed file was accepted";
  } catch (const mw::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(Secrets::kFileName), std::string::npos) << e.what();
  }

  // This is valid YAML with unusable values. Get accepts any length, as "from-file" shows above,
  // so the rejection has to come from LoadKeys.
  Write(Secrets::kFileName, "crypt_key: too short\ncrypt_iv: also short\n");
  Secrets::SetConfigDir(dir_.string());
  EXPECT_THROW(Crypt::LoadKeys(), mw::LoadError);
}

TEST_F(SecretsTest, CommittedDevelopmentValuesAreAUsableKeyAndIv) {
  Secrets::SetConfigDir(std::string(MW_DATA_DIR) + "/config");
  // A deployment file would take precedence over the committed values, and the checks below would
  // then test the wrong secrets.
  if (fs::exists(Secrets::ConfigDir() + "/" + Secrets::kFileName))
    GTEST_SKIP() << "a deployment file is present";
  // The accessors below read what LoadKeys stored, so the test stops here if loading fails.
  ASSERT_NO_THROW(Crypt::LoadKeys());
  EXPECT_EQ(Crypt::sKy().size(), 32u);
  EXPECT_EQ(Crypt::sIV().size(), 32u);
  EXPECT_NE(Crypt::sKy(), Crypt::sIV());
  EXPECT_TRUE(mw::Log::Contains("development secret in use"));
}

}  // namespace
