/*
 * Loads a fixed list of sound files on one worker thread and hands each result over at most once
 * per load. Work moves a path from pending_ through busy_ to ready_, and Take removes it from
 * there; mutex_ guards these and taken_, while queue_ needs no lock because it stays unchanged
 * once the worker runs.
 */
#include "platform/audio/ClipPredecoder.h"

#include <SDL_mixer.h>

#include <utility>

#include "platform/core/Threads.h"

namespace mw {

ClipPredecoder::ClipPredecoder(std::vector<std::string> paths) : queue_(std::move(paths)) {
  if (!Threads::available || queue_.empty()) return;
  pending_.insert(queue_.begin(), queue_.end());
  worker_ = std::thread([this] { Work(); });
}

ClipPredecoder::~ClipPredecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // stop_ is read between clips, so this waits out a decode under way; afterwards ready_ can be
  // walked without the lock.
  if (worker_.joinable()) worker_.join();
  for (auto& [path, chunk] : ready_) Mix_FreeChunk(chunk);
}

void ClipPredecoder::Work() {
  for (const std::string& path : queue_) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      if (taken_.count(path)) {
        pending_.erase(path);
        continue;
      }
      // Set under the same lock as the taken_ check, so Take either finds the path busy and waits,
      // or marks it first and the worker skips it.
      busy_ = path;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_.clear();
      pending_.erase(path);
      if (chunk) ready_[path] = chunk;
    }
    done_.notify_all();
  }
}

bool ClipPredecoder::Pending(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.count(path) && !taken_.count(path);
}

Mix_Chunk* ClipPredecoder::Take(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return busy_ != path; });
  taken_.insert(path);
  auto it = ready_.find(path);
  if (it == ready_.end()) return nullptr;
  Mix_Chunk* chunk = it->second;
  ready_.erase(it);
  return chunk;
}

}  // namespace mw
