#pragma once
// Deployment secrets (cipher key and IV, service keys) kept out of the source: each comes from its
// environment variable, else from data/config/secrets.yaml (never committed), else from the committed
// development values in data/config/secrets.example.yaml, which only the reference server accepts.
#include <string>

class Secrets {
 public:
  // The secret `key`: the environment variable `env` when set and not empty, else `key` in secrets.yaml
  // when that file exists and has it, else `key` in secrets.example.yaml with a one-time warning that a
  // development value is in use. Throws mw::LoadError naming the file and line when a file it reads is
  // malformed or no source has the key.
  static std::string Get(const std::string& key, const std::string& env);

  // The folder holding the two files (data/config unless set: --data, tests); forgets what was read.
  static void SetConfigDir(const std::string& dir);
  static const std::string& ConfigDir();

  static constexpr const char* kFileName = "secrets.yaml";
  static constexpr const char* kExampleFileName = "secrets.example.yaml";
};
