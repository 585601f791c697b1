#include "engine/StageSnapshot.h"

#include <functional>
#include <vector>

#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StateText.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Widget.h"

namespace {

using mw::StateText;

// Keys of the sound entries; object paths never start with '~'.
constexpr const char* kMusic = "~music";
constexpr const char* kAmbience = "~ambience";
constexpr const char* kAmbienceVolume = "~volume BGS";

// Calls `visit` with each object of `scene` and its path. A path is the names from the root joined by
// '/', with "~N" after the name of the Nth (from 1) later sibling of the same name, so that every
// object of a scene has its own path.
void Walk(const mw::Scene& scene, const std::function<void(mw::GameObject&, const std::string&)>& visit) {
  std::function<void(const std::vector<std::unique_ptr<mw::GameObject>>&, const std::string&)> level;
  level = [&](const std::vector<std::unique_ptr<mw::GameObject>>& objects, const std::string& prefix) {
    std::map<std::string, int> seen;
    for (const auto& o : objects) {
      if (!o || o->destroyPending()) continue;
      const int n = seen[o->name]++;
      std::string path = prefix + o->name + (n ? "~" + std::to_string(n) : "");
      visit(*o, path);
      level(o->children(), path + "/");
    }
  };
  level(scene.roots(), "");
}

// "PATH#INDEX:TYPE": the component's place on its object and its class, so that a record made for
// another arrangement of components does not match.
std::string ComponentKey(const std::string& path, size_t index, const mw::Component& c) {
  std::string type = c.typeName();
  if (type.empty()) type = mw::TypeRegistry::NameOf(std::type_index(typeid(c)));
  return path + "#" + std::to_string(index) + ":" + type;
}

// The ambience items sounding now (looped items of the "BGS" category), in the table's order.
std::vector<std::string> AmbienceNow(mw::AudioItemPlayer& audio) {
  std::vector<std::string> out;
  for (const std::string& name : audio.ItemNames()) {
    const mw::AudioItem* item = audio.FindItem(name);
    if (item && item->category == "BGS" && item->loop && audio.IsPlaying(name)) out.push_back(name);
  }
  return out;
}

// One entry made ready to be put back: checked when it is made, run once all are checked.
struct Step {
  int phase;  // 0 active flags, 1 starts, 2 values, 3 states, 4 sound
  std::function<void()> run;
};

}  // namespace

StageSnapshot::List StageSnapshot::CaptureList(const mw::Scene& scene) {
  List out;
  out.reserve(8192);
  auto put = [&out](std::string key, std::string value) {
    out.emplace_back(std::move(key), std::move(value));
  };
  Walk(scene, [&](mw::GameObject& o, const std::string& path) {
    put(path + "@a", StateText::Write(o.activeSelf()));
    put(path + "@p", StateText::Write(o.localPosition));
    put(path + "@r", StateText::Write(o.localEulerAngles));
    put(path + "@s", StateText::Write(o.localScale));
    for (size_t i = 0; i < o.components().size(); ++i) {
      const mw::Component& c = *o.components()[i];
      if (c.destroy_pending_) continue;
      const std::string key = ComponentKey(path, i, c);
      put(key + "@e", StateText::Write(c.enabled()));
      if (auto* w = dynamic_cast<const mw::Widget*>(&c)) put(key + "@color", StateText::Write(w->color));
      if (auto* s = dynamic_cast<const mw::Sprite*>(&c))
        put(key + "@sprite", StateText::Write(s->sprite_name));
      if (auto* l = dynamic_cast<const mw::Label*>(&c)) put(key + "@text", StateText::Write(l->text));
      const mw::TypeInfo* info = mw::TypeRegistry::Of(c);
      if (!info || info->states.empty()) continue;
      put(key + "@started", StateText::Write(c.started_));
      for (const auto& [name, state] : info->states) put(key + "@=" + name, state.save(c));
    }
  });
  if (auto* audio = mw::AudioItemPlayer::Current()) {
    put(kMusic, StateText::Write(audio->CurrentMusic()));
    put(kAmbience, StateText::Write(AmbienceNow(*audio)));
    put(kAmbienceVolume, StateText::Write(audio->CategoryVolume("BGS")));
  }
  return out;
}

