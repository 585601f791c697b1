#include "platform/core/YamlReader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mw {
namespace {

// yaml-cpp gives a node its position only through its own parser; the node's record is reached here
// through the member pointer that an explicit instantiation may name (access is not checked there).
struct NodeRecord {
  using type = YAML::detail::node* YAML::Node::*;
  friend type Member(NodeRecord);
};
template <typename Tag, typename Tag::type M>
struct Expose {
  friend typename Tag::type Member(Tag) { return M; }
};
template struct Expose<NodeRecord, &YAML::Node::m_pNode>;

YAML::detail::node& RecordOf(const YAML::Node& n) {
  return *(n.*Member(NodeRecord{}));
}

// Thrown for anything left to yaml-cpp.
struct Unsupported {};

constexpr int kMaxDepth = 500;  // yaml-cpp's own guard, and its message, lie further down

bool IsBreakOrEnd(std::string_view t, size_t p) {
  return p >= t.size() || t[p] == '\n';
}

class Parser {
 public:
  explicit Parser(std::string_view text) : t_(text) {
    starts_.push_back(0);
    for (size_t i = 0; i < t_.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(t_[i]);
      if (c == '\n')
        starts_.push_back(i + 1);
      else if (c < 0x20 || c == 0x7f)  // tabs, carriage returns, other controls: yaml-cpp's business
        throw Unsupported{};
    }
    if (t_.size() >= 3 && t_.substr(0, 3) == "\xEF\xBB\xBF") throw Unsupported{};
  }

  YAML::Node Document() {
    if (!NextContentLine()) return YAML::Node();
    if (t_[p_] == '%' || t_.substr(p_, 3) == "---" || t_.substr(p_, 3) == "...") throw Unsupported{};
    YAML::Node root;
    Block(root);
    if (p_ < t_.size()) throw Unsupported{};  // content left at a lower indentation, or a second document
    return root;
  }

 private:
  // ---- positions

