/*
 * Renders a clip recipe into mono float samples. Render expands each layer into timed events,
 * plays every event through a fresh Voice that adds into one shared buffer, then wraps or fades
 * the tail and scales the result to the wanted peak. Each layer owns one random stream, used first
 * for its events and then by its voices in turn, so adding, removing or reordering a draw changes
 * everything that follows in that layer.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace soundgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// Samples between control updates; at 22050 Hz, 16 samples are about 0.73 ms.
constexpr int kControlStep = 16;

// splitmix64: small, fast and the same on every platform (std distributions are not).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
  // is at least 0 and always below 1.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Signed() { return Unit() * 2 - 1; }

 private:
  uint64_t state_;
};

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
class Svf {
 public:
  // Changes only the coefficients and leaves the integrator state alone, so the cutoff can move
  // during a sound without a restart. The clamp keeps tan() away from its pole at half the sample
  // rate: at 22050 Hz the cutoff stops at 9922.5 Hz. q must not be zero.
  void Set(double cutoff, double q, int rate) {
    const double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.45 * rate) / rate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // Advances the state, so it must run exactly once per sample and after the first Set. v1 is the
  // band-pass part and v2 the low-pass part; the high-pass is what remains of the input without
  // them.
  double Process(double x, FilterType type) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (type) {
      case FilterType::LowPass:
        return v2;
      case FilterType::HighPass:
        return x - k_ * v1 - v2;
      case FilterType::BandPass:
        return k_ * v1;  // unity gain at the centre
      case FilterType::None:
        break;
    }
    return x;
  }

 private:
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// One period of a sine, read with linear interpolation: far cheaper than std::sin and clean to -100 dB.
constexpr int kSineSize = 4096;
const std::vector<double>& SineTable() {
  static const std::vector<double> table = [] {
    // The extra entry repeats the start of the period, so interpolating from index 4095 can read
    // index 4096.
    std::vector<double> t(kSineSize + 1);
    for (int i = 0; i <= kSineSize; ++i) t[i] = std::sin(kTwoPi * i / kSineSize);
    return t;
  }();
  return table;
}

// `phase` in [0, 1).
double Sine(double phase) {
  static const std::vector<double>& table = SineTable();
  const double x = phase * kSineSize;
  const int i = static_cast<int>(x);
  return table[i] + (table[i + 1] - table[i]) * (x - i);
}

// Polynomial correction that rounds off an upward jump at phase 0 over one sample step on each
// side, which reduces aliasing. `t` is the phase and `dt` its step per sample. With dt 0.01 and t
// 0.005 it gives 0.5 + 0.5 - 0.25 - 1 = -0.25; further than dt from the jump it gives 0.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Oscillator(Wave wave, double phase, double dt, double duty) {
  switch (wave) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Triangle:
      // Runs from -1 at phase 0 to 1 at phase 0.5 and back; having no jump, it needs no Blep.
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Saw:
      return 2 * phase - 1 - Blep(phase, dt);
    case Wave::Square: {
      double v = phase < duty ? 1 : -1;
      v += Blep(phase, dt);
      // Shifts the phase so that the falling edge sits at 0, where Blep expects a jump: with duty
      // 0.25 and phase 0.3 this is 1.05, wrapped to 0.05.
      double falling = phase + 1 - duty;
      if (falling >= 1) falling -= 1;
      v -= Blep(falling, dt);
      return v;
    }
    default:
      return 0;
  }
}

// Level at `t` seconds into an event whose gate lasts `gate` seconds. The release starts from
// whatever level was reached when the gate closed, so a short note does not jump: with an attack
// of 0.1 and a gate of 0.05 it falls from 0.5. An attack of 0 skips the division, as `at` is never
// below 0.
double EnvelopeAt(const Envelope& e, double t, double gate) {
  auto held = [&e](double at) {
    if (at < e.attack) return at / e.attack;
    const double d = at - e.attack;
    if (e.decay <= 0) return e.sustain;
    if (e.exponential) return e.sustain + (1 - e.sustain) * std::exp(-5.0 * d / e.decay);
    return d >= e.decay ? e.sustain : 1 - (1 - e.sustain) * d / e.decay;
  };
  if (t < gate) return held(t);
  const double r = t - gate;
  if (e.release <= 0 || r >= e.release) return 0;
  const double x = r / e.release;
  const double level = held(gate);
  // exp(-5) alone would leave about 0.7% of the level at the end of the release; the factor (1 -
  // x) brings it to exactly zero.
  return e.exponential ? level * std::exp(-5.0 * x) * (1 - x) : level * (1 - x);
}

// One sounding of a layer, with start and gate in seconds. Several freqs form a chord, and
// `semitones` shifts them all.
struct Event {
  double start = 0;
  double gate = 0;
  std::vector<double> freqs;
  double gain = 1;
  double semitones = 0;
  double End(const Layer& layer) const { return start + gate + layer.envelope.release; }
};

// Lays out a layer's notes, or its single event, and multiplies them by the repeats. Notes take
// precedence over `duration`. Without notes, an open-ended layer lasts from its start to
// clip.length, and a gate of zero or less yields no event.
std::vector<Event> Events(const Layer& layer, const ClipRecipe& clip, Rng& rng) {
  std::vector<Event> base;
  if (!layer.notes.empty()) {
    for (const Note& note : layer.notes)
      base.push_back({layer.start + note.start_beats * clip.BeatSeconds(),
                      note.beats * clip.BeatSeconds() * layer.gate, note.freqs, 1, 0});
  } else {
    const double gate = layer.duration >= 0 ? layer.duration : clip.length - layer.start;
    if (gate > 0) base.push_back({layer.start, gate, {layer.freq}, 1, 0});
  }
  std::vector<Event> events;
  for (const Event& e : base) {
    for (int r = 0; r < layer.repeat.count; ++r) {
      Event copy = e;
      // The random draw happens even when jitter is 0, as does the one for pitch below, so turning
      // either on does not shift the later noise. The floor at 0 keeps the voice from indexing
      // before the buffer.
      copy.start = std::max(0.0, e.start + r * layer.repeat.every + layer.repeat.jitter * rng.Signed());
      // A gain of 0.5 plays the repeats at 1, 0.5 and 0.25.
      copy.gain = std::pow(layer.repeat.gain, r);
      copy.semitones = r * layer.repeat.pitch + layer.repeat.pitch_jitter * rng.Signed();
      events.push_back(std::move(copy));
    }
  }
  return events;
}

// A short-lived sound inside a texture: a crackle click or a rising bubble.
struct Grain {
  double age = 0;
  double life = 0;
  double amp = 0;
  double freq = 0;
  double phase = 0;
};

// Plays one event. Filter state, phases and grains start fresh for each voice, while the random
// stream is shared with the layer's other events. It holds references to the layer, event and
// stream, which must outlive it.
class Voice {
 public:
  Voice(const Layer& layer, const Event& event, int rate, Rng& rng)
      : layer_(layer),
        event_(event),
        rate_(rate),
        rng_(rng),
        phases_(event.freqs.size() * layer.partials.size()),
        gains_(layer.partials.size()) {
    // Chords start with spread phases so their partials do not all peak together.
    for (double& p : phases_) p = rng_.Unit();
    wobble_next_ = rng_.Signed();
  }

  // Adds the event to `out` without clearing it, so voices mix; samples past the end of the buffer
  // are dropped.
  void Render(std::vector<float>& out) {
    const int64_t first = std::llround(event_.start * rate_);
    const int64_t count = static_cast<int64_t>(std::ceil((event_.gate + layer_.envelope.release) * rate_));
    // The glide is kept as a ratio and raised to the progress, which makes it even in pitch: 440
    // to 880 Hz gives 2, and halfway through the gate about 622 Hz. Bubbles use `to` as the end of
    // a range, so they do not glide.
    const double glide = layer_.to > 0 && layer_.wave != Wave::Bubbles ? layer_.to / layer_.freq : 1;
    const double sweep = layer_.filter.to > 0 ? layer_.filter.to / layer_.filter.freq : 1;
    double pitch = 1;
    for (int64_t n = 0; n < count; ++n) {
      const int64_t at = first + n;
      if (at >= static_cast<int64_t>(out.size())) break;
      const double t = static_cast<double>(n) / rate_;
      // Pitch, partial damping, cutoff and (after the attack) the envelope move slowly: they are worked
      // out at a control rate, the envelope interpolated in between.
      if (n % kControlStep == 0) {
        env_from_ = EnvelopeAt(layer_.envelope, t, event_.gate);
        env_to_ = EnvelopeAt(layer_.envelope, t + static_cast<double>(kControlStep) / rate_, event_.gate);
        // Capped at 1, so pitch and cutoff stay at their targets through the release.
        const double progress = event_.gate > 0 ? std::min(1.0, t / event_.gate) : 1;
        pitch = std::pow(2.0, (event_.semitones + VibratoAt(t)) / 12.0) * std::pow(glide, progress);
        UpdateDamping(t);
        if (layer_.filter.type != FilterType::None)
          filter_.Set(layer_.filter.freq * std::pow(sweep, progress), layer_.filter.q, rate_);
      }
      // The peak at the end of the attack can fall inside a control step, where interpolation
      // would cut it off. An attack of 0.005 s at 22050 Hz ends near sample 110, within the step
      // from 96 to 112, so the exact envelope is used for one step more than the attack.
      const double env = t < layer_.envelope.attack + static_cast<double>(kControlStep) / rate_
                             ? EnvelopeAt(layer_.envelope, t, event_.gate)
                             : env_from_ + (env_to_ - env_from_) * (n % kControlStep) / kControlStep;
      double v = Sample(pitch);
      // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter values rise: with drive 2,
      // 0.5 becomes about 0.79. The filter comes afterwards, so it also shapes the overtones added
      // here.
      if (layer_.drive > 0) v = std::tanh(layer_.drive * v) / std::tanh(layer_.drive);
      if (layer_.filter.type != FilterType::None) v = filter_.Process(v, layer_.filter.type);
      out[at] += static_cast<float>(v * env * layer_.volume * event_.gain);
    }
  }

 private:
  double VibratoAt(double t) {
    const soundgen::Vibrato& vib = layer_.vibrato;
    if (vib.rate <= 0 || vib.depth <= 0) return 0;
    if (!vib.random) return vib.depth * std::sin(kTwoPi * vib.rate * t);
    // Cosine steps between random targets, one per period.
    wobble_phase_ += vib.rate / rate_;
    if (wobble_phase_ >= 1) {
      wobble_phase_ -= 1;
      wobble_prev_ = wobble_next_;
      wobble_next_ = rng_.Signed();
    }
    const double w = (1 - std::cos(kPi * wobble_phase_)) / 2;
    return vib.depth * (wobble_prev_ + (wobble_next_ - wobble_prev_) * w);
  }

  void UpdateDamping(double t) {
    for (size_t k = 0; k < layer_.partials.size(); ++k) {
      // Starts again from the recipe's gain each time instead of multiplying the last value, so
      // the decay depends only on `t`. partial_gains needs an entry for every partial. With
      // damping 2, ratio 3 and t 0.5 the factor is exp(-3), about 0.05.
      gains_[k] = layer_.partial_gains[k];
      if (layer_.partial_damping > 0) gains_[k] *= std::exp(-layer_.partial_damping * layer_.partials[k] * t);
    }
  }

  double Sample(double pitch) {
    switch (layer_.wave) {
      case Wave::Noise:
        return rng_.Signed();
      case Wave::Pink:
        return Pink();
      case Wave::Brown: {
        // The division pulls the random walk back towards zero and bounds it: from 1, the largest
        // step gives 1.02 / 1.02 = 1.
        brown_ = (brown_ + 0.02 * rng_.Signed()) / 1.02;
        return brown_ * 3.5;
      }
      case Wave::Crackle:
        return Crackle();
      case Wave::Bubbles:
        return Bubbles();
      default:
        return Tonal(pitch);
    }
  }

  // phases_ holds one slot per pair of frequency and partial, so `i` must advance in step with
  // both loops, even for a partial that is skipped.
  double Tonal(double pitch) {
    double sum = 0;
    size_t i = 0;
    for (double f : event_.freqs) {
      for (size_t k = 0; k < layer_.partials.size(); ++k, ++i) {
        const double ratio = layer_.partials[k];
        const double dt = f * ratio * pitch / rate_;
        // At 22050 Hz, 880 Hz with ratio 13 gives 0.519 and is skipped. Its phase stands still
        // meanwhile and goes on from there if the pitch falls again.
        if (dt >= 0.5) continue;  // above the Nyquist limit it would only alias
        sum += gains_[k] * Oscillator(layer_.wave, phases_[i], dt, layer_.duty);
        phases_[i] += dt;
        if (phases_[i] >= 1) phases_[i] -= 1;  // dt < 0.5, so one step wraps it
      }
    }
    return sum;
  }

  double Pink() {
    // Paul Kellet's economy filter.
    const double w = rng_.Signed();
    pink_[0] = 0.99765 * pink_[0] + w * 0.0990460;
    pink_[1] = 0.96300 * pink_[1] + w * 0.2965164;
    pink_[2] = 0.57000 * pink_[2] + w * 1.0526913;
    return (pink_[0] + pink_[1] + pink_[2] + w * 0.1848) * 0.25;
  }

  // Starts a click with a chance of density / rate per sample, which averages `density` clicks a
  // second. Squaring `u` favours quiet clicks: 0.5 gives an amplitude of 0.3625 rather than 0.575.
  double Crackle() {
    if (rng_.Unit() < layer_.density / rate_) {
      const double u = rng_.Unit();
      grains_.push_back({0, 0.0005 + 0.004 * rng_.Unit(), 0.15 + 0.85 * u * u, 0, 0});
    }
    double sum = 0;
    for (Grain& g : grains_) {
      sum += g.amp * std::exp(-g.age / g.life) * rng_.Signed();
      g.age += 1.0 / rate_;
    }
    // After six lifetimes a click has faded to about 0.25% of its level, so dropping it is
    // inaudible and keeps the list short.
    std::erase_if(grains_, [](const Grain& g) { return g.age > 6 * g.life; });
    return sum;
  }

  double Bubbles() {
    if (rng_.Unit() < layer_.density / rate_) {
      // Spreads the pitches evenly by ratio rather than by Hz: from 200 to 800 Hz, a draw of 0.5
      // gives 400. Both ends must be above zero.
      const double f = layer_.freq * std::pow(layer_.to / layer_.freq, rng_.Unit());
      grains_.push_back({0, 0.012 + 0.05 * rng_.Unit(), 0.3 + 0.7 * rng_.Unit(), f, 0});
    }
    double sum = 0;
    for (Grain& g : grains_) {
      // Share of the bubble's life that has passed. The onset takes the first 1/25 of it, and the
      // frequency climbs towards 2.2 times its start.
      const double x = g.age / g.life;
      // A bubble's pitch rises as it shrinks; quick onset, linear fade.
      g.phase += g.freq * (1 + 1.2 * x) / rate_;
      if (g.phase >= 1) g.phase -= 1;
      sum += g.amp * Sine(g.phase) * std::min(1.0, x * 25) * (1 - x);
      g.age += 1.0 / rate_;
    }
    std::erase_if(grains_, [](const Grain& g) { return g.age >= g.life; });
    return sum;
  }

  const Layer& layer_;
  const Event& event_;
  int rate_;
  Rng& rng_;
  std::vector<double> phases_;
  std::vector<double> gains_;
  Svf filter_;
  double pink_[3] = {0, 0, 0};
  double brown_ = 0;
  std::vector<Grain> grains_;
  double wobble_phase_ = 0, wobble_prev_ = 0, wobble_next_ = 0;
  double env_from_ = 0, env_to_ = 0;
};

[[noreturn]] void Fail(const ClipRecipe& recipe, const std::string& problem) {
  throw std::runtime_error(recipe.file + ":" + std::to_string(recipe.line) + ": clip '" + recipe.name + "' " +
                           problem);
}
}  // namespace

RenderedClip Render(const ClipRecipe& recipe) {
  // The multiplication spreads small seeds over all 64 bits; a seed of 0 leaves the hash of the
  // name alone.
  const uint64_t clip_seed = Fnv1a(recipe.name) ^ (recipe.seed * 0x9E3779B97F4A7C15ull);
  std::vector<std::vector<Event>> events;
  std::vector<Rng> rngs;
  double end = 0;
  // All events are laid out before any is played, because the buffer size depends on the latest
  // end, release included. The streams are kept so that the voices continue where Events stopped.
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    // One stream per layer, so editing one layer leaves the others' noise unchanged.
    rngs.emplace_back(clip_seed + 0xD1B54A32D192ED03ull * (i + 1));
    events.push_back(Events(recipe.layers[i], recipe, rngs.back()));
    for (const Event& e : events.back()) end = std::max(end, e.End(recipe.layers[i]));
  }
  const size_t length = static_cast<size_t>(recipe.length >= 0 ? std::llround(recipe.length * recipe.rate)
                                                               : std::ceil(end * recipe.rate));
  if (length == 0) Fail(recipe, "has no length");
  // The extra sample covers rounding: a start at sample 0.5 rounds to 1 and a duration of 1.2
  // samples to 2, ending at 3, while the end of 1.7 only rounds up to 2.
  std::vector<float> buffer(std::max(length, static_cast<size_t>(std::ceil(end * recipe.rate)) + 1), 0.0f);
  for (size_t i = 0; i < recipe.layers.size(); ++i)
    for (const Event& e : events[i]) Voice(recipe.layers[i], e, recipe.rate, rngs[i]).Render(buffer);

  RenderedClip clip{recipe.name, recipe.rate, recipe.loop, {}};
  // The modulo lets a tail longer than the loop wrap more than once: with a length of 1000, sample
  // 2300 is added to sample 300. This has to happen before the resize discards the tail.
  if (recipe.loop) {
    // Whatever rings past the end sounds again at the start, so the loop has no seam.
    for (size_t i = length; i < buffer.size(); ++i) buffer[i % length] += buffer[i];
    buffer.resize(length);
  } else {
    buffer.resize(length);
    // Sound cut off at the clip's end would click, so the last 4 ms fade out, 88 samples at 22050
    // Hz; the final sample becomes 0.
    const size_t fade = std::min(length, static_cast<size_t>(recipe.rate * 0.004));
    for (size_t i = 0; i < fade; ++i) buffer[length - 1 - i] *= static_cast<float>(i) / fade;
  }
  float peak = 0;
  for (float s : buffer) peak = std::max(peak, std::abs(s));
  if (!(peak > 1e-6f)) Fail(recipe, "renders silent");
  // Works in both directions: for a level of 0.8, a peak of 2 is scaled by 0.4 and one of 0.1 by
  // 8. Layer volumes therefore matter only relative to each other.
  const float scale = static_cast<float>(recipe.peak) / peak;
  for (float& s : buffer) s *= scale;
  clip.samples = std::move(buffer);
  return clip;
}

}  // namespace soundgen
