#pragma once
// 16-bit PCM mono .wav files: what the game's mixer loads.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct WavFile {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<int16_t> samples;

  // Samples -1..1 to 16-bit, rounded and clamped.
  static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
  // Writes a mono 16-bit file through a temporary name, so a broken run never leaves half a clip;
  // throws std::runtime_error naming the path.
  static void Write(const std::string& path, int rate, const std::vector<float>& samples);
  // Reads a 16-bit PCM file; throws std::runtime_error naming the path when it is not one.
  static WavFile Read(const std::string& path);
};

}  // namespace soundgen
