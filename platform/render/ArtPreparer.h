#pragma once
// Rasterises pictures on a worker thread, ahead of their first sight: the renderer queues the art of
// hidden panels while the screen is covered, and the frame thread only turns finished pictures into
// textures. Each job reads back the disk cache first and stores what it rasterised there. Builds with
// no threads (the web) have no worker: available() is false and nothing is queued.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/render/ArtCache.h"

struct SDL_Surface;

namespace mw {

class ArtPreparer {
 public:
  // A finished picture: the rasteriser's surface (owned by whoever takes it) and the note the disk
  // cache kept with it (0 when it was rasterised now).
  struct Done {
    std::string name;
    int width = 0, height = 0;  // the size it was rasterised at
    SDL_Surface* surface = nullptr;
    std::uint32_t note = 0;
  };

  ArtPreparer();
  ArtPreparer(const ArtPreparer&) = delete;
  ArtPreparer& operator=(const ArtPreparer&) = delete;
  // Stops the worker (after the job under way) and frees what nobody took.
  ~ArtPreparer();

  // There is a worker to queue jobs for.
  static bool available();
  // Pictures from now on are read from and kept in `cache` (copied).
  void SetCache(const ArtCache& cache);
  // Queues the SVG `text` of `name` to be rasterised at width x height (once per name and size).
  void Queue(const std::string& name, std::string text, int width, int height);
  // The job for `name` at width x height is queued, under way or finished and not yet taken.
  bool Has(const std::string& name, int width, int height);
  // The finished picture of that job, waiting for it while it is under way; a job not started yet is
  // dropped. False when there is none.
  bool Take(const std::string& name, int width, int height, Done& out);
  // Waits until every queued job is finished (tests).
  void Drain();
  // The oldest finished picture; false when none is finished.
  bool TakeFinished(Done& out);

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Job {
    Key key;
    std::string text;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::map<Key, Done> done_;
  std::vector<Key> done_order_;
  Key busy_;
  bool has_busy_ = false;
  bool stop_ = false;
  ArtCache cache_;
  std::thread worker_;
};

}  // namespace mw
