/*
 * Turns item names into sounds on backend channels and keeps a record of each sound it started. A
 * table file is parsed whole before LoadItems copies its content in. Plays go through Start, which
 * loads the clip on demand and stores channel and serial; Update starts due delayed plays, moves
 * the fades and drops ended records. Public calls that start, stop or query sounds run Update once
 * the name is accepted, so they work on current records. Holding freezes Now(), and resuming moves
 * the stored times on by the length of the hold.
 */
#include "platform/audio/AudioItemPlayer.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/audio/TraceNumber.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/YamlReader.h"

namespace mw {
namespace {
AudioItemPlayer* current_player = nullptr;

// Everything the table declares, parsed completely before any of it is applied.
struct Table {
  std::vector<AudioItem> items;
  std::map<std::string, std::vector<std::string>> bundles;
};

// Walks the YAML tree strictly: an unknown section, an unknown item field or a value of the wrong
// kind ends the read with a LoadError that carries the file and line.
class TableReader {
 public:
  explicit TableReader(std::string path) : path_(std::move(path)) {}

  Table Read() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw LoadError(path_, 0, "cannot read the audio item table");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    YAML::Node root;
    // An empty result from the quick reader sends the same text through yaml-cpp, whose exception
    // supplies the position for the error message.
    if (std::optional<YAML::Node> fast = YamlReader::Read(text)) {
      root = *fast;
    } else {
      try {
        root = YAML::Load(text);
      } catch (const YAML::Exception& e) {
        Fail(e.mark, e.msg);
      }
    }
    if (!root.IsMap()) Fail(root.Mark(), "the audio item table must be a map with an 'items' list");
    Table table;
    for (const auto& entry : root) {
      const std::string key = entry.first.Scalar();
      if (key == "items") {
        ReadItems(entry.second, table);
      } else if (key == "bundles") {
        ReadBundles(entry.second, table);
      } else {
        Fail(entry.first.Mark(), "unknown section '" + key + "'");
      }
    }
    // Checked apart from the loop, because a map that is empty or holds just 'bundles' passes
    // through it without complaint.
    if (!root["items"]) Fail(root.Mark(), "the audio item table has no 'items' list");
    return table;
  }

 private:
  [[noreturn]] void Fail(const YAML::Mark& mark, const std::string& problem) const {
    throw LoadError(path_, mark.is_null() ? 0 : mark.line + 1, problem);
  }

  std::string Scalar(const YAML::Node& node, const std::string& what) const {
    if (!node.IsScalar()) Fail(node.Mark(), what + " must be a text");
    return node.Scalar();
  }

  void ReadItems(const YAML::Node& list, Table& table) const {
    if (!list.IsSequence()) Fail(list.Mark(), "'items' must be a list");
    std::set<std::string> seen;
    for (const auto& node : list) {
      AudioItem item = ReadItem(node);
      if (!seen.insert(item.name).second)
        Fail(node.Mark(), "audio item '" + item.name + "' is defined twice");
      table.items.push_back(std::move(item));
    }
  }

  AudioItem ReadItem(const YAML::Node& node) const {
    if (!node.IsMap()) Fail(node.Mark(), "an audio item must be a map");
    if (!node["name"]) Fail(node.Mark(), "audio item without a name");
    AudioItem item;
    // The name is read ahead of the other fields so that their error messages can quote it,
    // wherever it stands in the map.
    item.name = Scalar(node["name"], "the item name");
    if (item.name.empty()) Fail(node["name"].Mark(), "audio item without a name");
    // Stands in when there is no 'clip' field. The plain-name check after the loop therefore also
    // applies to the item name in that case.
    item.clip = item.name;
    for (const auto& field : node) {
      const std::string key = field.first.Scalar();
      const YAML::Node& value = field.second;
      if (key == "name") continue;
      if (key == "clip") {
        item.clip = Scalar(value, "clip");
      } else if (key == "category") {
        item.category = Scalar(value, "category");
        if (item.category.empty()) Fail(value.Mark(), "audio item '" + item.name + "' has an empty category");
      } else if (key == "volume") {
        item.volume = Number(value, item.name);
      } else if (key == "loop") {
        item.loop = Flag(value, item.name);
      } else {
        Fail(field.first.Mark(), "unknown field '" + key + "' of audio item '" + item.name + "'");
      }
    }
    if (item.clip.empty() || item.clip.find('/') != std::string::npos ||
        item.clip.find('\\') != std::string::npos)
      Fail(node.Mark(), "audio item '" + item.name + "' needs a plain clip name");
    return item;
  }

