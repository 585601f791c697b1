/*
 * Turns the text of a play script, one command per line, into a list of typed commands, and throws
 * a LoadError naming file and line at the first problem. Load reads the file and passes its text
 * to PlayScript::Parse, which gives each line its own LineParser. That parser splits the line into
 * tokens on construction; its Parse then chooses the command by the first token and checks the
 * others. Tokens remember their span in the raw line, so unquoted names with blanks can be taken
 * exactly as written.
 */
#include "platform/play/PlayScript.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Input.h"
#include "platform/core/LoadError.h"

namespace mw {
namespace {

constexpr long kMaxFrames = 10'000'000;  // a typo of a few extra digits should not hang the run for hours
constexpr double kMaxSeconds = kMaxFrames / 60.0;  // the same bound for waits, in game time

// `text` has quotes and escapes already removed, while the span still covers them. `quoted` lets
// the parser treat "5" in quotes as a name where a bare 5 would be a number.
struct Token {
  std::string text;
  size_t begin = 0, end = 0;  // span in the line, quotes included
  bool quoted = false;
};

// The carriage return counts as a blank because Load reads in binary mode, so lines ending in CR
// LF still carry it.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Reads a script line and reports its problems against the script's file and line.
class LineParser {
 public:
  LineParser(const std::string& file, int line_no, std::string line)
      : file_(file), line_no_(line_no), line_(std::move(line)) {
    Tokenize();
  }

  bool empty() const { return tokens_.empty(); }

