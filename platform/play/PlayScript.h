#pragma once
// A play script: one command a line, driving a headless run.
//
//   tap NAME                  press and release at the centre of the active object NAME
//   press HANDLER             tap the button bound to that handler
//   key NAME                  press a desktop key for one frame: Escape, Enter, Space, H, M or N
//   hold KEY | release KEY    a held key (Tab, Ctrl) goes down or up, from the next frame on (takes no
//                             frame)
//   tapat X Y                 tap at design-screen coordinates
//   drag NAME DX DY [FRAMES]  press at the centre of NAME, move by DX, DY design pixels (y down, as
//                             tapat) over FRAMES frames (default 10), release
//   pinch NAME CHANGE [FRAMES] two fingers on a level line through the centre of NAME, 200 pixels apart
//                             (farther when closing by more), spread by CHANGE pixels (negative: closer)
//                             over FRAMES frames (default 10), then lifted
//   tilt X Y Z                set the device acceleration (g)
//   type TEXT                 text into the focused text input
//   wait SECONDS | frames N
//   until CONDITION [SECONDS] run frames until CONDITION holds (default 30 s of game time)
//   expect CONDITION
//   ads fill|nofill|failshow|closeearly
//   pref KEY VALUE            store VALUE (as a string) under KEY in the preference store, now
//   screen W H [tall]         the screen is W x H pixels from now on, as a window of that size makes it
//                             (text is rasterised for it; --screenshot draws it at that size); with
//                             `tall`, a screen taller than 2:3 gets a taller design screen, as the
//                             window and the web page give it, else the design is letterboxed
//
// A CONDITION is an expectation: scene NAME, upscreen NAME, item NAME, selected NAME, pref KEY VALUE,
// nopref KEY, sound NAME, stopped NAME (a "stop NAME FADE" trace line since the last such expectation),
// text EVENT ENTRY, active NAME, inactive NAME, log TEXT ("expect" may lead it in an `until`). The last
// argument of a command runs to the end of the line, so names and texts may hold spaces; "double quotes"
// (with \" and \\) keep a leading or trailing blank, a '#' or, in `until`, a trailing number that would
// otherwise be read as the time-out. '#' starts a comment at the start of a line or after a blank.
#include <string>
#include <vector>

namespace mw {

class PlayScript {
 public:
  enum class Op {
    Tap,
    Press,
    Key,
    Hold,
    Release,
    TapAt,
    Tilt,
    Type,
    Wait,
    Frames,
    Until,
    Expect,
    Ads,
    Drag,
    Pinch,
    Pref,
    Screen,
    Kill
  };

  struct Condition {
    std::string kind;               // "scene", "active", "pref", ...
    std::vector<std::string> args;  // as many as the kind takes
    // "active Door", for messages.
    std::string ToString() const;
  };

  struct Command {
    Op op = Op::Wait;
    int line = 0;       // 1-based line in the script
    std::string text;   // tap NAME, press HANDLER, key NAME, type TEXT, ads MODE, drag/pinch NAME, pref KEY
    std::string value;  // pref VALUE
    std::vector<double> numbers;  // tapat X Y, tilt X Y Z, drag DX DY, pinch CHANGE, screen W H
    double seconds = 0;           // wait, until (its time-out)
    long frames = 0;              // frames, drag and pinch (their moving frames)
    Condition condition;          // until, expect
  };

  // Parses script text; `file` names it in messages. Throws LoadError at the first bad line.
  static PlayScript Parse(const std::string& text, const std::string& file);
  // Reads and parses a script file. Throws LoadError (line 0 when the file cannot be read).
  static PlayScript Load(const std::string& path);

  const std::string& file() const { return file_; }
  const std::vector<Command>& commands() const { return commands_; }

  // The time-out of an `until` without one, in seconds of game time.
  static constexpr double kDefaultUntilSeconds = 30;
  // The moving frames of a drag or pinch without FRAMES.
  static constexpr long kDefaultGestureFrames = 10;

 private:
  std::string file_;
  std::vector<Command> commands_;
};

}  // namespace mw