  float Number(const YAML::Node& value, const std::string& item) const {
    float v = 0;
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!value.IsScalar() || !YAML::convert<float>::decode(value, v) || !(v >= 0 && v <= 1))
      Fail(value.Mark(), "volume of audio item '" + item + "' must be a number from 0 to 1");
    return v;
  }

  bool Flag(const YAML::Node& value, const std::string& item) const {
    bool b = false;
    if (!value.IsScalar() || !YAML::convert<bool>::decode(value, b))
      Fail(value.Mark(), "loop of audio item '" + item + "' must be true or false");
    return b;
  }

  void ReadBundles(const YAML::Node& map, Table& table) const {
    if (!map.IsMap()) Fail(map.Mark(), "'bundles' must map bundle names to clip lists");
    for (const auto& entry : map) {
      const std::string name = Scalar(entry.first, "a bundle name");
      if (!entry.second.IsSequence())
        Fail(entry.second.Mark(), "bundle '" + name + "' must be a list of clips");
      // Indexing creates the entry even when the list is empty, so BundleClips can tell a bundle
      // without clips from an unknown one.
      std::vector<std::string>& clips = table.bundles[name];
      for (const auto& clip : entry.second) clips.push_back(Scalar(clip, "a clip of bundle '" + name + "'"));
    }
  }

  std::string path_;
};
}  // namespace

float AudioItemPlayer::Ramp::At(double now) const {
  // Testing the length first keeps the division below away from zero and makes a default Ramp a
  // constant 1. For a fade from 1 to 0 that starts at 10 and lasts 2 seconds, time 10.5 gives 1 +
  // (0 - 1) * 0.25 = 0.75.
  if (seconds <= 0 || now >= start + seconds) return to;
  if (now <= start) return from;
  return from + (to - from) * static_cast<float>((now - start) / seconds);
}

AudioItemPlayer::AudioItemPlayer(std::shared_ptr<AudioBackend> backend, std::function<double()> now)
    : backend_(std::move(backend)), now_(std::move(now)) {
  // Reserved for the player's whole life, so one-shots cannot take it. Without one, effects still
  // play and PlayMusic ends with a warning.
  music_channel_ = backend_->AcquireChannel();
  if (music_channel_ < 0) Log::Warning("audio: no channel left for music");
}

AudioItemPlayer::~AudioItemPlayer() {
  if (current_player == this) current_player = nullptr;
  // A record may be out of date here; the Alive test keeps the destructor from stopping a sound
  // that someone else has started on the same channel.
  for (const Instance& instance : instances_)
    if (Alive(instance)) backend_->Stop(instance.channel);
  if (music_channel_ >= 0) backend_->ReleaseChannel(music_channel_);
}

AudioItemPlayer* AudioItemPlayer::Current() {
  return current_player;
}

void AudioItemPlayer::SetCurrent(AudioItemPlayer* player) {
  current_player = player;
}

double AudioItemPlayer::Now() const {
  if (paused_) return paused_at_;  // fades and delays stand still while held
  return now_ ? now_() : Time::time();
}