  // Needs at least one token, since the first is read unchecked; callers test empty() before.
  PlayScript::Command Parse() {
    PlayScript::Command cmd;
    cmd.line = line_no_;
    const std::string& word = tokens_[0].text;
    size_t n = tokens_.size();
    if (tokens_[0].quoted) Fail("expected a command, not a quoted text");
    if (word == "tap") {
      cmd.op = PlayScript::Op::Tap;
      cmd.text = Rest(1, n);
      if (cmd.text.empty()) Fail("tap needs an object name");
    } else if (word == "press") {
      cmd.op = PlayScript::Op::Press;
      if (n != 2) Fail("press takes one handler name");
      cmd.text = tokens_[1].text;
    } else if (word == "key") {
      cmd.op = PlayScript::Op::Key;
      if (n != 2 || !Input::KeyNamed(tokens_[1].text))
        Fail("key takes one of Escape, Enter, Space, H, M, N, Plus, Minus");
      cmd.text = tokens_[1].text;
    } else if (word == "hold" || word == "release") {
      cmd.op = word == "hold" ? PlayScript::Op::Hold : PlayScript::Op::Release;
      // A wrong word count gives nullopt, which equals neither key, so it ends in the same failure
      // as a wrong key.
      const auto key = n == 2 ? Input::KeyNamed(tokens_[1].text) : std::nullopt;
      if (key != Key::Tab && key != Key::Ctrl) Fail(word + " takes a held key: Tab or Ctrl");
      cmd.text = tokens_[1].text;
    } else if (word == "tapat") {
      cmd.op = PlayScript::Op::TapAt;
      cmd.numbers = Numbers(n, 2, "tapat takes X Y");
    } else if (word == "drag") {
      cmd.op = PlayScript::Op::Drag;
      Gesture(cmd, n, 2, "drag takes NAME DX DY [FRAMES]");
    } else if (word == "pinch") {
      cmd.op = PlayScript::Op::Pinch;
      Gesture(cmd, n, 1, "pinch takes NAME CHANGE [FRAMES]");
    } else if (word == "tilt") {
      cmd.op = PlayScript::Op::Tilt;
      cmd.numbers = Numbers(n, 3, "tilt takes X Y Z");
    } else if (word == "screen") {
      cmd.op = PlayScript::Op::Screen;
      if (n == 4 && !tokens_[3].quoted && tokens_[3].text == "tall") {
        cmd.text = "tall";
        // Drops the flag from the count so that Numbers sees just W and H: `screen 1080 2400 tall`
        // goes from 4 tokens to the 3 it expects.
        --n;
      }
      cmd.numbers = Numbers(n, 2, "screen takes W H [tall]");
      for (double v : cmd.numbers)
        if (v < 1 || v > 16384 || v != std::floor(v))
          Fail("screen takes W H in whole pixels from 1 to 16384");
    } else if (word == "type") {
      cmd.op = PlayScript::Op::Type;
      cmd.text = Rest(1, n);
      if (cmd.text.empty()) Fail("type needs a text");
    } else if (word == "wait") {
      cmd.op = PlayScript::Op::Wait;
      cmd.seconds = Numbers(n, 1, "wait takes SECONDS")[0];
      if (!(cmd.seconds >= 0 && cmd.seconds <= kMaxSeconds))
        Fail("wait takes SECONDS from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)));
    } else if (word == "frames") {
      cmd.op = PlayScript::Op::Frames;
      double f = Numbers(n, 1, "frames takes N")[0];
      if (f < 0 || f != std::floor(f) || f > kMaxFrames)
        Fail("frames takes a whole number from 0 to " + std::to_string(kMaxFrames));
      // The range check above has to come first: converting a double that does not fit in a long
      // is undefined.
      cmd.frames = static_cast<long>(f);
    } else if (word == "until") {
      cmd.op = PlayScript::Op::Until;
      cmd.seconds = PlayScript::kDefaultUntilSeconds;
      size_t end = n;
      double limit = 0;
      // A bare number at the end is the time-out: `until scene Home 5` waits for Home with a limit
      // of 5 seconds. A name that ends in a number therefore needs quotes, as in `until scene
      // "Level 3"`, which keeps the default limit.
      if (n > 2 && !tokens_[n - 1].quoted && ToNumber(tokens_[n - 1].text, limit)) {
        if (!(limit > 0 && limit <= kMaxSeconds))
          Fail("the time-out of until must be more than zero and at most " +
               std::to_string(static_cast<long>(kMaxSeconds)) + " seconds");
        cmd.seconds = limit;
        end = n - 1;
      }
      size_t first = 1;
      // The word is optional, so `until expect scene Home` and `until scene Home` give the same
      // condition.
      if (first < end && !tokens_[first].quoted && tokens_[first].text == "expect") ++first;
      cmd.condition = ParseCondition(first, end);
    } else if (word == "expect") {
      cmd.op = PlayScript::Op::Expect;
      cmd.condition = ParseCondition(1, n);
    } else if (word == "ads") {
      cmd.op = PlayScript::Op::Ads;
      if (n != 2) Fail("ads takes one of fill, nofill, failshow, closeearly");
      cmd.text = tokens_[1].text;
      if (cmd.text != "fill" && cmd.text != "nofill" && cmd.text != "failshow" && cmd.text != "closeearly")
        Fail("ads takes one of fill, nofill, failshow, closeearly, not '" + cmd.text + "'");
    } else if (word == "kill") {
      // The process dies here as a phone's system kills an app: no clean exit, nothing flushed.
      cmd.op = PlayScript::Op::Kill;
      if (n != 1) Fail("kill takes nothing");
    } else if (word == "pref") {
      cmd.op = PlayScript::Op::Pref;
      if (n < 3) Fail("pref takes KEY VALUE");
      if (tokens_[1].text.empty()) Fail("pref needs a key");
      cmd.text = tokens_[1].text;
      // Unlike the key, the value may be empty when written as a pair of quotes, since that still
      // counts as a third token.
      cmd.value = Rest(2, n);
    } else {
      Fail("unknown command '" + word + "'");
    }
    return cmd;
  }

 private:
  [[noreturn]] void Fail(const std::string& problem) const { throw LoadError(file_, line_no_, problem); }

  // Splits at blanks; a token that opens with a double quote runs to its closing quote; a '#' that opens
  // a token starts the comment.
  void Tokenize() {
    size_t i = 0;
    while (i < line_.size()) {
      while (i < line_.size() && IsBlank(line_[i])) ++i;
      if (i >= line_.size() || line_[i] == '#') break;
      Token t;
      t.begin = i;
      if (line_[i] == '"') {
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < line_.size()) {
          char c = line_[i++];
          if (c == '"') {
            closed = true;
            break;
          }
          // Only an escaped quote or backslash is unwrapped; a backslash before another character
          // stays in the text.
          if (c == '\\' && i < line_.size() && (line_[i] == '"' || line_[i] == '\\')) c = line_[i++];
          t.text += c;
        }
        if (!closed) Fail("a quoted text is not closed");
        // Without this, text glued to a closing quote would silently become a token of its own.
        if (i < line_.size() && !IsBlank(line_[i])) Fail("expected a blank after the closing quote");
      } else {
        while (i < line_.size() && !IsBlank(line_[i])) t.text += line_[i++];
      }
      t.end = i;
      tokens_.push_back(std::move(t));
    }
  }

  // Tokens [first, end) as one text: as written, or the text of a single quoted token.
  std::string Rest(size_t first, size_t end) const {
    // A lone quoted token yields its unescaped text. Several tokens are cut from the raw line,
    // which keeps the blanks between them and also any quotes, so `tap Big Button # go` names `Big
    // Button`.
    if (first >= end) return "";
    if (end - first == 1 && tokens_[first].quoted) return tokens_[first].text;
    return line_.substr(tokens_[first].begin, tokens_[end - 1].end - tokens_[first].begin);
  }

  static bool ToNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* stop = nullptr;
    out = std::strtod(s.c_str(), &stop);
    // strtod stops at the first character it cannot use, so `12px` is refused because the stop is
    // short of the end. It also accepts `inf` and `nan` and turns overflow into infinity, which
    // isfinite filters out.
    return stop == s.c_str() + s.size() && std::isfinite(out);
  }

  std::vector<double> Numbers(size_t n, size_t count, const std::string& usage) const {
    // `n` includes the command word, hence the one extra.
    if (n != count + 1) Fail(usage);
    std::vector<double> out(count);
    for (size_t i = 0; i < count; ++i)
      if (tokens_[i + 1].quoted || !ToNumber(tokens_[i + 1].text, out[i]))
        Fail(usage + ": '" + tokens_[i + 1].text + "' is not a number");
    return out;
  }

