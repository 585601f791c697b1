// The clip generator: recipes, notes, rendering and the .wav files, and the game's own recipes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "tools/soundgen/ClipRecipe.h"
#include "tools/soundgen/ItemClips.h"
#include "tools/soundgen/OggVorbisFile.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WavFile.h"

using namespace soundgen;

namespace {

// Parses text that should hold exactly one clip. The size check only records a failure, so `at(0)`
// is what stops a test with an exception when the list comes back empty.
ClipRecipe One(const std::string& yaml) {
  std::vector<ClipRecipe> recipes = ParseRecipes(yaml, "clips.yaml");
  EXPECT_EQ(recipes.size(), 1u);
  return recipes.at(0);
}

// Counts sign changes in [from, to), with zero counted as positive. A pure tone changes sign twice
// per cycle, so the count over one second is about twice its frequency.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

// Root mean square over [from, to), used as a loudness measure. The divisor is at least 1, so an
// empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / std::max<size_t>(1, to - from));
}

// Pitches may carry a sharp, a flat or a negative octave, or be written as plain hertz; the
// tolerance of 0.01 Hz covers the rounding of the expected values.
TEST(SoundgenNotes, PitchesAndSequences) {
  const std::pair<const char*, double> pitches[] = {{"A4", 440.0},     {"C4", 261.626}, {"C#5", 554.365},
                                                    {"Bb2", 116.541},  {"A0", 27.5},    {"B-1", 15.434},
                                                    {"523.25", 523.25}};
  for (const auto& [name, hz] : pitches) EXPECT_NEAR(NoteFrequency(name), hz, 0.01) << name;

  // The rest yields no entry but still takes time: C4 fills beats 0 to 1, the rest runs to 1.5,
  // the chord to 2 and A4 to 3. The bar line takes no time.
  const std::vector<Note> notes = ParseNotes("C4:1 r:0.5 E4+G4:1/2 | A4");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_DOUBLE_EQ(notes[1].start_beats, 1.5);
  EXPECT_DOUBLE_EQ(notes[1].beats, 0.5);
  EXPECT_EQ(notes[1].freqs.size(), 2u);
  EXPECT_DOUBLE_EQ(notes[2].start_beats, 2.0);
  EXPECT_DOUBLE_EQ(notes[2].beats, 1.0);

  // Each text breaks a different rule: unknown letter, zero length, length that is no number,
  // division by zero, nothing but rests, two-digit octave, a chord with an empty last pitch, and
  // no text at all.
  for (const char* bad : {"H4:1", "C4:0", "C4:x", "C4:1/0", "r:1", "C44:1", "C4+:1", ""})
    EXPECT_THROW(ParseNotes(bad), std::invalid_argument) << bad;
}