void AudioItemPlayer::LoadItems(const std::string& path) {
  Table table = TableReader(path).Read();
  // Names already known are overwritten, and a bundle of the same name is replaced as a whole, not
  // merged.
  for (const AudioItem& item : table.items) AddItem(item);
  for (auto& [name, clips] : table.bundles) bundles_[name] = std::move(clips);
  // the looping ambience starts with its scene, in its busiest frames (music is streamed)
  std::vector<std::string> loops;
  for (const AudioItem& item : table.items)
    if (item.loop && item.category != "BGM") loops.push_back(item.clip);
  if (backend_ && !loops.empty()) backend_->DecodeAhead(loops);
}

void AudioItemPlayer::AddItem(const AudioItem& item) {
  items_[item.name] = item;
}

const AudioItem* AudioItemPlayer::FindItem(const std::string& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioItemPlayer::ItemNames() const {
  std::vector<std::string> names;
  for (const auto& [name, item] : items_) names.push_back(name);
  return names;
}

const std::vector<std::string>* AudioItemPlayer::BundleClips(const std::string& bundle) const {
  auto it = bundles_.find(bundle);
  return it == bundles_.end() ? nullptr : &it->second;
}

const AudioItem* AudioItemPlayer::Lookup(const std::string& name, const char* operation) const {
  const AudioItem* item = FindItem(name);
  if (!item) Log::Warning(std::string("audio: ") + operation + ": unknown audio item \"" + name + "\"");
  return item;
}

void AudioItemPlayer::Trace(const char* kind, const std::string& name) const {
  if (trace_) trace_(kind, name);
}

void AudioItemPlayer::TraceStop(const std::string& name, double fade_seconds) const {
  Trace("stop", name + " " + TraceNumber(std::max(fade_seconds, 0.0)));
}

bool AudioItemPlayer::Alive(const Instance& instance) const {
  // The serial tells our sound from a later one that took over a freed shared channel.
  return backend_->PlaySerial(instance.channel) == instance.serial &&
         (backend_->IsPlaying(instance.channel) || backend_->IsPaused(instance.channel));
}

// Only drops records and never touches the backend. Code that stops a channel relies on a later
// Prune to remove the record.
void AudioItemPlayer::Prune() {
  std::erase_if(instances_, [this](const Instance& instance) { return !Alive(instance); });
}

// The factors multiply: item volume 0.8, category 0.5, play volume 0.5 and a fade halfway down
// (0.5) give 0.1. An item name that is not in the table gives 0.
float AudioItemPlayer::LevelOf(const Instance& instance, double now) const {
  const AudioItem* item = FindItem(instance.item);
  const float item_volume = item ? item->volume * Level(item->category) : 0.0f;
  return item_volume * instance.volume * instance.ramp.At(now);
}

void AudioItemPlayer::Apply(Instance& instance, double now) {
  backend_->SetVolume(instance.channel, LevelOf(instance, now));
}

// Returns false, with a warning and no record added, when the clip cannot be loaded or the backend
// gives no channel. The play volume is clamped here, so callers may pass values outside 0..1.
bool AudioItemPlayer::Start(const AudioItem& item, float volume, int channel, bool music) {
  if (!backend_->HasClip(item.clip) && !backend_->LoadClip(item.clip)) {
    Log::Warning("audio: audio item \"" + item.name + "\" has no loaded clip \"" + item.clip + "\"");
    return false;
  }
  Instance instance{item.name, -1, 0, std::clamp(volume, 0.0f, 1.0f), music, {}};
  // the sound starts at its level, its category's mute included, and held while everything is
  const int used = backend_->Play(channel, item.clip, item.loop, LevelOf(instance, Now()), paused_);
  if (used < 0) {
    Log::Warning("audio: no free channel for audio item \"" + item.name + "\"");
    return false;
  }
  instance.channel = used;
  // Read after Play, which raises the count; a serial taken earlier would belong to the previous
  // sound and Alive would reject this one.
  instance.serial = backend_->PlaySerial(used);
  instances_.push_back(std::move(instance));
  return true;
}

void AudioItemPlayer::Update() {
  if (paused_) return;
  const double now = Now();
  // Ended sounds must go first, or a loop that is no longer alive would make PlayNow skip a due
  // play of the same item.
  Prune();
  std::vector<Pending> due;
  // Due plays are moved out of the queue before any is started, so each one is tried once, even if
  // its start fails.
  std::erase_if(pending_, [&](const Pending& p) {
    if (p.due > now) return false;
    due.push_back(p);
    return true;
  });
  for (const Pending& p : due)
    if (const AudioItem* item = FindItem(p.item)) PlayNow(*item, p.volume);
  // Stopping does not erase, so the loop stays valid; the Prune after it removes the records of
  // sounds whose fade has just ended.
  for (Instance& instance : instances_) {
    if (instance.ramp.stop_at_end && instance.ramp.Done(now))
      backend_->Stop(instance.channel);
    else
      Apply(instance, now);
  }
  Prune();
}

void AudioItemPlayer::Play(const std::string& name, float volume, double delay) {
  const AudioItem* item = Lookup(name, "play");
  if (!item) return;
  // Traced per request, before it is known whether a sound results: a delayed play and a loop that
  // is already running are reported as well.
  Trace("sound", name);
  Update();
  // While held, Now() stands still. A play asked for with delay 2 during a hold that began at 50
  // is due at 52, and a hold of 10 seconds moves that to 62.
  if (delay > 0)
    pending_.push_back({name, volume, Now() + delay});
  else
    PlayNow(*item, volume);
}

void AudioItemPlayer::PlayNow(const AudioItem& item, float volume) {
  // A second copy of a loop would only double the ambience; one that is fading out may be replaced.
  const bool looping_already = item.loop && std::any_of(instances_.begin(), instances_.end(), [&](auto& i) {
                                 // The music track does not count, so the same item can loop as
                                 // ambience beside it.
                                 return !i.music && i.item == item.name && !i.ramp.stop_at_end;
                               });
  if (!looping_already) Start(item, volume, AudioBackend::kAnyChannel, false);
}

void AudioItemPlayer::PlayMusic(const std::string& name) {
  const AudioItem* item = Lookup(name, "play music");
  if (!item) return;
  Trace("music", name);
  Update();
  auto track = std::find_if(instances_.begin(), instances_.end(), [](const Instance& i) { return i.music; });
  if (track != instances_.end()) {
    if (track->item == name && !track->ramp.stop_at_end) return;
    // A track that is fading out had its stop traced when the fade began, so it is not reported
    // again.
    if (!track->ramp.stop_at_end) TraceStop(track->item, 0);
    // Old and new track share one channel, so the old sound and its record go before Start. If the
    // new clip then fails to load, no music is left playing.
    backend_->Stop(track->channel);
    instances_.erase(track);
  }
  if (music_channel_ < 0) {
    Log::Warning("audio: no music channel for \"" + name + "\"");
    return;
  }
  Start(*item, 1.0f, music_channel_, true);
}

// A fade of zero or less stops the channel at once and leaves the record to the caller's Prune.
// Otherwise the ramp starts from the level reached so far, which avoids a jump: a new fade one
// second into a two-second one begins at 0.5, not at 1.
void AudioItemPlayer::FadeOut(Instance& instance, double fade_seconds, double now) {
  if (fade_seconds <= 0) {
    backend_->Stop(instance.channel);
    return;
  }
  instance.ramp = Ramp{now, fade_seconds, instance.ramp.At(now), 0.0f, true};
}

void AudioItemPlayer::StopMusic(double fade_seconds) {
  Update();
  const double now = Now();
  for (Instance& instance : instances_)
    if (instance.music) {
      // Must come before FadeOut, which sets stop_at_end. A repeated stop restarts the fade from
      // its present level but is traced just once.
      if (!instance.ramp.stop_at_end) TraceStop(instance.item, fade_seconds);
      FadeOut(instance, fade_seconds, now);
    }
  Prune();
}

void AudioItemPlayer::Stop(const std::string& name, double fade_seconds) {
  if (!Lookup(name, "stop")) return;
  Update();
  const double now = Now();
  // Delayed plays count as something to stop, so they are looked up before being erased below.
  // Several instances and delayed plays of one item still give a single trace entry.
  bool stopped =
      std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.item == name; });
  for (Instance& instance : instances_)
    if (instance.item == name) {
      // Evaluated before FadeOut marks the instance; the other way round, a fading stop would look
      // as if it had been requested earlier.
      stopped = stopped || !instance.ramp.stop_at_end;
      FadeOut(instance, fade_seconds, now);
    }
  std::erase_if(pending_, [&](const Pending& p) { return p.item == name; });
  if (stopped) TraceStop(name, fade_seconds);
  Prune();
}

