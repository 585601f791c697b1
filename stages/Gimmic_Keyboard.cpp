/*
 * Judges a typed word against a list of answers and reports the result through two scene events.
 * Text comes in through TextInputFrom or TextInput and is stored trimmed in input_text, where
 * TextCheck later picks it up. The label only shows the entry, so what is compared is the stored
 * text and not what the label displays.
 */
#include "stages/Gimmic_Keyboard.h"

#include "engine/Buzz.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/TextInput.h"

namespace {
// Three bytes and a terminator, which is why TrimEnd takes sizeof minus 1 as the length.
constexpr char kIdeographicSpace[] = "\xE3\x80\x80";  // U+3000 in UTF-8
}

void Gimmic_Keyboard::InitInput() {
  ShowLine("");
}

void Gimmic_Keyboard::TextInput(const std::string& text) {
  input_text = TrimEnd(text);
}

void Gimmic_Keyboard::TextInputFrom(mw::GameObject* field) {
  auto* input = field ? field->GetComponent<mw::TextInput>() : nullptr;
  if (!input) {
    mw::Log::Warning(Owner() + ": " + (field ? field->name : std::string("null")) + " is no text field");
    return;
  }
  // The line shows the value as typed, trailing blanks included; only the stored copy is trimmed.
  ShowLine(input->value);
  TextInput(input->value);
}

void Gimmic_Keyboard::TextCheck() {
  // Tests whether any text has arrived, not whether it is empty: a field that was emptied has
  // stored "" and is compared like any other word.
  if (!input_text) return;
  const std::string word = TrimEnd(*input_text);
  for (const std::string& answer : answer_text) {
    if (word == answer) {
      clear.Invoke();
      // Stops at the first match, so clear is raised once even if the list holds the word twice.
      return;
    }
  }
  Buzz::WrongCode();
  faild.Invoke();
  // Only the label goes back to the prompt. input_text keeps the wrong word, so checking again
  // without typing fails again.
  ShowLine(init_text);
}

std::string Gimmic_Keyboard::TrimEnd(std::string text) {
  const size_t wide = sizeof kIdeographicSpace - 1;
  // Cuts one character per pass, so mixed endings go too: "cat", a space, U+3000 and a line feed
  // lose the line feed, then U+3000, then the space.
  for (;;) {
    if (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
      text.pop_back();
    } else if (text.size() >= wide && text.compare(text.size() - wide, wide, kIdeographicSpace) == 0) {
      text.resize(text.size() - wide);
    } else {
      return text;
    }
  }
}

void Gimmic_Keyboard::ShowLine(const std::string& text) {
  if (input_label)
    input_label->SetText(text);
  else
    mw::Log::Warning(Owner() + ": no input_label to show the entry");
}

std::string Gimmic_Keyboard::Owner() const {
  return (typeName().empty() ? std::string("keyboard") : typeName()) + " " + gameObject()->Path();
}

void Gimmic_Keyboard::Register() {
  mw::TypeRegistry::Register<Gimmic_Keyboard>("Gimmic_Keyboard")
      .Field("input_label", &Gimmic_Keyboard::input_label)
      .Field("init_text", &Gimmic_Keyboard::init_text)
      .Field("answer_text", &Gimmic_Keyboard::answer_text)
      .Field("clear", &Gimmic_Keyboard::clear)
      .Field("faild", &Gimmic_Keyboard::faild)
      .Method("InitInput", &Gimmic_Keyboard::InitInput)
      .Method("TextInput", &Gimmic_Keyboard::TextInput)
      .Method("TextInputFrom", &Gimmic_Keyboard::TextInputFrom)
      .Method("TextCheck", &Gimmic_Keyboard::TextCheck);
}
