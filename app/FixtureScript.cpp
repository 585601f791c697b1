/*
 * Drives a small test scene whose handlers move a layer, raise a blocker and count the taps it
 * catches. Start runs a short introduction; after that the registered methods do the work when
 * called. Each step reports through Say, and the linked objects may be null.
 */
#include "app/FixtureScript.h"

#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void FixtureScript::Start() { StartRoutine("Intro", Intro()); }

mw::Routine FixtureScript::Intro() {
  Say("[ffcc33]Loading[-] the fixture...");
  co_await mw::WaitSeconds{1.0};
  Say("[66ff99]Ready.[-] Tap [66ccff]Move[-] to slide the layer.");
  mw::Log::Info("fixture ready");
}

void FixtureScript::MoveLayer() {
  // Without a layer the tap is not counted either.
  if (!layer) return;
  moves++;
  // Cycles through four places centred on zero: moves 1, 2, 3 and 4 give -0.5, 0.5, 1.5 and -1.5
  // times step.
  layer->localPosition.x = (moves % 4) * step - 1.5f * step;
  Say("Moved [66ccff]" + std::to_string(moves) + "[-] time" + (moves == 1 ? "" : "s") + ".");
  mw::Log::Info("fixture layer moved " + std::to_string(moves));
}

void FixtureScript::ShowBlocker() {
  if (blocker) blocker->SetActive(true);
  Say("[ff6666]Blocked:[-] the next tap is caught.");
}

void FixtureScript::BlockerTapped() {
  blocked_taps++;
  if (blocker) blocker->SetActive(false);
  Say("The blocker caught a tap.");
  mw::Log::Info("fixture blocker caught a tap");
}

void FixtureScript::Say(const std::string& text) {
  if (status) status->SetText(text);
}

void FixtureScript::Register() {
  mw::TypeRegistry::Register<FixtureScript>("FixtureScript")
      .Field("status", &FixtureScript::status)
      .Field("layer", &FixtureScript::layer)
      .Field("blocker", &FixtureScript::blocker)
      .Field("step", &FixtureScript::step)
      .Method("MoveLayer", &FixtureScript::MoveLayer)
      .Method("ShowBlocker", &FixtureScript::ShowBlocker)
      .Method("BlockerTapped", &FixtureScript::BlockerTapped);
}
