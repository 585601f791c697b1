#pragma once
// Writing a rendered clip's bytes so that a broken run never leaves half a clip behind.
#include <string>

namespace soundgen {

// Writes `bytes` to `path` through a temporary name and renames it into place; throws
// std::runtime_error naming the path when either step fails.
void WriteClipFile(const std::string& path, const std::string& bytes);

}  // namespace soundgen
