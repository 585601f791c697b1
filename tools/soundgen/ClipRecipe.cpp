/*
 * Turns YAML clip recipes into checked ClipRecipe values, and note text into timed frequencies.
 * ReadRecipes loads a file and passes its text to ParseRecipes, which runs a RecipeReader over the
 * clips, their layers and the nested maps. The first problem ends the read with a
 * std::runtime_error that names file and line. The pitch and note parsers know neither, so they
 * throw std::invalid_argument, which the reader catches and reports at the YAML position. Within a
 * clip, rate and tempo must be known before the length and the layers, which depend on them.
 */
#include "tools/soundgen/ClipRecipe.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soundgen {
namespace {

// The error text in ReadLayer lists these names by hand, so a new wave has to be added there too;
// the same goes for the filters below and ReadFilter.
const std::map<std::string, Wave> kWaves = {
    {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"square", Wave::Square},
    {"saw", Wave::Saw},     {"noise", Wave::Noise},       {"pink", Wave::Pink},
    {"brown", Wave::Brown}, {"crackle", Wave::Crackle},   {"bubbles", Wave::Bubbles},
};
const std::map<std::string, FilterType> kFilters = {
    {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};

// Keeps only the file name for its messages; everything else passes through parameters and return
// values, so one clip's reading can't affect another's. The result is a full list of recipes or an
// exception, not a partial list.
class RecipeReader {
 public:
  explicit RecipeReader(std::string file) : file_(std::move(file)) {}

  std::vector<ClipRecipe> Read(const std::string& text) {
    YAML::Node root;
    try {
      root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
      // Syntax errors carry the YAML library's own position, which can lie past the faulty line:
      // an unclosed bracket is noticed only where the text ends.
      Fail(e.mark, e.msg);
    }
    // The map test must come first, since looking up a key in a scalar makes yaml-cpp throw an
    // exception of its own, without the file name.
    if (!root.IsMap() || !root["clips"]) Fail(root.Mark(), "expected a map with a 'clips' section");
    // A misspelt or stray section is an error, so it can't be ignored without notice.
    for (const auto& entry : root)
      if (entry.first.Scalar() != "clips")
        Fail(entry.first.Mark(), "unknown section '" + entry.first.Scalar() + "'");
    const YAML::Node clips = root["clips"];
    if (!clips.IsMap()) Fail(clips.Mark(), "'clips' must map clip names to recipes");
    std::vector<ClipRecipe> recipes;
    std::set<std::string> seen;
    for (const auto& entry : clips) {
      const std::string name = entry.first.Scalar();
      if (!ValidName(name))
        Fail(entry.first.Mark(), "clip name '" + name + "' must be lower-case letters, digits and _");
      // `insert` reports whether the name was new, so a second recipe under the same name fails
      // instead of going to the caller beside the first.
      if (!seen.insert(name).second) Fail(entry.first.Mark(), "clip '" + name + "' is described twice");
      recipes.push_back(ReadClip(name, entry.second));
    }
    return recipes;
  }

 private:
  // yaml-cpp counts lines from 0, hence the 1 added. A node without a position leaves the line
  // out. The function always throws, and code after a call relies on that.
  [[noreturn]] void Fail(const YAML::Mark& mark, const std::string& problem) const {
    std::ostringstream out;
    out << file_;
    if (!mark.is_null()) out << ":" << mark.line + 1;
    out << ": " << problem;
    throw std::runtime_error(out.str());
  }

  // Only a non-empty run of a-z, 0-9 and _ passes. The casts are needed because the `<cctype>`
  // functions are undefined for negative char values.
  static bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
      if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
            c == '_'))
        return false;
    return true;
  }

  // Both limits are allowed values. YAML also has .inf and .nan as numbers; the finite test has to
  // refuse them, since NaN would pass both range comparisons.
  double Number(const YAML::Node& node, const std::string& what, double low, double high) const {
    double v = 0;
    if (!node.IsScalar() || !YAML::convert<double>::decode(node, v) || !std::isfinite(v))
      Fail(node.Mark(), what + " must be a number");
    if (v < low || v > high) {
      std::ostringstream out;
      out << what << " must be from " << low << " to " << high;
      Fail(node.Mark(), out.str());
    }
    return v;
  }

  // yaml-cpp decodes other YAML spellings such as yes, no, on and off as well, so those are
  // accepted too.
  bool Flag(const YAML::Node& node, const std::string& what) const {
    bool b = false;
    if (!node.IsScalar() || !YAML::convert<bool>::decode(node, b))
      Fail(node.Mark(), what + " must be true or false");
    return b;
  }

  // Takes hertz or a note name, so 440 and A4 mean the same. The limit itself is refused: at a
  // rate of 22050 anything from 11025 Hz up fails.
  double Frequency(const YAML::Node& node, const std::string& what, double rate) const {
    if (!node.IsScalar()) Fail(node.Mark(), what + " must be a frequency or a note name");
    double f = 0;
    try {
      f = NoteFrequency(node.Scalar());
    } catch (const std::invalid_argument& e) {
      Fail(node.Mark(), what + ": " + e.what());
    }
    if (f <= 0 || f >= rate / 2) Fail(node.Mark(), what + " must lie between 0 and half the sample rate");
    return f;
  }

  // An empty list is refused, and each item must lie in the same range; the error points at the
  // item that does not.
  std::vector<double> Numbers(const YAML::Node& node, const std::string& what, double low,
                              double high) const {
    if (!node.IsSequence() || node.size() == 0) Fail(node.Mark(), what + " must be a list of numbers");
    std::vector<double> out;
    for (const auto& item : node) out.push_back(Number(item, what, low, high));
    return out;
  }

  // Walks a map's keys, failing on any key the reader does not know.
  template <class Fn>
  void Fields(const YAML::Node& map, const std::string& what, Fn&& fn) const {
    if (!map.IsMap()) Fail(map.Mark(), what + " must be a map");
    for (const auto& entry : map) {
      const std::string key = entry.first.Scalar();
      // The callback stores the field and returns true, or returns false for a key it doesn't
      // know. The error is placed at the key, so a typing mistake is found on its own line.
      if (!fn(key, entry.second)) Fail(entry.first.Mark(), "unknown field '" + key + "' in " + what);
    }
  }

  // Reads the clip in two passes over the same map, because YAML keys may come in any order while
  // the later checks need the earlier values.
  ClipRecipe ReadClip(const std::string& name, const YAML::Node& node) const {
    ClipRecipe clip;
    clip.name = name;
    clip.file = file_;
    clip.line = node.Mark().line + 1;
    const std::string what = "clip '" + name + "'";
    // Tempo and rate first: layers need them to check notes and frequencies.
    if (node.IsMap()) {
      // Fractions are cut off by the cast, so 22050.9 becomes 22050. Looking up a missing key in
      // this const node yields an undefined node and adds nothing to the map.
      if (node["rate"]) clip.rate = static_cast<int>(Number(node["rate"], "rate", 8000, 48000));
      if (node["bpm"]) clip.bpm = Number(node["bpm"], "bpm", 20, 2000);
    }
    YAML::Node layers;
    Fields(node, what, [&](const std::string& key, const YAML::Node& v) {
      // Both were read above; here they only need to count as known fields.
      if (key == "rate" || key == "bpm") return true;
      if (key == "length")
        clip.length = Number(v, "length", 0.001, 120);
      else if (key == "bars")
        clip.bars = Number(v, "bars", 0.25, 64);
      else if (key == "beats_per_bar")
        clip.beats_per_bar = static_cast<int>(Number(v, "beats_per_bar", 1, 16));
      else if (key == "loop")
        clip.loop = Flag(v, "loop");
      else if (key == "peak")
        clip.peak = Number(v, "peak", 0.01, 0.99);
      else if (key == "seed")
        clip.seed = static_cast<uint64_t>(Number(v, "seed", 0, 4294967295.0));
      else if (key == "layers")
        layers = v;
      else
        return false;
      return true;
    });
    // A negative length means none was given, so a written length wins over bars. Two bars of 4
    // beats at 120 bpm give 2 * 4 * 0.5 = 4 s.
    if (clip.bars > 0 && clip.length < 0) clip.length = clip.bars * clip.beats_per_bar * clip.BeatSeconds();
    if (!layers || !layers.IsSequence() || layers.size() == 0)
      Fail(node.Mark(), what + " needs a list of layers");
    // Other clips may end with their last release, but a loop has to have a fixed point at which
    // it starts again.
    if (clip.loop && clip.length < 0) Fail(node.Mark(), what + " loops, so it needs a length or bars");
    // Comes last because ReadLayer checks frequencies against the clip's rate and accepts a
    // missing duration only when the clip's length is set.
    for (const auto& layer : layers) clip.layers.push_back(ReadLayer(layer, clip));
    return clip;
  }

  // Takes in the single fields first and tests the rules between fields after the walk, when it no
  // longer matters in which order they were written.
  Layer ReadLayer(const YAML::Node& node, const ClipRecipe& clip) const {
    Layer layer;
    layer.line = node.Mark().line + 1;
    const std::string what = "a layer of clip '" + clip.name + "'";
    if (!node.IsMap() || !node["wave"]) Fail(node.Mark(), what + " needs a wave");
    // Records that `freq` was written out, which the stored value alone can't show once it has a
    // default.
    bool has_freq = false;
    Fields(node, what, [&](const std::string& key, const YAML::Node& v) {
      if (key == "wave") {
        auto it = kWaves.find(v.Scalar());
        if (it == kWaves.end())
          Fail(v.Mark(), "unknown wave '" + v.Scalar() +
                             "' (sine, triangle, square, saw, noise, pink, brown, crackle, bubbles)");
        layer.wave = it->second;
      } else if (key == "freq") {
        layer.freq = Frequency(v, "freq", clip.rate);
        has_freq = true;
      } else if (key == "to") {
        layer.to = Frequency(v, "to", clip.rate);
      } else if (key == "partials") {
        layer.partials = Numbers(v, "partials", 0.01, 64);
      } else if (key == "partial_gains") {
        layer.partial_gains = Numbers(v, "partial_gains", 0, 10);
      } else if (key == "partial_damping") {
        layer.partial_damping = Number(v, "partial_damping", 0, 200);
      } else if (key == "duty") {
        layer.duty = Number(v, "duty", 0.01, 0.99);
      } else if (key == "start") {
        layer.start = Number(v, "start", 0, 120);
      } else if (key == "duration") {
        layer.duration = Number(v, "duration", 0.0005, 120);
      } else if (key == "volume") {
        layer.volume = Number(v, "volume", 0, 10);
      } else if (key == "drive") {
        layer.drive = Number(v, "drive", 0, 50);
      } else if (key == "density") {
        layer.density = Number(v, "density", 0, 5000);
      } else if (key == "gate") {
        layer.gate = Number(v, "gate", 0.01, 1);
      } else if (key == "envelope") {
        ReadEnvelope(v, layer.envelope, what);
      } else if (key == "filter") {
        ReadFilter(v, layer.filter, what, clip.rate);
      } else if (key == "vibrato") {
        ReadVibrato(v, layer.vibrato, what);
      } else if (key == "repeat") {
        ReadRepeat(v, layer.repeat, what);
      } else if (key == "notes") {
        if (!v.IsScalar()) Fail(v.Mark(), "notes must be a text such as \"C4:1 E4:1\"");
        try {
          layer.notes = ParseNotes(v.Scalar());
        } catch (const std::invalid_argument& e) {
          Fail(v.Mark(), e.what());
        }
        // ParseNotes knows no sample rate, so every pitch of every chord is held against it here.
        for (const Note& n : layer.notes)
          for (double f : n.freqs)
            if (f >= clip.rate / 2) Fail(v.Mark(), "a note lies above half the sample rate");
      } else {
        return false;
      }
      return true;
    });
    // When the counts differ, gains that were written are an error, while missing ones are filled
    // with 1.0: three partials without gains all sound at full gain.
    if (layer.partial_gains.size() != layer.partials.size()) {
      if (node["partial_gains"])
        Fail(node["partial_gains"].Mark(), "partial_gains needs one gain per partial");
      layer.partial_gains.assign(layer.partials.size(), 1.0);
    }
    // These two waves are built from scattered grains, so a density of 0, though within the
    // field's range, would leave them silent.
    const bool grains = layer.wave == Wave::Crackle || layer.wave == Wave::Bubbles;
    if (grains && layer.density <= 0) Fail(node.Mark(), what + ": crackle and bubbles need a density");
    // Bubbles use `freq` and `to` as the lower and upper end of a range, so 900 to 300 is refused,
    // while for other waves a falling glide is fine.
    if (layer.wave == Wave::Bubbles && (!has_freq || layer.to <= layer.freq))
      Fail(node.Mark(), what + ": bubbles need a range, freq below to");
    // Notes set their own pitches, which leaves a glide without a starting point. Bubbles are
    // exempt because their `to` is no glide.
    if (!layer.notes.empty() && node["to"] && layer.wave != Wave::Bubbles)
      Fail(node["to"].Mark(), what + ": a glide needs a single freq, not notes");
    // Notes bring their own lengths. A layer without them must get its end from its own duration
    // or from the clip's length.
    if (layer.notes.empty() && layer.duration < 0 && clip.length < 0)
      Fail(node.Mark(), what + " needs a duration (or the clip a length)");
    return layer;
  }

  void ReadEnvelope(const YAML::Node& node, Envelope& env, const std::string& what) const {
    Fields(node, "the envelope of " + what, [&](const std::string& key, const YAML::Node& v) {
      if (key == "attack")
        env.attack = Number(v, "attack", 0, 60);
      else if (key == "decay")
        env.decay = Number(v, "decay", 0, 60);
      else if (key == "sustain")
        env.sustain = Number(v, "sustain", 0, 1);
      else if (key == "release")
        env.release = Number(v, "release", 0, 60);
      else if (key == "curve") {
        // Only a flag is stored, so the word is checked first; otherwise any misspelling would
        // count as linear.
        if (v.Scalar() != "exp" && v.Scalar() != "linear") Fail(v.Mark(), "curve must be exp or linear");
        env.exponential = v.Scalar() == "exp";
      } else
        return false;
      return true;
    });
  }

  void ReadFilter(const YAML::Node& node, Filter& filter, const std::string& what, int rate) const {
    // The type has no fallback: a filter with only a freq is an error rather than a guess at which
    // kind was meant.
    if (!node.IsMap() || !node["type"]) Fail(node.Mark(), "the filter of " + what + " needs a type");
    Fields(node, "the filter of " + what, [&](const std::string& key, const YAML::Node& v) {
      if (key == "type") {
        auto it = kFilters.find(v.Scalar());
        if (it == kFilters.end())
          Fail(v.Mark(), "unknown filter '" + v.Scalar() + "' (lowpass, highpass, bandpass)");
        filter.type = it->second;
      } else if (key == "freq")
        filter.freq = Frequency(v, "filter freq", rate);
      else if (key == "to")
        filter.to = Frequency(v, "filter to", rate);
      else if (key == "q")
        filter.q = Number(v, "q", 0.1, 50);
      else
        return false;
      return true;
    });
  }

  void ReadVibrato(const YAML::Node& node, Vibrato& vib, const std::string& what) const {
    Fields(node, "the vibrato of " + what, [&](const std::string& key, const YAML::Node& v) {
      if (key == "rate")
        vib.rate = Number(v, "vibrato rate", 0, 200);
      else if (key == "depth")
        vib.depth = Number(v, "vibrato depth", 0, 24);
      else if (key == "random")
        vib.random = Flag(v, "random");
      else
        return false;
      return true;
    });
  }

  // `count` is cut to a whole number, so 2.9 gives 2, and its lower limit of 1 means a repeat
  // can't remove the sound altogether.
  void ReadRepeat(const YAML::Node& node, Repeat& rep, const std::string& what) const {
    Fields(node, "the repeat of " + what, [&](const std::string& key, const YAML::Node& v) {
      if (key == "count")
        rep.count = static_cast<int>(Number(v, "count", 1, 1000));
      else if (key == "every")
        rep.every = Number(v, "every", 0, 60);
      else if (key == "jitter")
        rep.jitter = Number(v, "jitter", 0, 10);
      else if (key == "gain")
        rep.gain = Number(v, "gain", 0, 4);
      else if (key == "pitch")
        rep.pitch = Number(v, "pitch", -48, 48);
      else if (key == "pitch_jitter")
        rep.pitch_jitter = Number(v, "pitch_jitter", 0, 48);
      else
        return false;
      return true;
    });
  }

  std::string file_;
};

