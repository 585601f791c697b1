/*
 * Writes mono samples as an Ogg Vorbis file and reads such files back. Writing clamps the samples,
 * has libvorbis turn them into packets and libogg pack those into pages, and collects the whole
 * stream in memory before it goes to WriteClipFile. Reading decodes through vorbisfile and keeps
 * the first channel.
 */
#include "tools/soundgen/OggVorbisFile.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <stdexcept>

#include "tools/soundgen/ClipFile.h"

namespace soundgen {
namespace {
// Samples handed to the encoder per call.
constexpr int kBlock = 4096;

// The encoder's state, torn down in the reverse order of its setup whatever happens in between.
class Encoder {
 public:
  Encoder(const std::string& path, int rate, uint32_t serial, float quality) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 1, rate, quality) != 0) {
      // A constructor that throws never runs its destructor, so info_ has to be cleared by hand
      // here.
      vorbis_info_clear(&info_);
      throw std::runtime_error(path + ": the encoder refuses " + std::to_string(rate) + " Hz");
    }
    vorbis_comment_init(&comment_);
    // The analysis state keeps a pointer to info_ and the block one to dsp_, so this order matters
    // and the object must not be copied.
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, static_cast<int>(serial));
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Good for one call: it ends the stream and moves the collected bytes out.
  std::string Encode(const std::vector<float>& samples) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers end a page of their own, so the audio starts on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    // 10000 samples go in as blocks of 4096, 4096 and 1808.
    for (size_t at = 0; at < samples.size(); at += kBlock) {
      const int count = static_cast<int>(std::min<size_t>(kBlock, samples.size() - at));
      float** buffer = vorbis_analysis_buffer(&dsp_, count);
      std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
      vorbis_analysis_wrote(&dsp_, count);
      Drain();
    }
    vorbis_analysis_wrote(&dsp_, 0);  // end of stream
    Drain();
    return std::move(bytes_);
  }

 private:
  void Append(const ogg_page& page) {
    bytes_.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    bytes_.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }
  // Moves what the encoder has ready into bytes_: samples become blocks, blocks become packets,
  // packets become pages. blockout stops returning 1 when it needs more input, so this runs after
  // each write and once more after the end mark to get the remainder.
  void Drain() {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        // The last packet carries the end-of-stream mark, which makes pageout hand out the final page.
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  std::string bytes_;
};
}  // namespace

void OggVorbisFile::Write(const std::string& path, int rate, const std::vector<float>& samples,
                          uint32_t serial, float quality) {
  if (samples.empty()) throw std::runtime_error(path + ": a clip without samples");
  std::vector<float> clamped(samples.size());
  std::transform(samples.begin(), samples.end(), clamped.begin(),
                 [](float s) { return std::clamp(s, -1.0f, 1.0f); });
  Encoder encoder(path, rate, serial, quality);
  WriteClipFile(path, encoder.Encode(clamped));
}

OggVorbisFile OggVorbisFile::Read(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error(path + ": not an Ogg Vorbis file");
  OggVorbisFile ogg;
  const vorbis_info* info = ov_info(&file, -1);
  ogg.rate = static_cast<int>(info->rate);
  ogg.channels = info->channels;
  float** pcm = nullptr;
  int section = 0;
  long got = 0;
  while ((got = ov_read_float(&file, &pcm, kBlock, &section)) > 0)
    ogg.samples.insert(ogg.samples.end(), pcm[0], pcm[0] + got);
  // Comes before the error check so that the file is closed on both paths; a negative count means
  // damage, zero the end.
  ov_clear(&file);
  if (got < 0) throw std::runtime_error(path + ": the stream is damaged");
  return ogg;
}

uint32_t OggVorbisFile::SerialFor(const std::string& clip_name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  // Unsigned arithmetic wraps modulo 2^32, which the hash relies on; unsigned char gives bytes
  // above 127 the same value on every platform.
  for (unsigned char c : clip_name) hash = (hash ^ c) * 16777619u;
  return hash;
}

}  // namespace soundgen
