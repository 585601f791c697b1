#pragma once
// A bad scene, prefab or data file: names the file, the line and the problem. Caught at the top
// (exit code 2) or by whoever loads the file.
#include <stdexcept>
#include <string>

namespace mw {

class LoadError : public std::runtime_error {
 public:
  // line is 1-based; 0 when the problem has no line (a missing file).
  LoadError(const std::string& file, int line, const std::string& problem)
      : std::runtime_error(Format(file, line, problem)), file_(file), line_(line), problem_(problem) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  static std::string Format(const std::string& file, int line, const std::string& problem) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + problem : file + ": " + problem;
  }
  std::string file_;
  int line_;
  std::string problem_;
};

}  // namespace mw