// Every case must fail with the file name, the right line and a telling phrase. `line` counts from
// 1, and an empty `problem` matches whatever wording the YAML library chose.
TEST(SoundgenRecipes, BadRecipesNameTheFileAndLine) {
  struct Case {
    const char* yaml;
    int line;
    const char* problem;
  };
  // A block map is marked where its first key stands, so a fault of the whole clip shows the line
  // below the clip's name (3 here), while a fault in the layer shows the layer's line (5 in most
  // cases).
  const Case cases[] = {
      {"clips:\n  a: {layers: [\n", 3, ""},
      {"sounds: {}\n", 1, "'clips'"},
      {"clips:\n  Bad-Name: {length: 1, layers: [{wave: sine}]}\n", 2, "lower-case"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sawtooth}\n", 5, "unknown wave 'sawtooth'"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sine, pitch: 3}\n", 5,
       "unknown field 'pitch'"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sine, freq: 30000}\n", 5,
       "half the sample rate"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sine, freq: Q9}\n", 5, "bad pitch 'Q9'"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sine, notes: \"C4:1 X:1\"}\n", 5,
       "in note 'X:1'"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sine, envelope: {attack: -1}}\n", 5,
       "attack must be from"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: bubbles, density: 5, freq: 900, to: 300}\n",
       5, "freq below to"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: crackle}\n", 5, "need a density"},
      {"clips:\n  a:\n    loop: true\n    layers:\n      - {wave: sine, duration: 1}\n", 3,
       "needs a length or bars"},
      {"clips:\n  a:\n    layers:\n      - {wave: sine}\n", 4, "needs a duration"},
      {"clips:\n  a:\n    length: 1\n    layers: []\n", 3, "needs a list of layers"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sine, filter: {freq: 100}}\n", 5,
       "needs a type"},
      {"clips:\n  a:\n    length: 1\n    layers:\n      - {wave: sine, notes: \"C4:1\", to: 200}\n", 5,
       "glide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaml);
    try {
      ParseRecipes(c.yaml, "clips.yaml");
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // `rfind` with position 0 can match only at the very start, so this checks the prefix and
      // not just that the text occurs somewhere.
      EXPECT_EQ(what.rfind("clips.yaml:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
  }
}

TEST(SoundgenRender, LengthLevelAndDeterminism) {
  const ClipRecipe recipe =
      One("clips:\n"
          "  rattle:\n"
          "    length: 0.6\n"
          "    peak: 0.8\n"
          "    layers:\n"
          "      - {wave: noise, duration: 0.03, filter: {type: bandpass, freq: 1700, q: 3},\n"
          "         repeat: {count: 4, every: 0.08, jitter: 0.01}}\n"
          "      - {wave: square, freq: 220, to: 330, duration: 0.3, drive: 3}\n");
  const RenderedClip a = Render(recipe);
  // The recipe states no rate, so this also pins the default of 22050 Hz: 0.6 s is 13230 samples.
  EXPECT_EQ(a.samples.size(), static_cast<size_t>(0.6 * 22050));
  float peak = 0;
  for (float s : a.samples) peak = std::max(peak, std::abs(s));
  // The loudest sample must land on the recipe's `peak`, whatever the layers and the drive add up
  // to.
  EXPECT_NEAR(peak, 0.8f, 1e-5);
  EXPECT_GT(Rms(a.samples, 0, a.samples.size()), 0.05);

  // Noise and jitter are random, yet the same recipe must render the same samples; only another
  // seed may change them.
  EXPECT_EQ(Render(recipe).samples, a.samples);
  ClipRecipe reseeded = recipe;
  reseeded.seed = 7;
  EXPECT_NE(Render(reseeded).samples, a.samples);

  // Without a length the clip lasts until its last release ends.
  const RenderedClip tail =
      Render(One("clips:\n  t:\n    layers:\n      - {wave: sine, start: 0.1, duration: 0.2, envelope: "
                 "{release: 0.3}}\n"));
  // The start of 0.1 s, the duration of 0.2 s and the release of 0.3 s add up to 0.6 s.
  EXPECT_NEAR(tail.Seconds(), 0.6, 0.001);
}

TEST(SoundgenRender, PitchAndFilterDoWhatTheySay) {
  const RenderedClip tone =
      Render(One("clips:\n  t:\n    length: 1\n    layers:\n      - {wave: sine, freq: A4}\n"));
  // A4 is 440 Hz, so one second has 880 sign changes; the 3 allowed either way cover the clip's
  // ends and its fades.
  EXPECT_NEAR(ZeroCrossings(tone.samples, 0, tone.samples.size()), 880, 3);

  const RenderedClip octave =
      Render(One("clips:\n  t:\n    length: 1\n    layers:\n      - {wave: sine, freq: A4, to: A5}\n"));
  const size_t n = octave.samples.size();
  // Compares the last tenth of the glide with the first. The pitch is already moving inside each
  // tenth, so the ratio stays somewhat below the full 2 of an octave, and 1.7 leaves room for
  // that.
  EXPECT_GT(ZeroCrossings(octave.samples, n * 9 / 10, n), 1.7 * ZeroCrossings(octave.samples, 0, n / 10));

  const RenderedClip noise = Render(One("clips:\n  w:\n    length: 1\n    layers:\n      - {wave: noise}\n"));
  const RenderedClip low =
      Render(One("clips:\n  w:\n    length: 1\n    layers:\n      - {wave: noise, filter: {type: lowpass, "
                 "freq: 400}}\n"));
  // White noise changes sign very often; taking out what lies well above 400 Hz must leave less
  // than a quarter of those changes.
  EXPECT_LT(ZeroCrossings(low.samples, 0, low.samples.size()),
            ZeroCrossings(noise.samples, 0, noise.samples.size()) / 4);
}

// The note sits on the eighth and last beat with a full gate, so its whole release falls past the
// clip's end and can only be heard if it is mixed in at the start.
TEST(SoundgenRender, LoopsHaveTheirBarLengthAndWrapTheirTails) {
  const RenderedClip loop =
      Render(One("clips:\n"
                 "  m:\n"
                 "    rate: 44100\n"
                 "    bpm: 120\n"
                 "    bars: 2\n"
                 "    loop: true\n"
                 "    layers:\n"
                 "      - {wave: sine, notes: \"r:7 A4:1\", gate: 1, envelope: {release: 0.4}}\n"));
  ASSERT_EQ(loop.samples.size(), 4u * 44100);  // 2 bars of 4 beats at 120 bpm
  EXPECT_TRUE(loop.loop);
  // The last note rings on past the end, so the start of the clip carries its release.
  EXPECT_GT(Rms(loop.samples, 0, 4410), 0.01);
  // The wrapped release is over after 0.4 s and the note starts at 3.5 s, so the stretch from 0.5
  // s to 1 s must be silent.
  EXPECT_LT(Rms(loop.samples, 22050, 44100), 1e-6);
}

TEST(SoundgenWav, WritesWhatTheMixerReads) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("mw-soundgen-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f};
  WavFile::Write(dir + "/c.wav", 22050, samples);
  const WavFile wav = WavFile::Read(dir + "/c.wav");
  EXPECT_EQ(wav.rate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  // Full scale is 32767 both ways, so -1 gives -32767 and 0.5 rounds from 16383.5 to 16384; 1.5 is
  // clipped to full scale rather than wrapping round to a negative value.
  EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
  EXPECT_FALSE(std::filesystem::exists(dir + "/c.wav.part"));

  std::ofstream(dir + "/bad.wav") << "RIFF....nope";
  // The file opens with the right four letters but has no valid content after them, so checking
  // the first tag alone would not be enough.
  EXPECT_THROW(WavFile::Read(dir + "/bad.wav"), std::runtime_error);
  EXPECT_THROW(WavFile::Write(dir + "/no/such/dir/c.wav", 22050, samples), std::runtime_error);
  std::filesystem::remove_all(dir);
}

// Reads a whole file unchanged, so two files can be compared byte for byte.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundgenOgg, EncodesWhatTheDecoderReadsBackSampleForSample) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("mw-soundgen-ogg-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  // A bar of music at the game's rate, odd-sized so the last encoder block is partial.
  const RenderedClip loop =
      Render(One("clips:\n  m:\n    rate: 44100\n    bpm: 120\n    bars: 1\n"
                 "    length: 2.0001\n    loop: true\n    layers:\n"
                 "      - {wave: triangle, notes: \"A4:1 C5:1 E5:2\", gate: 0.9}\n"));
  // The written length wins over `bars`, which alone would give 88200 samples: 2.0001 s at 44100
  // Hz is 88204.41, cut to 88204.
  ASSERT_EQ(loop.samples.size(), 88204u);
  OggVorbisFile::Write(dir + "/m.ogg", loop.rate, loop.samples, OggVorbisFile::SerialFor("m"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/m.ogg.part"));
  const OggVorbisFile ogg = OggVorbisFile::Read(dir + "/m.ogg");
  EXPECT_EQ(ogg.rate, 44100);
  EXPECT_EQ(ogg.channels, 1);
  ASSERT_EQ(ogg.samples.size(), loop.samples.size());  // the same length to the sample, so loops keep time
  std::vector<float> error(loop.samples.size());
  for (size_t i = 0; i < error.size(); ++i) error[i] = ogg.samples[i] - loop.samples[i];
  // Vorbis is lossy, so samples can't be compared for equality. The error must stay under a tenth
  // of the signal's level, which a shift in time would also break.
  EXPECT_LT(Rms(error, 0, error.size()), 0.1 * Rms(loop.samples, 0, loop.samples.size()));
  // The limit is 0.4 bytes per sample, a fifth of what 16-bit samples take: about 35 KB for this
  // clip.
  EXPECT_LT(std::filesystem::file_size(dir + "/m.ogg"), loop.samples.size() * 2 / 5);

  // Reproducible: the same samples and serial give the same bytes.
  OggVorbisFile::Write(dir + "/again.ogg", loop.rate, loop.samples, OggVorbisFile::SerialFor("m"));
  EXPECT_EQ(Bytes(dir + "/again.ogg"), Bytes(dir + "/m.ogg"));
  // The serial comes from the clip's name, so differently named clips get different ones while
  // each stays the same from run to run.
  EXPECT_NE(OggVorbisFile::SerialFor("m"), OggVorbisFile::SerialFor("n"));

  WavFile::Write(dir + "/c.wav", 22050, {0.0f, 0.5f});
  EXPECT_THROW(OggVorbisFile::Read(dir + "/c.wav"), std::runtime_error);
  EXPECT_THROW(OggVorbisFile::Write(dir + "/no/such/dir/m.ogg", 44100, loop.samples, 1), std::runtime_error);
  EXPECT_THROW(OggVorbisFile::Write(dir + "/empty.ogg", 44100, {}, 1), std::runtime_error);
  std::filesystem::remove_all(dir);
}

// Runs the real data files through the generator, so a bad edit to a recipe shows up here under
// the clip's name.
TEST(SoundgenGameClips, EveryClipRendersCleanAndEveryItemHasOne) {
  const std::vector<ClipRecipe> recipes = ReadRecipes(MW_SOURCE_DIR "/data/audio/clips.yaml");
  std::set<std::string> described;
  for (const ClipRecipe& recipe : recipes) {
    SCOPED_TRACE(recipe.name);
    described.insert(recipe.name);
    const RenderedClip clip = Render(recipe);
    float peak = 0;
    for (float s : clip.samples) {
      // Checked before the peak, because comparisons with NaN are false and `std::max` would let
      // one slip through.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_LT(peak, 1.0f);
    // These two limits catch a clip that renders but is practically silent or too short to hear.
    EXPECT_GT(Rms(clip.samples, 0, clip.samples.size()), 0.005);
    EXPECT_GT(clip.Seconds(), 0.02);
    if (recipe.loop) {
      // `length` is already filled in from `bars` for loops, and a render holds whole samples, so
      // one sample of difference is allowed.
      EXPECT_NEAR(clip.Seconds(), recipe.length, 1.0 / recipe.rate);
    }
  }
  // The check runs one way only: a clip named by an item needs a recipe, but a recipe that no item
  // names passes.
  for (const std::string& clip : ClipsNamedByItems(MW_SOURCE_DIR "/data/audio/items.yaml"))
    EXPECT_TRUE(described.count(clip)) << "no recipe for clip " << clip;
  // The music is what the music items play; the rain ambience and the looping effects stay .wav.
  EXPECT_EQ(
      MusicClipsOfItems(MW_SOURCE_DIR "/data/audio/items.yaml"),
      (std::vector<std::string>{"bgm_end", "bgm_event", "bgm_select", "bgm_stage", "bgm_title", "title"}));
}

}  // namespace
