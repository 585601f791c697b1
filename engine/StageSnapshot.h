#pragma once
// What a stage looks like while it is played, as plain text entries: every object's active flag and
// transform, every component's enabled flag, the picture, tint and text of the widgets, the values the
// component classes register as their play state (TypeRegistry State), and the stage's music and
// ambience. Two snapshots of the same stage compare entry by entry, so a record keeps only what play has
// changed since the stage was set up, and puts exactly that back.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mw {
class Scene;
}

class StageSnapshot {
 public:
  using Entries = std::map<std::string, std::string>;  // key (object path, then what) -> value text

  using List = std::vector<std::pair<std::string, std::string>>;  // the same entries, in the scene's order

  // Every entry of `scene` as it is now, with the music and ambience now sounding.
  static Entries Capture(const mw::Scene& scene);
  // The same as a list in the scene's order, which two captures of one scene share: cheaper to take and
  // to compare (the recorder takes one at every rest).
  static List CaptureList(const mw::Scene& scene);
  // The entries of `now` whose value differs from `base`, or that `base` lacks.
  static Entries Changes(const Entries& base, const Entries& now);
  static Entries Changes(const List& base, const List& now);
  // Puts `changes` back into `scene`: objects activated first (the components that had started by then
  // are started, as play started them), then transforms, widgets and states, then the music. Checks
  // everything before it changes anything: an entry naming an object, component or state the scene lacks,
  // or a value it cannot read, leaves the scene as it was and returns what is wrong; "" on success.
  static std::string Apply(mw::Scene& scene, const Entries& changes);
};
