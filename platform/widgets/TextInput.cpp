/*
 * Edits a text value and tracks which field has the focus through one static pointer shared by all
 * fields. Focus and Blur keep that pointer and the per-field flag in step, while Type sends text
 * to whichever field Focused accepts. Append, Backspace and Clear raise on_change only after a
 * real change.
 */
#include "platform/widgets/TextInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace mw {
namespace {
bool Continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

size_t CountChars(const std::string& s) {
  size_t n = 0;
  for (unsigned char b : s)
    if (!Continuation(b)) ++n;
  return n;
}
}  // namespace

TextInput::~TextInput() {
  // Without this the shared pointer would dangle once the focused field is gone.
  if (focused_ == this) focused_ = nullptr;
}

TextInput* TextInput::Focused() {
  TextInput* f = focused_;
  // A field on an inactive or dying object gets no text, even while the pointer still names it.
  if (!f || !f->gameObject() || !f->gameObject()->activeInHierarchy() || f->gameObject()->destroyPending() ||
      f->destroy_pending_)
    return nullptr;
  return f;
}

bool TextInput::Type(const std::string& text) {
  TextInput* f = Focused();
  if (!f) return false;
  f->Append(text);
  return true;
}

void TextInput::Focus() {
  if (focused_ && focused_ != this) focused_->focused = false;
  focused_ = this;
  focused = true;
}

void TextInput::Blur() {
  focused = false;
  if (focused_ == this) focused_ = nullptr;
}

void TextInput::Append(const std::string& text) {
  std::string add = text;
  if (max_length > 0) {
    // A value already over the limit leaves no room, which keeps the unsigned subtraction from
    // wrapping. With max_length 5 and three characters held, room is 2, so "añb" is cut at byte 3,
    // before the b.
    size_t room = CountChars(value) >= static_cast<size_t>(max_length) ? 0 : max_length - CountChars(value);
    // cut in front of the first character that does not fit, never inside one
    size_t chars = 0, cut = add.size();
    for (size_t i = 0; i < add.size(); ++i) {
      if (Continuation(static_cast<unsigned char>(add[i]))) continue;
      if (chars == room) {
        cut = i;
        break;
      }
      ++chars;
    }
    add.resize(cut);
  }
  if (add.empty()) return;
  value += add;
  on_change.Invoke();
}

void TextInput::Backspace() {
  if (value.empty()) return;
  // Steps back to the lead byte so a multi-byte character goes whole.
  size_t i = value.size() - 1;
  while (i > 0 && Continuation(static_cast<unsigned char>(value[i]))) --i;
  value.erase(i);
  on_change.Invoke();
}

void TextInput::Clear() {
  if (value.empty()) return;
  value.clear();
  on_change.Invoke();
}

void TextInput::Submit() {
  // Blurring first lets an on_submit listener focus a field and have it stay focused.
  Blur();
  on_submit.Invoke();
}

void TextInput::Awake() {
  // A flag set beforehand does not set the shared pointer; this does.
  if (focused) Focus();
}

void TextInput::OnDisable() {
  Blur();
}

void TextInput::OnClick() {
  if (enabled()) Focus();
}

void TextInput::Register() {
  TypeRegistry::Register<TextInput>("TextInput")
      .Field("value", &TextInput::value)
      .Field("max_length", &TextInput::max_length)
      .Field("focused", &TextInput::focused)
      .Field("on_change", &TextInput::on_change)
      .Field("on_submit", &TextInput::on_submit)
      .Method("Focus", &TextInput::Focus)
      .Method("Submit", &TextInput::Submit)
      .Method("Clear", &TextInput::Clear);
}

}  // namespace mw