  // NAME, `count` numbers and an optional whole number of frames, all read from the end of the line.
  void Gesture(PlayScript::Command& cmd, size_t n, size_t count, const std::string& usage) const {
    auto numeric = [&](size_t i) {
      double unused = 0;
      return !tokens_[i].quoted && ToNumber(tokens_[i].text, unused);
    };
    // Counts numbers backwards from the end, at most one more than `count`, and leaves token 1 for
    // the name. `drag Big Card 100 0 30` finds three, so the name is `Big Card`, the move 100, 0
    // and the frames 30. In `drag Card 7 100 0` the 7 would be taken as DX, so such a name needs
    // quotes.
    size_t trailing = 0;
    while (trailing < count + 1 && n - 1 - trailing > 1 && numeric(n - 1 - trailing)) ++trailing;
    if (trailing < count) Fail(usage);
    size_t first_number = n - trailing;
    cmd.text = Rest(1, first_number);
    if (cmd.text.empty()) Fail(usage);
    for (size_t i = 0; i < count; ++i) {
      double v = 0;
      // The result can be ignored because the loop above has already accepted these tokens as
      // numbers.
      ToNumber(tokens_[first_number + i].text, v);
      cmd.numbers.push_back(v);
    }
    cmd.frames = PlayScript::kDefaultGestureFrames;
    if (trailing == count + 1) {
      double f = 0;
      ToNumber(tokens_[n - 1].text, f);
      if (f < 1 || f != std::floor(f) || f > kMaxFrames)
        Fail(usage + ": FRAMES is a whole number from 1 to " + std::to_string(kMaxFrames));
      cmd.frames = static_cast<long>(f);
    }
  }

  // Reads tokens [first, end) as a condition, for both `expect` and `until`. The kind's number in
  // the table decides how the words after it are grouped into args, so a new kind needs an entry
  // there.
  PlayScript::Condition ParseCondition(size_t first, size_t end) const {
    static const std::map<std::string, int> kinds = {
        {"scene", 1},  {"upscreen", 1}, {"item", 1},    {"selected", 1}, {"sound", 1},
        {"active", 1}, {"inactive", 1}, {"log", 1},     {"nopref", 1},   {"pref", 2},
        {"text", -2},  {"stopped", 1},  {"clearof", 1}, {"layout", 1},
    };  // 1: one text to the end; 2: a key and a text to the end; -2: exactly two words
    if (first >= end) Fail("expected a condition: scene, active, inactive, log, pref, sound, ...");
    PlayScript::Condition c;
    c.kind = tokens_[first].text;
    auto it = kinds.find(c.kind);
    if (tokens_[first].quoted || it == kinds.end()) {
      std::string known;
      for (const auto& [k, v] : kinds) known += (known.empty() ? "" : ", ") + k;
      Fail("unknown expectation '" + c.kind + "' (known: " + known + ")");
    }
    size_t args = end - first - 1;
    switch (it->second) {
      case 1:
        c.args = {Rest(first + 1, end)};
        // An empty name passes if it was written as a pair of quotes; leaving the name out fails.
        if (args == 0 || (c.args[0].empty() && !tokens_[first + 1].quoted)) Fail(c.kind + " needs a name");
        break;
      case 2:
        if (args < 2) Fail(c.kind + " takes KEY VALUE");
        // Only the value may run over several words: `pref name Big Bob` gives the key `name` and
        // the value `Big Bob`.
        c.args = {tokens_[first + 1].text, Rest(first + 2, end)};
        break;
      case -2:
        // Exactly two tokens here, so an entry containing blanks must be quoted.
        if (args != 2) Fail(c.kind + " takes EVENT ENTRY");
        c.args = {tokens_[first + 1].text, tokens_[first + 2].text};
        break;
    }
    return c;
  }

  // A reference, so the string must outlive the parser; PlayScript::Parse passes the script's own
  // file_.
  const std::string& file_;
  int line_no_;
  std::string line_;
  std::vector<Token> tokens_;
};

}  // namespace

// Quotes are not put back, so the result need not parse to the same condition again.
std::string PlayScript::Condition::ToString() const {
  std::string out = kind;
  for (const auto& a : args) out += " " + a;
  return out;
}

PlayScript PlayScript::Parse(const std::string& text, const std::string& file) {
  PlayScript script;
  script.file_ = file;
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, which keeps reported line numbers equal to those in
    // the file.
    ++line_no;
    LineParser parser(script.file_, line_no, line);
    if (!parser.empty()) script.commands_.push_back(parser.Parse());
  }
  return script;
}

PlayScript PlayScript::Load(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // The error_code overload keeps the file check from throwing its own exception, so a missing
  // path or a directory is reported as a LoadError, with 0 as no particular line.
  if (!std::filesystem::is_regular_file(path, ec) || !in)
    throw LoadError(path, 0, "cannot read the play script");
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

}  // namespace mw
