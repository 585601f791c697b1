#include "platform/audio/ClipPredecoder.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace mw {
namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

ClipPredecoder::ClipPredecoder(const std::string& folder, long min_bytes) {
  if (!kThreads) return;
  std::vector<std::pair<std::uintmax_t, std::string>> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code size_ec;
    const std::uintmax_t bytes = e.file_size(size_ec);
    if (e.path().extension() == ".wav" && !size_ec && bytes >= static_cast<std::uintmax_t>(min_bytes))
      found.emplace_back(bytes, e.path().string());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& f : found) queue_.push_back(std::move(f.second));
  if (!queue_.empty()) worker_ = std::thread([this] { Work(); });
}

ClipPredecoder::~ClipPredecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  if (worker_.joinable()) worker_.join();
  for (auto& [path, chunk] : ready_) Mix_FreeChunk(chunk);
}

void ClipPredecoder::Work() {
  for (const std::string& path : queue_) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      if (taken_.count(path)) continue;
      busy_ = path;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_.clear();
      if (chunk) ready_[path] = chunk;
    }
    done_.notify_all();
  }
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
