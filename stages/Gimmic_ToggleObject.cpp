/*
 * Steps a row of elements through numbered states and compares the joined states with an answer. A
 * key number enters at ToggleInput, which changes input_num, redraws that element through
 * ShowState and, on request or after each step, passes the code to Judge. input_num holds the
 * truth and the scene objects only mirror it. Start must run first, because it gives input_num its
 * size.
 */
#include "stages/Gimmic_ToggleObject.h"

#include <algorithm>

#include "engine/Buzz.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/Log.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Widget.h"

void Gimmic_ToggleObject::Start() {
  // Sized from input_objs, so the range check in ToggleInput accepts just the indexes that have an
  // element slot. Before this runs the list is empty and element keys are refused.
  input_num.assign(input_objs.size(), 0);
}

void Gimmic_ToggleObject::ToggleInput(int num) {
  // kCheck and kReset are set apart before the range test, since 100 and 101 are commands and not
  // indexes. The test also comes before the sound, so a refused key makes none.
  const bool element = num != kCheck && num != kReset;
  if (element && (num < 0 || num >= static_cast<int>(input_num.size()))) {
    mw::Log::Warning(Owner() + ": key " + std::to_string(num) + " has no element (" +
                     std::to_string(input_num.size()) + " elements)");
    return;
  }
  if (!key_sound_.empty())
    if (auto* audio = mw::AudioItemPlayer::Current()) audio->Play(key_sound_);
  if (num == kReset) {
    TenkeyReset();
    return;
  }
  if (element) {
    // ">=" rather than "==": a state written from outside above the range still wraps to 0
    int& s = input_num[num];
    // With input_max 3, repeated taps give 1, 2, 0, 1. With input_max 1 or 0 the element stays at
    // state 0.
    s = s + 1 >= input_max ? 0 : s + 1;
    ToggleElement(num);
    if (!autocheck) return;
    // each step of a self-checking panel is compared, but only a check the player asked for is an entry
    stepping_ = true;
    ToggleCheck();
    // Cleared right after the comparison, so a later kCheck with a wrong code buzzes again.
    stepping_ = false;
    return;
  }
  ToggleCheck();
}

void Gimmic_ToggleObject::ToggleCheck() {
  // Goes through the virtual Judge, so a derived panel can change what counts as right without
  // touching how the code is entered.
  Judge(EnteredCode());
}

void Gimmic_ToggleObject::Judge(const std::string& code) {
  if (code == answer_text) {
    // The elements are locked before the event, so a listener that switches colliders back on is
    // not overruled afterwards.
    if (locks_) SetElementColliders(false);
    clear.Invoke();
  } else {
    Refuse();
  }
}

void Gimmic_ToggleObject::Refuse() {
  if (!stepping_) Buzz::WrongCode();
  // Raised for silent steps too: on a self-checking panel faild follows every step that does not
  // complete the code.
  faild.Invoke();
}

void Gimmic_ToggleObject::TenkeyReset() {
  std::fill(input_num.begin(), input_num.end(), 0);
  for (int i = 0; i < static_cast<int>(input_objs.size()); ++i) ShowState(i, 0);
  // In the other modes a reset leaves the colliders alone, so elements locked by a right code stay
  // locked.
  if (reset_reopens_ && mode == Mode::Sprite) SetElementColliders(true);
}

std::string Gimmic_ToggleObject::EnteredCode() const {
  std::string code;
  // States 2, 0 and 1 give "201". Nothing separates or pads them, so answer_text has to be written
  // the same way.
  for (int s : input_num) code += std::to_string(s);
  return code;
}

void Gimmic_ToggleObject::SetElementColliders(bool on) {
  for (mw::GameObject* element : input_objs) {
    if (!element) continue;
    // Goes through all components, because an element may carry several colliders and each has to
    // be switched. The element itself stays visible.
    for (const auto& c : element->components())
      if (auto* collider = dynamic_cast<mw::Collider*>(c.get())) collider->SetEnabled(on);
  }
}

void Gimmic_ToggleObject::ToggleElement(int num) {
  ShowState(num, input_num[num]);
}