void AudioItemPlayer::SetCategoryVolume(const std::string& category, float volume) {
  // The effective level is compared, not the raw volume. Changing the volume of a muted category
  // goes from 0 to 0, so nothing is traced, yet the new value is stored for when the mute ends.
  const float before = Level(category);
  category_volume_[category] = std::clamp(volume, 0.0f, 1.0f);
  Reapply(category, before);
}

void AudioItemPlayer::SetCategoryMuted(const std::string& category, bool muted) {
  const float before = Level(category);
  if (muted)
    muted_.insert(category);
  else
    muted_.erase(category);
  Reapply(category, before);
}

float AudioItemPlayer::Level(const std::string& category) const {
  return CategoryMuted(category) ? 0.0f : CategoryVolume(category);
}

void AudioItemPlayer::Reapply(const std::string& category, float level_before) {
  Prune();
  const double now = Now();
  std::set<std::string> traced;
  // Volumes are set again for all live instances, but the trace is narrower: items of this
  // category, only if its level changed, none that are fading out, and each name once. The insert
  // stands last in the condition so that a name is used up only by an instance that gets traced.
  // The traced level leaves the fade out.
  for (Instance& instance : instances_) {
    Apply(instance, now);
    const AudioItem* item = FindItem(instance.item);
    if (item && item->category == category && level_before != Level(category) && !instance.ramp.stop_at_end &&
        traced.insert(instance.item).second)
      Trace("volume", instance.item + " " + TraceNumber(item->volume * Level(category) * instance.volume));
  }
}

