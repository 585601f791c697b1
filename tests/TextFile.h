#pragma once
// A whole text file as a string, for tests that check what was written ("" when it cannot be read).
#include <fstream>
#include <sstream>
#include <string>

namespace test_files {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace test_files
