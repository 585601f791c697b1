#pragma once
// Puts the game together: registers every component type, reads the configuration, opens the
// preference store, sets up audio, the trace and the per-frame services, loads the first scene, then
// plays in the window or runs headless (optionally driven by a play script).
#include <cstdint>
#include <optional>
#include <string>

class GameApp {
 public:
  struct Options {
    bool headless = false;
    std::string scene;   // first scene: name or .yaml path ("" = the boot scene, or the fixture)
    std::string script;  // play script (headless)
    std::string prefs;   // preference store file ("" = the default per-user file)
    bool trace = false;
    std::string screenshot;  // PNG of the last frame
    std::string data_dir;    // run-time data ("" = found at run time, see mw::DataFolder)
    int frames = 600;        // headless without a script
    int quit_after = 0;      // window: quit after this many presented frames (0 = play on)
    int reload_every =
        0;  // window: load the first scene again every this many frames (0 = never; benchmarks)
    bool verbose = false;
    std::string server;    // reference server base URL
    std::string ca_file;   // CA to trust for it
    bool offline = false;  // ask no server: packaged settings at once, no request leaves the game
    std::string network;   // "on"/"off" forces the network reachability the boot sees; "" asks the system
    std::optional<uint64_t>
        seed;  // seed of the random draws (unset: the fixed seed headless, the clock in the window)
  };

  // Runs the game; returns the process exit code (0 ok, 1 a failed play script, 2 bad data or options).
  static int Run(const Options& options);
};
