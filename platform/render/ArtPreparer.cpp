/*
 * Rasterises SVG text into surfaces on one worker thread, with mutex_ guarding what the callers
 * and the worker share. A job's key moves from queue_ to busy_ to done_, and Queue looks in all
 * three so that a picture is not made twice. wake_ rouses the worker for a job or the stop;
 * finished_ rouses callers waiting in Take or Drain when a job ends, with or without a surface.
 */
#include "platform/render/ArtPreparer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Threads.h"

namespace mw {

ArtPreparer::ArtPreparer() {
  if (Threads::available) worker_ = std::thread([this] { Work(); });
}

ArtPreparer::~ArtPreparer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // The worker has been joined, so done_ needs no lock here.
  for (auto& [key, done] : done_) SDL_FreeSurface(done.surface);
}

bool ArtPreparer::available() {
  return Threads::available;
}

void ArtPreparer::SetCache(const ArtCache& cache) {
  std::lock_guard<std::mutex> lock(mutex_);
  cache_ = cache;
}

void ArtPreparer::Queue(const std::string& name, std::string text, int width, int height) {
  if (!Threads::available) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Key key{name, width, height};
    if ((has_busy_ && busy_ == key) || done_.count(key)) return;
    for (const Job& j : queue_)
      if (j.key == key) return;
    queue_.push_back({std::move(key), std::move(text)});
  }
  wake_.notify_one();
}

bool ArtPreparer::Has(const std::string& name, int width, int height) {
  std::lock_guard<std::mutex> lock(mutex_);
  Key key{name, width, height};
  if ((has_busy_ && busy_ == key) || done_.count(key)) return true;
  return std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
}

bool ArtPreparer::Take(const std::string& name, int width, int height, Done& out) {
  std::unique_lock<std::mutex> lock(mutex_);
  Key key{name, width, height};
  // Only a waiting job can be dropped; one under way has left queue_ and is waited for below.
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; }),
               queue_.end());
  finished_.wait(lock, [&] { return !(has_busy_ && busy_ == key); });
  auto it = done_.find(key);
  if (it == done_.end()) return false;
  out = it->second;
  done_.erase(it);
  done_order_.erase(std::find(done_order_.begin(), done_order_.end(), key));
  return true;
}

void ArtPreparer::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Both conditions are needed: queue_ is already empty while the last job is still being
  // rasterised.
  finished_.wait(lock, [&] { return queue_.empty() && !has_busy_; });
}

std::vector<ArtPreparer::Done> ArtPreparer::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Done> out;
  for (const Key& key : done_order_) {
    out.push_back(done_[key]);
    done_.erase(key);
  }
  done_order_.clear();
  return out;
}

void ArtPreparer::Work() {
  for (;;) {
    Job job;
    ArtCache cache;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = job.key;
      has_busy_ = true;
      // Copied so that loading and rasterising run without the lock; a later SetCache counts from
      // the next job.
      cache = cache_;
    }
    const auto& [name, w, h] = job.key;
    const std::uint64_t key = ArtCache::KeyOf(job.text);
    Done done{name, w, h};
    done.surface = cache.enabled() ? cache.Load(key, w, h, &done.note) : nullptr;
    if (!done.surface) {
      // The stream reads job.text in place, without a copy, so the text must outlive it.
      SDL_RWops* rw = SDL_RWFromConstMem(job.text.data(), static_cast<int>(job.text.size()));
      done.surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
      if (rw) SDL_RWclose(rw);
      if (done.surface && cache.enabled()) cache.Store(key, done.surface);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      has_busy_ = false;
      // A failed job leaves no entry, so Take returns false and the same key can be queued again.
      if (done.surface) {
        done_order_.push_back(job.key);
        done_[job.key] = done;
      }
    }
    finished_.notify_all();
  }
}

}  // namespace mw