StageSnapshot::Entries StageSnapshot::Capture(const mw::Scene& scene) {
  List list = CaptureList(scene);
  return Entries(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}

StageSnapshot::Entries StageSnapshot::Changes(const Entries& base, const Entries& now) {
  Entries out;
  for (const auto& [key, value] : now) {
    auto it = base.find(key);
    if (it == base.end() || it->second != value) out.emplace(key, value);
  }
  return out;
}

StageSnapshot::Entries StageSnapshot::Changes(const List& base, const List& now) {
  // Two captures of one scene hold the same keys in the same order: compared side by side. Once the
  // scene has gained or lost an object, the rest is looked up by key.
  Entries out;
  size_t i = 0;
  for (; i < now.size() && i < base.size() && now[i].first == base[i].first; ++i)
    if (now[i].second != base[i].second) out.emplace(now[i]);
  if (i == now.size()) return out;
  const Entries rest(base.begin() + static_cast<long>(i), base.end());
  for (; i < now.size(); ++i) {
    auto it = rest.find(now[i].first);
    if (it == rest.end() || it->second != now[i].second) out.emplace(now[i]);
  }
  return out;
}

std::string StageSnapshot::Apply(mw::Scene& scene, const Entries& changes) {
  std::map<std::string, mw::GameObject*> objects;
  std::map<std::string, mw::Component*> components;
  Walk(scene, [&](mw::GameObject& o, const std::string& path) {
    objects[path] = &o;
    for (size_t i = 0; i < o.components().size(); ++i)
      if (!o.components()[i]->destroy_pending_)
        components[ComponentKey(path, i, *o.components()[i])] = o.components()[i].get();
  });

  std::vector<Step> steps;
  // Reads `text` into a fresh T and queues `put` with it; false when the text is no such value.
  auto queue = [&steps]<class T>(int phase, const std::string& text, T value,
                                 std::function<void(const T&)> put) {
    if (!StateText::Parse(text, value)) return false;
    steps.push_back({phase, [value, put] { put(value); }});
    return true;
  };

  for (const auto& [key, text] : changes) {
    bool ok = false;
    if (key == kMusic) {
      ok =
          queue(4, text, std::string(), std::function<void(const std::string&)>([](const std::string& music) {
                  auto* audio = mw::AudioItemPlayer::Current();
                  if (!audio) return;
                  if (music.empty())
                    audio->StopMusic();
                  else
                    audio->PlayMusic(music);
                }));
    } else if (key == kAmbience) {
      ok = queue(
          4, text, std::vector<std::string>(),
          std::function<void(const std::vector<std::string>&)>([](const std::vector<std::string>& loops) {
            auto* audio = mw::AudioItemPlayer::Current();
            if (!audio) return;
            for (const std::string& name : loops)
              if (!audio->IsPlaying(name)) audio->Play(name);
          }));
    } else if (key == kAmbienceVolume) {
      ok = queue(4, text, 0.0f, std::function<void(const float&)>([](const float& v) {
                   if (auto* audio = mw::AudioItemPlayer::Current()) audio->SetCategoryVolume("BGS", v);
                 }));
    } else if (const size_t at = key.rfind('@'); at != std::string::npos) {
      const std::string owner = key.substr(0, at);
      const std::string what = key.substr(at + 1);
      if (auto o = objects.find(owner); o != objects.end()) {
        mw::GameObject* g = o->second;
        if (what == "a")
          ok = queue(0, text, false,
                     std::function<void(const bool&)>([g](const bool& v) { g->SetActive(v); }));
        else if (what == "p")
          ok = queue(2, text, mw::Vec3{},
                     std::function<void(const mw::Vec3&)>([g](const mw::Vec3& v) { g->localPosition = v; }));
        else if (what == "r")
          ok = queue(2, text, mw::Vec3{}, std::function<void(const mw::Vec3&)>([g](const mw::Vec3& v) {
                       g->localEulerAngles = v;
                     }));
        else if (what == "s")
          ok = queue(2, text, mw::Vec3{},
                     std::function<void(const mw::Vec3&)>([g](const mw::Vec3& v) { g->localScale = v; }));
      } else if (auto c = components.find(owner); c != components.end()) {
        mw::Component* comp = c->second;
        auto* widget = dynamic_cast<mw::Widget*>(comp);
        auto* sprite = dynamic_cast<mw::Sprite*>(comp);
        auto* label = dynamic_cast<mw::Label*>(comp);
        const mw::TypeInfo* info = mw::TypeRegistry::Of(*comp);
        if (what == "e") {
          ok = queue(2, text, false,
                     std::function<void(const bool&)>([comp](const bool& v) { comp->SetEnabled(v); }));
        } else if (what == "color" && widget) {
          ok = queue(
              2, text, mw::Color{},
              std::function<void(const mw::Color&)>([widget](const mw::Color& v) { widget->color = v; }));
        } else if (what == "sprite" && sprite) {
          ok = queue(2, text, std::string(),
                     std::function<void(const std::string&)>(
                         [sprite](const std::string& v) { sprite->sprite_name = v; }));
        } else if (what == "text" && label) {
          ok = queue(
              2, text, std::string(),
              std::function<void(const std::string&)>([label](const std::string& v) { label->text = v; }));
        } else if (what == "started") {
          // A component that had started by the time of the record starts before its state comes back,
          // so that its own start does not later reset what is put back.
          ok = queue(1, text, false, std::function<void(const bool&)>([comp](const bool& v) {
                       if (!v || comp->started_) return;
                       comp->started_ = true;
                       comp->Start();
                     }));
        } else if (what.size() > 1 && what[0] == '=' && info) {
          auto state = info->states.find(what.substr(1));
          if (state != info->states.end()) {
            // The state's own reader decides whether the text is its value: tried on the live member
            // later, with the old value written back should any other entry turn out wrong.
            const mw::StateInfo* s = &state->second;
            ok = true;
            steps.push_back({3, [comp, s, text = text] { s->load(*comp, text); }});
            const std::string before = s->save(*comp);
            if (!s->load(*comp, text)) ok = false;
            s->load(*comp, before);
          }
        }
      }
    }
    if (!ok) return "the entry \"" + key + "\" does not fit the stage";
  }

  for (int phase = 0; phase <= 4; ++phase)
    for (const Step& step : steps)
      if (step.phase == phase) step.run();
  return "";
}
