#pragma once
// Decodes clips on a worker thread ahead of their first play, so that starting one (the rain loop)
// costs the frame no decoding: SDL_mixer converts a whole clip to the device's rate and channels as it
// loads it, several milliseconds for a few seconds of sound. A clip asked for before the worker got to it
// is decoded by the caller as before. Builds with no threads (the web) decode nothing ahead.
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace mw {

class ClipPredecoder {
 public:
  // Decodes the .wav files at `paths`, in order (the mixer must stay open while this lives).
  explicit ClipPredecoder(std::vector<std::string> paths);
  ClipPredecoder(const ClipPredecoder&) = delete;
  ClipPredecoder& operator=(const ClipPredecoder&) = delete;
  // Stops the worker and frees the clips nobody took; call while the mixer is still open.
  ~ClipPredecoder();

  // The clip at `path`, decoded ahead (the caller owns it; waits while the worker decodes this very
  // clip); null when it was not decoded ahead (the worker leaves it alone from now on).
  Mix_Chunk* Take(const std::string& path);
  // True while the worker has yet to finish decoding the clip at `path` (and nobody took it).
  bool Pending(const std::string& path);

 private:
  void Work();

  std::vector<std::string> queue_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::map<std::string, Mix_Chunk*> ready_;
  std::set<std::string> taken_;    // asked for: not to be decoded ahead any more
  std::set<std::string> pending_;  // queued for the worker and not finished
  std::string busy_;               // being decoded now
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace mw
