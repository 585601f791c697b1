// The game: a portrait window, or headless runs driven by play scripts.
#include <CLI/CLI.hpp>

#include "app/GameApp.h"
#include "app/MainController.h"

// Each option is bound by reference to a field of o, so o is declared before the parser and filled
// while parse runs. The window-only and headless-only options are all accepted together here; the
// help texts alone say which kind of run each one belongs to.
int main(int argc, char** argv) {
  GameApp::Options o;
  CLI::App cli{"Morwick, an escape-adventure game"};
  cli.set_version_flag("--version", std::string("morwick ") + MainController::VERSION,
                       "Print the game's version and exit");
  cli.add_flag("--headless", o.headless, "No window and no sound; a fixed 1/60 s clock (default: a window)");
  cli.add_option("--scene", o.scene,
                 "First scene: a name under data/scenes/ or a .yaml file (default: ServerCheck, the boot)");
  cli.add_option("--script", o.script, "Play script that drives the run (headless; give --scene too)");
  cli.add_option("--prefs", o.prefs,
                 "Preference store file (default: prefs.sqlite3 in $XDG_DATA_HOME/morwick/)");
  cli.add_flag("--trace", o.trace, "Print one line per game event");
  cli.add_option("--screenshot", o.screenshot,
                 "Write the last frame to this PNG (software renderer, works headless)");
  cli.add_option("--data", o.data_dir,
                 "Run-time data folder (default: $MORWICK_DATA, else ../share/morwick beside the program, "
                 "else the checkout's data/ when run from a build tree)");
  // The check runs during parsing, so a negative count such as --frames -5 ends the program with
  // code 2 before GameApp::Run is reached. The same holds for --quit-after and --reload-every.
  cli.add_option("--frames", o.frames, "Headless without a script: frames to run (default 600)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--quit-after", o.quit_after,
                 "Window: quit after this many frames (default 0: never; benchmarks)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--reload-every", o.reload_every,
                 "Window: load the first scene again every this many frames, its art cached (default 0: "
                 "never; benchmarks)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--verbose", o.verbose, "Info-level log lines on stderr (default: warnings and errors)");
  cli.add_option("--server", o.server,
                 "Base URL of a reference server (default: the server of data/config/app.yaml)");
  cli.add_option("--ca-file", o.ca_file, "CA certificate to trust for the server (default: the system's)");
  cli.add_option("--seed", o.seed,
                 "Seed of the game's random draws (default: fixed headless, the clock in a window)");
  cli.add_flag("--offline", o.offline,
               "Ask no server at all: the boot takes its packaged settings at once (the web view and "
               "in-house page stay empty)");
  // Only the exact words "on" and "off" pass; anything else, "ON" included, is a parse error. Left
  // out, the option does not touch o.network.
  cli.add_option("--network", o.network,
                 "Force the network reachability: on or off (default: ask the system)")
      ->check(CLI::IsMember({"on", "off"}));
  // The exit codes promised here are kept in two places, the mapping after a parse error below and
  // the value GameApp::Run returns, so a change to either belongs in this text too.
  cli.footer(
      "Window keys:\n"
      "  Esc            back: closes the top panel, the close-up or the text\n"
      "  Enter, Space   advance the text\n"
      "  H              hints        M  menu (open or close)\n"
      "  U (hold)       turn the device over    S  shake it    arrow keys  tilt it\n"
      "\n"
      "Exit codes: 0 the run ended normally (a play script passed); 1 a play script's expect or step\n"
      "failed; 2 bad options, a bad scene, script or data file, no window, or a failed screenshot.\n"
      "\n"
      "Headless example (a play script starts from the scene given with --scene):\n"
      "  build/app/morwick --headless --offline --scene Stage01 --script tests/play/stage01_clear.play\n"
      "                    --prefs /tmp/morwick-try.sqlite3 --trace");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also reports --help and --version by throwing. exit prints the text or the error
    // message and returns 0 for those two, and the library's own nonzero code for a real mistake,
    // which is folded into the documented 2.
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }
  // Reached only with options that parsed; the result becomes the exit code of the process.
  return GameApp::Run(o);
}