// Reads a length as a plain number or one fraction, so 1/2 gives 0.5. `token` is the whole note
// and serves only the messages.
double Beats(const std::string& text, const std::string& token) {
  auto number = [&](const std::string& s) {
    size_t used = 0;
    double v = 0;
    try {
      v = std::stod(s, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // All characters must be used up, which refuses 1x and the second slash in 1/2/3. An empty
    // part passes as 0 and is caught by the test on the result.
    if (used != s.size() || !std::isfinite(v))
      throw std::invalid_argument("bad length in note '" + token + "'");
    return v;
  };
  const size_t slash = text.find('/');
  const double beats = slash == std::string::npos
                           ? number(text)
                           : number(text.substr(0, slash)) / number(text.substr(slash + 1));
  // Written as a negation so that NaN from 0/0 fails too; the finite test catches 1/0.
  if (!(beats > 0) || !std::isfinite(beats))
    throw std::invalid_argument("note '" + token + "' needs a positive length");
  return beats;
}
}  // namespace

// A leading digit means hertz; anything else must be a letter from A to G in either case, an
// optional # or b, and an octave.
double NoteFrequency(const std::string& name) {
  if (name.empty()) throw std::invalid_argument("empty pitch");
  if (std::isdigit(static_cast<unsigned char>(name[0]))) {
    size_t used = 0;
    double hz = 0;
    try {
      hz = std::stod(name, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // Text after the number, as in 440Hz, is refused, and so is zero. A value too large for a
    // double made `stod` throw, which left `used` at 0.
    if (used != name.size() || !(hz > 0)) throw std::invalid_argument("bad frequency '" + name + "'");
    return hz;
  }
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad pitch '" + name + "'");
  int semitone = kSteps[letter - 'A'];
  size_t i = 1;
  // One sign at most is taken, and the flat must be a small b, so bb2 reads as B flat in octave 2.
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  const std::string octave = name.substr(i);
  const bool below_zero = !octave.empty() && octave[0] == '-';
  const std::string digit = below_zero ? octave.substr(1) : octave;
  // Exactly one digit must remain after the optional minus, which limits octaves to -9 to 9 and
  // refuses both C and C44.
  if (digit.size() != 1 || !std::isdigit(static_cast<unsigned char>(digit[0])))
    throw std::invalid_argument("bad pitch '" + name + "'");
  const int octave_number = (digit[0] - '0') * (below_zero ? -1 : 1);
  // Octave -1 starts at number 0 and A4 is 69. Bb2 has semitone 11 - 1 = 10, so (2 + 1) * 12 + 10
  // = 46, which is 23 semitones below A4, or 116.54 Hz.
  const int midi = (octave_number + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Walks the tokens between spaces while `at` keeps the current beat; notes sound one after
// another, and only pitches joined by + sound together.
std::vector<Note> ParseNotes(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double at = 0;
  while (in >> token) {
    // Bar lines are there for the reader: they must stand alone between spaces, and nothing checks
    // that the bars add up.
    if (token == "|") continue;
    const size_t colon = token.find(':');
    const std::string pitches = token.substr(0, colon);
    // A token without a colon lasts one beat, so A4 equals A4:1.
    const double beats = colon == std::string::npos ? 1.0 : Beats(token.substr(colon + 1), token);
    // A rest adds no note, but its beats still move `at` on below.
    if (pitches != "r") {
      Note note{at, beats, {}};
      size_t begin = 0;
      // The <= matters for a trailing plus: in C4+ the last round starts at the end of the text
      // and yields an empty pitch, which NoteFrequency refuses. With < the stray plus would pass.
      while (begin <= pitches.size()) {
        const size_t plus = pitches.find('+', begin);
        const std::string one =
            pitches.substr(begin, plus == std::string::npos ? std::string::npos : plus - begin);
        try {
          note.freqs.push_back(NoteFrequency(one));
        } catch (const std::invalid_argument& e) {
          throw std::invalid_argument(std::string(e.what()) + " in note '" + token + "'");
        }
        if (plus == std::string::npos) break;
        begin = plus + 1;
      }
      notes.push_back(std::move(note));
    }
    at += beats;
  }
  // Rests alone don't count, so r:1 fails just like an empty text.
  if (notes.empty()) throw std::invalid_argument("a note sequence needs at least one note");
  return notes;
}

// `file` is only the name shown in messages and kept in the recipes; nothing is opened here.
std::vector<ClipRecipe> ParseRecipes(const std::string& yaml, const std::string& file) {
  return RecipeReader(file).Read(yaml);
}

std::vector<ClipRecipe> ReadRecipes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read the clip recipes");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseRecipes(text.str(), path);
}

}  // namespace soundgen