float AudioItemPlayer::CategoryVolume(const std::string& category) const {
  auto it = category_volume_.find(category);
  return it == category_volume_.end() ? 1.0f : it->second;
}

void AudioItemPlayer::PauseAll() {
  if (paused_) return;
  // Runs before the hold because Update does nothing once paused_ is set; plays already due start
  // now and are held with the rest.
  Update();
  // Has to precede setting paused_, after which Now() would return the old paused_at_.
  paused_at_ = Now();
  paused_ = true;
  for (const Instance& instance : instances_) backend_->Pause(instance.channel);
}

void AudioItemPlayer::ResumeAll() {
  if (!paused_) return;
  // Cleared first so that Now() reads the running clock again; otherwise the held time would come
  // out as 0.
  paused_ = false;
  const double held = Now() - paused_at_;
  for (Instance& instance : instances_) {
    // Moving the start keeps a fade's progress: one second into a fade at the pause is still one
    // second in on resuming. Ramps of zero length are unaffected, since At ignores their start.
    instance.ramp.start += held;
    backend_->Resume(instance.channel);
  }
  for (Pending& p : pending_) p.due += held;
  Update();
}

bool AudioItemPlayer::IsPlaying(const std::string& name) {
  // Brings in delayed plays that have come due and ends finished fades, so the answer does not
  // depend on whether this frame's Update has run.
  Update();
  return std::any_of(instances_.begin(), instances_.end(),
                     [&](const Instance& i) { return i.item == name && backend_->IsPlaying(i.channel); });
}

std::string AudioItemPlayer::CurrentMusic() {
  // Drops a track that has finished by itself, so its name is not returned any longer.
  Update();
  for (const Instance& instance : instances_)
    if (instance.music) return instance.item;
  return "";
}

}  // namespace mw