void Gimmic_ToggleObject::ShowState(int index, int state) {
  mw::GameObject* element = index < static_cast<int>(input_objs.size()) ? input_objs[index] : nullptr;
  if (!element) {
    mw::Log::Warning(Owner() + ": element " + std::to_string(index) + " is missing");
    return;
  }
  // Returns true, after logging, when the state has no entry in the list; the callers then leave
  // the element as it was. The sign is tested before the cast, as a negative number would turn
  // into a huge size.
  auto entry_missing = [&](const char* list, size_t size) {
    if (state >= 0 && static_cast<size_t>(state) < size) return false;
    mw::Log::Warning(Owner() + ": state " + std::to_string(state) + " is outside " + list + " (" +
                     std::to_string(size) + " entries)");
    return true;
  };
  switch (mode) {
    case Mode::Sprite:
      if (auto* sprites = element->GetComponent<SpriteController>())
        sprites->ChangeNum(state);  // logs a state outside its list
      else
        mw::Log::Warning(Owner() + ": element " + element->name + " has no SpriteController");
      break;
    case Mode::Color: {
      // Leaves before the companion and the symbols are touched, so a missing colour cannot put
      // them out of step with the element.
      if (entry_missing("change_color", change_color.size())) break;
      const mw::Color color = change_color[state];
      if (auto* widget = element->GetComponent<mw::Widget>())
        widget->color = color;
      else
        mw::Log::Warning(Owner() + ": element " + element->name + " has nothing to colour");
      // Companions pair with elements by index, and the list may be shorter or hold nulls: those
      // elements simply have none.
      mw::GameObject* dummy = index < static_cast<int>(input_dummys.size()) ? input_dummys[index] : nullptr;
      if (dummy)
        if (auto* widget = dummy->GetComponent<mw::Widget>()) widget->color = color;
      ShowSymbol(element, state);
      ShowSymbol(dummy, state);
      break;
    }
    case Mode::Position:
      if (!entry_missing("change_transform", change_transform.size()))
        element->localPosition = change_transform[state];
      break;
    case Mode::Rotation:
      if (!entry_missing("change_transform", change_transform.size()))
        element->localEulerAngles = change_transform[state];
      break;
  }
}

void Gimmic_ToggleObject::ShowSymbol(mw::GameObject* holder, int state) const {
  if (!holder || change_symbol.empty()) return;
  mw::GameObject* symbol = holder->Find("Symbol");
  auto* sprite = symbol ? symbol->GetComponent<mw::Sprite>() : nullptr;
  if (!sprite) return;
  // A colour without a symbol entry gives "", which hides the child below. The state was already
  // found inside change_color, so it is not negative here.
  const std::string name = static_cast<size_t>(state) < change_symbol.size() ? change_symbol[state] : "";
  sprite->sprite_name = name;
  symbol->SetActive(!name.empty());
}

std::string Gimmic_ToggleObject::Owner() const {
  return (typeName().empty() ? std::string("toggle panel") : typeName()) + " " + gameObject()->Path();
}

void Gimmic_ToggleObject::Register() {
  RegisterShared<Gimmic_ToggleObject>("Gimmic_ToggleObject")
      .Field("answer_text", &Gimmic_ToggleObject::answer_text);
}

void mw::FieldCodec<Gimmic_ToggleObject::Mode>::Read(const YAML::Node& n, Gimmic_ToggleObject::Mode& out,
                                                     LoadContext& ctx) {
  using Mode = Gimmic_ToggleObject::Mode;
  // A node that is not a scalar becomes "", matches no name and ends in the load error below.
  const std::string s = n.IsScalar() ? n.Scalar() : "";
  if (s == "Sprite")
    out = Mode::Sprite;
  else if (s == "Color")
    out = Mode::Color;
  else if (s == "Position")
    out = Mode::Position;
  else if (s == "Rotation")
    out = Mode::Rotation;
  else {
    // Text that is no known name is tried as a number: "2" gives Position, while "Spin" cannot be
    // converted and fails the load at this node.
    try {
      out = static_cast<Mode>(n.as<int>());
    } catch (const YAML::Exception&) {
      ctx.Fail(n, "expected a mode: Sprite, Color, Position, Rotation or its number");
    }
  }
}