  YAML::Mark MarkAt(size_t p) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), p);
    size_t line = static_cast<size_t>(it - starts_.begin()) - 1;
    YAML::Mark m;
    m.pos = static_cast<int>(p);
    m.line = static_cast<int>(line);
    m.column = p >= t_.size() ? 0 : static_cast<int>(p - starts_[line]);  // yaml-cpp's end of the text
    return m;
  }
  int Column() const { return static_cast<int>(p_ - starts_[LineOf(p_)]); }
  size_t LineOf(size_t p) const {
    return static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), p) - starts_.begin()) - 1;
  }
  char At(size_t p) const { return p < t_.size() ? t_[p] : '\0'; }
  bool BlankOrBreakAt(size_t p) const { return p >= t_.size() || t_[p] == ' ' || t_[p] == '\n'; }

  // Skips blanks and a comment up to the line's end.
  void SkipToLineEnd() {
    while (p_ < t_.size() && t_[p_] == ' ') ++p_;
    if (p_ < t_.size() && t_[p_] == '#')
      while (p_ < t_.size() && t_[p_] != '\n') ++p_;
  }
  // From a line's end (or its start): to the first character of the next line with content; false at
  // the end of the text.
  bool NextContentLine() {
    for (;;) {
      SkipToLineEnd();
      if (p_ >= t_.size()) return false;
      if (t_[p_] != '\n') return true;
      ++p_;
    }
  }
  // The rest of the line must be blanks or a comment; then on to the next line with content.
  void EndLine() {
    SkipToLineEnd();
    if (p_ < t_.size() && t_[p_] != '\n') throw Unsupported{};
    NextContentLine();
  }

  // ---- nodes

  static void Place(YAML::Node& n, const YAML::Mark& m, const char* tag) {
    YAML::detail::node& r = RecordOf(n);
    r.set_mark(m);
    if (tag) r.set_tag(tag);
  }
  // A node to insert before it is read (so that what is read into it lands in the one tree).
  static YAML::Node Slot() { return YAML::Node(YAML::NodeType::Null); }
  // An empty value takes the place of what follows it; at the end of the text, as yaml-cpp closes the
  // blocks there, the end's column when the value's block lies right of it, else the line's start.
  YAML::Node Null(size_t at, int block_column = -1) {
    YAML::Node n(YAML::NodeType::Null);
    YAML::Mark m = MarkAt(at);
    if (at >= t_.size()) {
      int end_column = static_cast<int>(t_.size() - starts_.back());
      m.column = block_column > end_column ? end_column : 0;
    }
    Place(n, m, nullptr);
    return n;
  }

  struct Depth {
    explicit Depth(int& d) : d_(d) {
      if (++d_ > kMaxDepth) throw Unsupported{};
    }
    ~Depth() { --d_; }
    int& d_;
  };

  // A node starting at the current position in block context (a list, a map or a value on this line);
  // ends at the next line with content.
  void Block(YAML::Node& out) {
    Depth guard(depth_);
    const int column = Column();
    if (t_[p_] == '-' && BlankOrBreakAt(p_ + 1)) {
      List(out, column);
    } else if (KeyAhead()) {
      Map(out, column);
    } else {
      Inline(out, false);
      EndLine();
    }
  }

  void List(YAML::Node& out, int column) {
    out = YAML::Node(YAML::NodeType::Sequence);
    Place(out, MarkAt(p_), "?");
    for (;;) {
      ++p_;  // the '-'
      SkipToLineEnd();
      YAML::Node item = Slot();
      if (IsBreakOrEnd(t_, p_)) {
        if (!NextContentLine()) {
          item = Null(p_, column);
        } else if (Column() > column) {
          item = Slot();
          out.push_back(item);
          Block(item);
          if (!Continues(column, true)) return;
          continue;
        } else {
          item = Null(p_);
        }
      } else {
        out.push_back(item);
        Block(item);
        if (!Continues(column, true)) return;
        continue;
      }
      out.push_back(item);
      if (!Continues(column, true)) return;
    }
  }

  void Map(YAML::Node& out, int column) {
    out = YAML::Node(YAML::NodeType::Map);
    Place(out, MarkAt(p_), "?");
    for (;;) {
      if (!KeyAhead()) throw Unsupported{};
      YAML::Node key;
      Inline(key, false, true);
      SkipBlanks();
      if (At(p_) != ':') throw Unsupported{};
      ++p_;
      SkipToLineEnd();
      YAML::Node value = Slot();
      if (IsBreakOrEnd(t_, p_)) {
        if (!NextContentLine()) {
          value = Null(p_, column);
        } else if (Column() > column || (Column() == column && t_[p_] == '-' && BlankOrBreakAt(p_ + 1))) {
          out.force_insert(key, value);
          Block(value);
          if (!Continues(column, false)) return;
          continue;
        } else {
          value = Null(p_);
        }
      } else {
        out.force_insert(key, value);
        Inline(value, false);
        EndLine();
        if (!Continues(column, false)) return;
        continue;
      }
      out.force_insert(key, value);
      if (!Continues(column, false)) return;
    }
  }

  // At the next line with content after an entry of a block at `column`: true when the block goes on.
  bool Continues(int column, bool list) {
    if (p_ >= t_.size()) return false;
    int c = Column();
    if (c > column) throw Unsupported{};
    if (c < column) return false;
    bool dash = t_[p_] == '-' && BlankOrBreakAt(p_ + 1);
    if (list) return dash;  // a map key at the list's column ends a list that is a map's value
    if (dash) throw Unsupported{};
    return true;
  }

  // The line from here holds "key:" (a plain or quoted key followed by a colon and a blank or the end).
  bool KeyAhead() const {
    size_t p = p_;
    char c = At(p);
    if (c == '"' || c == '\'') {
      for (++p; p < t_.size() && t_[p] != '\n'; ++p) {
        if (c == '"' && t_[p] == '\\') {
          ++p;
          continue;
        }
        if (t_[p] == c) {
          if (c == '\'' && At(p + 1) == '\'') {
            ++p;
            continue;
          }
          break;
        }
      }
      if (At(p) != c) return false;
      ++p;
      while (At(p) == ' ') ++p;
      return At(p) == ':' && BlankOrBreakAt(p + 1);
    }
    if (c == '[' || c == '{' || c == '?') return false;
    for (; p < t_.size() && t_[p] != '\n'; ++p) {
      if (t_[p] == ':' && BlankOrBreakAt(p + 1)) return true;
      if (t_[p] == '#' && p > p_ && t_[p - 1] == ' ') return false;
    }
    return false;
  }

  void SkipBlanks() {
    while (At(p_) == ' ') ++p_;
  }
  // Blanks, line breaks and comments inside a flow collection.
  void SkipFlowSpace() {
    for (;;) {
      while (At(p_) == ' ' || At(p_) == '\n') ++p_;
      if (At(p_) == '#' && (p_ == 0 || t_[p_ - 1] == ' ' || t_[p_ - 1] == '\n')) {
        while (p_ < t_.size() && t_[p_] != '\n') ++p_;
        continue;
      }
      return;
    }
  }

  // A value that does not open a block: a flow collection or a scalar.
  void Inline(YAML::Node& out, bool flow, bool key = false) {
    char c = At(p_);
    switch (c) {
      case '[':
        if (key) throw Unsupported{};
        FlowList(out);
        return;
      case '{':
        if (key) throw Unsupported{};
        FlowMap(out);
        return;
      case '"': {
        size_t at = p_;
        Scalar(out, at, DoubleQuoted(), "!");
        return;
      }
      case '\'': {
        size_t at = p_;
        Scalar(out, at, SingleQuoted(), "!");
        return;
      }
      default:
        Plain(out, flow);
    }
  }

  void Scalar(YAML::Node& out, size_t at, std::string text, const char* tag) {
    out = YAML::Node(std::move(text));
    Place(out, MarkAt(at), tag);
  }

  void Plain(YAML::Node& out, bool flow) {
    const size_t start = p_;
    char c = At(p_);
    static constexpr std::string_view kNever = ",[]{}#&*!|>'\"%@`";
    if (c == '\0' || c == ' ' || c == '\n' || kNever.find(c) != std::string_view::npos ||
        ((c == '-' || c == '?' || c == ':') && BlankOrBreakAt(p_ + 1)) || (flow && c == '?'))
      throw Unsupported{};
    size_t end = p_;
    while (p_ < t_.size() && t_[p_] != '\n') {
      char d = t_[p_];
      if (d == ':' && (BlankOrBreakAt(p_ + 1) ||
                       (flow && std::string_view(",]}").find(At(p_ + 1)) != std::string_view::npos)))
        break;
      if (d == '#' && t_[p_ - 1] == ' ') break;
      if (flow && std::string_view(",?[]{}").find(d) != std::string_view::npos) break;
      ++p_;
      if (d != ' ') end = p_;
    }
    std::string text(t_.substr(start, end - start));
    p_ = end;
    // a plain scalar that would go on over the next line is yaml-cpp's to fold
    if (flow) {
      size_t save = p_;
      SkipFlowSpace();
      if (LineOf(p_) != LineOf(save) && std::string_view(",]}:").find(At(p_)) == std::string_view::npos)
        throw Unsupported{};
      p_ = save;
    }
    if (text == "~" || text == "null" || text == "Null" || text == "NULL") {
      out = Null(start);
      return;
    }
    Scalar(out, start, std::move(text), "?");
  }

  std::string DoubleQuoted() {
    std::string out;
    for (++p_;; ++p_) {
      char c = At(p_);
      if (c == '\0' || c == '\n') throw Unsupported{};  // unclosed, or folded over lines
      if (c == '"') break;
      if (c != '\\') {
        out += c;
        continue;
      }
      char e = At(++p_);
      switch (e) {
        case '0':
          out += '\0';
          break;
        case 'a':
          out += '\a';
          break;
        case 'b':
          out += '\b';
          break;
        case 't':
          out += '\t';
          break;
        case 'n':
          out += '\n';
          break;
        case 'v':
          out += '\v';
          break;
        case 'f':
          out += '\f';
          break;
        case 'r':
          out += '\r';
          break;
        case 'e':
          out += '\x1b';
          break;
        case ' ':
          out += ' ';
          break;
        case '"':
          out += '"';
          break;
        case '/':
          out += '/';
          break;
        case '\\':
          out += '\\';
          break;
        case 'x':
          Codepoint(out, 2);
          break;
        case 'u':
          Codepoint(out, 4);
          break;
        case 'U':
          Codepoint(out, 8);
          break;
        default:
          throw Unsupported{};  // \N, \_, \L, \P and the rest
      }
    }
    ++p_;
    return out;
  }

  void Codepoint(std::string& out, int digits) {
    std::uint32_t v = 0;
    for (int i = 0; i < digits; ++i) {
      char h = At(p_ + 1);
      int d = h >= '0' && h <= '9'   ? h - '0'
              : h >= 'a' && h <= 'f' ? h - 'a' + 10
              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                     : -1;
      if (d < 0) throw Unsupported{};
      v = v * 16 + static_cast<std::uint32_t>(d);
      ++p_;
    }
    if (v >= 0xD800 || v == 0) throw Unsupported{};  // surrogates and beyond the common plane: not ours
    if (v < 0x80) {
      out += static_cast<char>(v);
    } else if (v < 0x800) {
      out += static_cast<char>(0xC0 | (v >> 6));
      out += static_cast<char>(0x80 | (v & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (v >> 12));
      out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (v & 0x3F));
    }
  }

  std::string SingleQuoted() {
    std::string out;
    for (++p_;; ++p_) {
      char c = At(p_);
      if (c == '\0' || c == '\n') throw Unsupported{};
      if (c == '\'') {
        if (At(p_ + 1) != '\'') break;
        ++p_;
      }
      out += c;
    }
    ++p_;
    return out;
  }

  void FlowList(YAML::Node& out) {
    Depth guard(depth_);
    out = YAML::Node(YAML::NodeType::Sequence);
    Place(out, MarkAt(p_), "?");
    RecordOf(out).set_style(YAML::EmitterStyle::Flow);
    ++p_;
    SkipFlowSpace();
    if (At(p_) == ']') {
      ++p_;
      return;
    }
    for (;;) {
      YAML::Node item = Slot();
      out.push_back(item);
      Inline(item, true);
      SkipFlowSpace();
      char c = At(p_);
      if (c == ']') break;
      if (c != ',') throw Unsupported{};
      ++p_;
      SkipFlowSpace();
      if (At(p_) == ']') break;
    }
    ++p_;
  }

  void FlowMap(YAML::Node& out) {
    Depth guard(depth_);
    out = YAML::Node(YAML::NodeType::Map);
    Place(out, MarkAt(p_), "?");
    RecordOf(out).set_style(YAML::EmitterStyle::Flow);
    ++p_;
    SkipFlowSpace();
    if (At(p_) == '}') {
      ++p_;
      return;
    }
    for (;;) {
      YAML::Node key;
      Inline(key, true, true);
      SkipFlowSpace();
      if (At(p_) != ':') throw Unsupported{};
      ++p_;
      SkipFlowSpace();
      YAML::Node value = Slot();
      char c = At(p_);
      if (c == ',' || c == '}') {
        value = Null(p_);
        out.force_insert(key, value);
      } else {
        out.force_insert(key, value);
        Inline(value, true);
        SkipFlowSpace();
        c = At(p_);
      }
      if (c == '}') break;
      if (c != ',') throw Unsupported{};
      ++p_;
      SkipFlowSpace();
      if (At(p_) == '}') break;
    }
    ++p_;
  }

  std::string_view t_;
  std::vector<size_t> starts_;  // where each line starts
  size_t p_ = 0;
  int depth_ = 0;
};

}  // namespace

std::optional<YAML::Node> YamlReader::Read(std::string_view text) {
  try {
    return Parser(text).Document();
  } catch (const Unsupported&) {
    return std::nullopt;
  }
}

YAML::Node YamlReader::Load(const std::string& text) {
  if (std::optional<YAML::Node> doc = Read(text)) return *doc;
  return YAML::Load(text);
}

YAML::Node YamlReader::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw YAML::BadFile(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Load(text);
}

}  // namespace mw
