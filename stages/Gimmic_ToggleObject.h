#pragma once
// The toggle panel: a row of dials, switches or lamps that the player steps through their states. Element i
// shows state input_num[i] (a sprite from its SpriteController, a colour, a position or a turn); the code is
// the decimal text of every state in element order with no separator. Taps arrive as key numbers: an
// element index to advance it, kCheck to compare now, kReset to put every element back to state 0. A right
// code raises `clear`; the panel never touches items, flags or views itself.
//
// The stage panels (St01_Input ... St07_Input_02) are this class with other data: their key sound, whether
// a right code locks the elements, companions coloured with the elements, a `faild` event, and for one of
// them a second answer.
#include <string>
#include <vector>

#include "gimmicks/SpriteController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

class Gimmic_ToggleObject : public mw::Component {
 public:
  // How an element shows its state.
  enum class Mode : int { Sprite = 0, Color = 1, Position = 2, Rotation = 3 };

  static constexpr int kCheck = 100;
  static constexpr int kReset = 101;

  Mode mode = Mode::Sprite;
  std::vector<mw::GameObject*> input_objs;     // the elements, in code order
  std::vector<mw::GameObject*> input_dummys;   // companions, coloured with their element where registered
  std::vector<SpriteController*> change_sprt;  // kept for the scene; each element carries its own switcher
  std::vector<mw::Vec3> change_transform;      // state s: local position or Euler angles (degrees)
  std::vector<mw::Color> change_color;         // state s: the element's colour
  // State s: the symbol shown with that colour, so the panel never relies on colour alone; drawn by the
  // child "Symbol" of each element and companion that has one; "" hides it (an unlit lamp).
  std::vector<std::string> change_symbol;
  std::vector<int> input_num;  // the state of each element, made when the object starts
  std::string answer_text;
  int input_max = 0;       // states per element: 0 .. input_max - 1
  bool autocheck = false;  // compare after every change
  mw::SceneEvent clear;
  mw::SceneEvent faild;  // raised on a wrong code by the panels that register it; nobody listens otherwise

  // The generic panel: key sound "common_btn02", and a right code locks the elements.
  Gimmic_ToggleObject() : Gimmic_ToggleObject("common_btn02", true) {}

  // Makes input_num: one state 0 per element.
  void Start() override;

  // A tap: plays the key sound, then advances element num (and compares when autocheck is on), compares
  // (kCheck) or resets (kReset, never followed by a compare). A number with no element is logged and ignored.
  void ToggleInput(int num);
  // Compares the code now: right locks the elements (where the panel locks) and raises clear; wrong raises
  // faild. A wrong code leaves the states as they are.
  void ToggleCheck();
  // Every state back to 0 and shown; the stage panels keep this keypad-style name for their reset.
  void TenkeyReset();
  // The code as it stands: each state's decimal text, joined.
  std::string EnteredCode() const;

  static void Register();

 protected:
  // A stage panel's data: its key sound ("" for none) and whether a right code locks the elements.
  Gimmic_ToggleObject(std::string key_sound, bool locks) : key_sound_(std::move(key_sound)), locks_(locks) {}

  // Decides what a complete code means; the generic rule is one answer, `clear` or `faild`.
  virtual void Judge(const std::string& code);
  // A wrong code: raises faild, and buzzes unless it is a step of a self-checking panel.
  void Refuse();
  // Switches every element's collider off (on: back on).
  void SetElementColliders(bool on);

  // Registers the fields and operations every toggle panel shares under `name`; each panel adds its answer
  // fields and its extras (companions, faild).
  template <class T>
  static mw::TypeBuilderFor<T> RegisterShared(const std::string& name);

  // After a reset, elements in Sprite mode take taps again (the panel a stage re-opens after an answer).
  bool reset_reopens_ = false;

 private:
  void ToggleElement(int num);
  void ShowState(int index, int state);
  // The symbol of `state` on the child "Symbol" of `holder`, when both exist.
  void ShowSymbol(mw::GameObject* holder, int state) const;
  std::string Owner() const;

  std::string key_sound_;
  bool locks_;
  bool stepping_ = false;  // comparing after an element step of a self-checking panel
};

namespace mw {

// Written as its number (0-3; other numbers show nothing) or its name: Sprite, Color, Position, Rotation.
template <>
struct FieldCodec<Gimmic_ToggleObject::Mode> {
  static void Read(const YAML::Node& n, Gimmic_ToggleObject::Mode& out, LoadContext& ctx);
};

}  // namespace mw

template <class T>
mw::TypeBuilderFor<T> Gimmic_ToggleObject::RegisterShared(const std::string& name) {
  auto builder = mw::TypeRegistry::Register<T>(name);
  builder.Field("mode", &Gimmic_ToggleObject::mode)
      .State("input_num", &Gimmic_ToggleObject::input_num)
      .State("reset_reopens", &Gimmic_ToggleObject::reset_reopens_)
      .Field("input_objs", &Gimmic_ToggleObject::input_objs)
      .Field("change_sprt", &Gimmic_ToggleObject::change_sprt)
      .Field("change_transform", &Gimmic_ToggleObject::change_transform)
      .Field("change_color", &Gimmic_ToggleObject::change_color)
      .Field("change_symbol", &Gimmic_ToggleObject::change_symbol)
      .Field("input_max", &Gimmic_ToggleObject::input_max)
      .Field("autocheck", &Gimmic_ToggleObject::autocheck)
      .Field("clear", &Gimmic_ToggleObject::clear)
      .Method("ToggleInput", &Gimmic_ToggleObject::ToggleInput)
      .Method("ToggleCheck", &Gimmic_ToggleObject::ToggleCheck)
      .Method("TenkeyReset", &Gimmic_ToggleObject::TenkeyReset);
  return builder;
}
