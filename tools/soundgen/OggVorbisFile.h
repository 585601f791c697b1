#pragma once
// Mono Ogg Vorbis files: how the music clips ship, streamed by the game's mixer instead of held whole.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct OggVorbisFile {
  // Encoder quality (libvorbisenc's -0.1..1 scale) of the music clips.
  static constexpr float kQuality = 0.4f;

  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // the first channel, -1..1

  // Encodes mono samples -1..1 at `quality` into an Ogg stream with the given serial number, so the same
  // samples always give the same bytes; written through a temporary name like the .wav clips. Throws
  // std::runtime_error naming the path.
  static void Write(const std::string& path, int rate, const std::vector<float>& samples, uint32_t serial,
                    float quality = kQuality);
  // Decodes a whole file; throws std::runtime_error naming the path when it is not Ogg Vorbis.
  static OggVorbisFile Read(const std::string& path);
  // A stream serial number derived from a clip's name (stable across runs and machines).
  static uint32_t SerialFor(const std::string& clip_name);
};

}  // namespace soundgen
