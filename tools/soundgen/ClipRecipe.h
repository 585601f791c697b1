#pragma once
// A clip described as a few synth layers: oscillators or noise textures, each with an envelope, an optional
// swept filter, pitch glide or vibrato, repeats, or a note sequence in beats. Read from
// data/audio/clips.yaml.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pink, Brown, Crackle, Bubbles };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
  double attack = 0.005;
  double decay = 0;  // time to fall from 1 to the sustain level
  double sustain = 1;
  double release = 0.02;
  bool exponential = true;  // exponential decay and release; linear otherwise
};

struct Filter {
  FilterType type = FilterType::None;
  double freq = 1000;  // cutoff (centre for band-pass), Hz
  double to = 0;       // cutoff at the end of the gate, swept exponentially; 0 keeps `freq`
  double q = 0.707;
};

struct Vibrato {
  double rate = 0;      // Hz
  double depth = 0;     // semitones
  bool random = false;  // a smooth random wobble instead of a sine (creaks, flutter)
};

struct Repeat {
  int count = 1;
  double every = 0;         // seconds between starts
  double jitter = 0;        // random shift of each start, +- seconds
  double gain = 1;          // volume factor from one repeat to the next
  double pitch = 0;         // semitones added per repeat
  double pitch_jitter = 0;  // random pitch shift of each repeat, +- semitones
};

// One note of a sequence: start and length in beats, and the pitches sounding together (a chord).
struct Note {
  double start_beats = 0;
  double beats = 1;
  std::vector<double> freqs;
};

struct Layer {
  Wave wave = Wave::Sine;
  std::vector<double> partials{1.0};       // frequency ratios of the tonal waves
  std::vector<double> partial_gains{1.0};  // gain per partial
  double partial_damping = 0;              // extra decay per second per ratio unit (bells)
  double duty = 0.5;                       // square pulse width
  double freq = 440;                       // Hz; for bubbles the low end of the range
  double to = 0;                           // glide target in Hz (bubbles: high end of the range); 0: none
  double start = 0;                        // seconds
  double duration = -1;                    // gate in seconds; -1: to the end of the clip
  double volume = 1;
  double drive = 0;    // soft saturation amount; 0 leaves the signal clean
  double density = 0;  // crackle and bubbles: grains per second
  double gate = 0.9;   // share of each note's length that it is held
  Envelope envelope;
  Filter filter;
  Vibrato vibrato;
  Repeat repeat;
  std::vector<Note> notes;  // when set, the layer plays these instead of one event
  int line = 0;
};

struct ClipRecipe {
  std::string name;
  int rate = 22050;
  double length = -1;  // seconds; -1: until the last sound ends
  double bpm = 120;
  double bars = 0;  // with a tempo, gives the length of a music loop
  int beats_per_bar = 4;
  bool loop = false;  // tails wrap round to the start so the clip repeats without a seam
  double peak = 0.8;  // the rendered clip is scaled so its loudest sample has this level
  uint64_t seed = 0;
  std::vector<Layer> layers;
  std::string file;
  int line = 0;

  // Seconds one beat lasts.
  double BeatSeconds() const { return 60.0 / bpm; }
};

// Reads every recipe of a clips file; throws std::runtime_error "FILE:LINE: problem" when it is unreadable
// or malformed.
std::vector<ClipRecipe> ReadRecipes(const std::string& path);
// The same from YAML text; `file` names it in messages.
std::vector<ClipRecipe> ParseRecipes(const std::string& yaml, const std::string& file);
// Parses a note sequence such as "C4:1 E4+G4:0.5 r:1/2 440:2" (pitch or chord, ':' and beats; '|' ignored);
// throws std::invalid_argument naming the bad token.
std::vector<Note> ParseNotes(const std::string& text);
// Frequency of a note name such as "A4", "C#5", "Bb2" or a number of Hz; throws std::invalid_argument.
double NoteFrequency(const std::string& name);

}  // namespace soundgen
