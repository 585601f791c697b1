#pragma once
// Writes small 16-bit mono .wav files and Ogg Vorbis music clips for the audio backend tests.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/OggVorbisFile.h"

namespace mw::test {

// A tone-free clip of `seconds` at `rate` (the backends only care about the header and length).
inline void WriteTestWav(const std::string& path, double seconds, int rate = 22050) {
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  const uint32_t data = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 64) * 100));
}

// A quiet tone of `seconds` encoded as the build encodes the music clips.
inline void WriteTestOgg(const std::string& path, double seconds, int rate = 44100) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * static_cast<float>(std::sin(0.05 * i));
  soundgen::OggVorbisFile::Write(path, rate, samples, 1);
}

// A fresh folder under the system temp folder, removed by the caller's fixture.
inline std::string MakeTempFolder(const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

}  // namespace mw::test
