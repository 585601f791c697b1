/*
 * Converts float samples to 16-bit PCM and moves them to and from RIFF/WAVE files. Write builds
 * the complete file in memory, a 44-byte header followed by the samples, and hands it over in a
 * single call. Read loads the whole file and walks its chunks until it reaches the sample data.
 * The small helpers fix the byte order as little-endian, so the result doesn't depend on the
 * machine.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "tools/soundgen/ClipFile.h"

namespace soundgen {
namespace {
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
uint32_t Get32(const unsigned char* p) {
  // The top byte is widened to unsigned before its shift, since a value of 128 or more would reach
  // the sign bit of an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Get16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

// Scaling by 32767 keeps both ends symmetric: -1 becomes -32767, and 0.5 gives 16383.5, which
// rounds away from zero to 16384.
std::vector<int16_t> WavFile::ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

void WavFile::Write(const std::string& path, int rate, const std::vector<float>& samples) {
  const std::vector<int16_t> pcm = ToPcm16(samples);
  const uint32_t data_bytes = static_cast<uint32_t>(pcm.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes: 22050 samples
  // make 44100 data bytes and a size of 44136.
  Put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per mono frame, then bits per sample; all three must agree with
  // the 16-bit format.
  Put32(out, static_cast<uint32_t>(rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, data_bytes);
  for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));

  WriteClipFile(path, out);
}

WavFile WavFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto bad = [&path](const char* why) { return std::runtime_error(path + ": " + why); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw bad("not a RIFF/WAVE file");
  WavFile wav;
  size_t at = 12;
  bool have_format = false;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = Get32(bytes.data() + at + 4);
    const unsigned char* body = bytes.data() + at + 8;
    // Checked before the body is touched, so the reads below stay inside the buffer.
    if (at + 8 + size > bytes.size()) throw bad("chunk runs past the end");
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || Get16(body) != 1) throw bad("not PCM");
      wav.channels = Get16(body + 2);
      wav.rate = static_cast<int>(Get32(body + 4));
      wav.bits = Get16(body + 14);
      if (wav.bits != 16) throw bad("not 16-bit");
      have_format = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (!have_format) throw bad("data before format");
      // An odd last byte is dropped, and samples of several channels stay interleaved.
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<int16_t>(Get16(body + 2 * i));
      return wav;
    }
    // Chunks are padded to an even length that their size doesn't count: size 5 advances by 14.
    at += 8 + size + (size & 1);
  }
  throw bad("no data chunk");
}

}  // namespace soundgen
