// The game: a portrait window, or headless runs driven by play scripts.
#include <CLI/CLI.hpp>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  GameApp::Options o;
  CLI::App cli{"Morwick, an escape-adventure game"};
  cli.add_flag("--headless", o.headless, "No window and no sound; a fixed 1/60 s clock");
  cli.add_option("--scene", o.scene, "First scene: a name under data/scenes/ or a .yaml file");
  cli.add_option("--script", o.script, "Play script that drives the run");
  cli.add_option("--prefs", o.prefs, "Preference store file to use");
  cli.add_flag("--trace", o.trace, "Print one line per game event");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG");
  cli.add_option("--data", o.data_dir, "Run-time data folder");
  cli.add_option("--frames", o.frames, "Headless without a script: frames to run")->check(CLI::NonNegativeNumber);
  cli.add_option("--quit-after", o.quit_after, "Window: quit after this many frames (benchmarks)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--verbose", o.verbose, "Info-level log lines on stderr");
  cli.add_option("--server", o.server, "Base URL of a reference server");
  cli.add_option("--ca-file", o.ca_file, "CA certificate to trust for the server");
  cli.add_flag("--offline", o.offline,
               "Ask no server at all: the boot takes its packaged settings at once (the web view and "
               "in-house page stay empty)");
  cli.add_option("--network", o.network, "Force the network reachability: on or off")
      ->check(CLI::IsMember({"on", "off"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }
  return GameApp::Run(o);
}
