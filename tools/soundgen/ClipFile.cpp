/*
 * Writes a clip under a temporary name beside its target and renames it only when complete, so
 * readers never meet half a clip.
 */
#include "tools/soundgen/ClipFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace soundgen {

void WriteClipFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".part";
  {
    // Leaving this block closes the stream before the rename.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      throw std::runtime_error(path + ": cannot write the clip");
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::filesystem::remove(temp, error);
    throw std::runtime_error(path + ": cannot write the clip");
  }
}

}  // namespace soundgen
