/*
 * Posts callables to a dispatcher and checks that Drain runs them on the calling thread, in the
 * order each thread posted them. One test posts from six threads while draining; the other covers
 * work that posts more work and work that throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"

namespace mw {
namespace {

TEST(MainThreadDispatcherTest, PostsFromManyThreadsAllRunInOrderPerThread) {
  MainThreadDispatcher dispatcher;
  constexpr int kThreads = 6;
  constexpr int kPosts = 500;
  std::vector<std::pair<int, int>> ran;  // touched only on this thread, inside Drain
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // t and i are captured by value because the loops move on before the work runs.
      for (int i = 0; i < kPosts; ++i) dispatcher.Post([&ran, t, i] { ran.emplace_back(t, i); });
    });
  // Drain while the threads are still posting, as the frame loop would.
  size_t drained = 0;
  // A lost post would keep this loop from reaching 6 * 500 = 3000.
  while (drained < size_t(kThreads * kPosts)) {
    drained += dispatcher.Drain();
    std::this_thread::yield();
  }
  for (auto& thread : threads) thread.join();

  ASSERT_EQ(ran.size(), size_t(kThreads * kPosts));
  std::vector<int> next(kThreads, 0);
  // Threads may interleave freely; next[t] only demands that thread t's own numbers arrive as 0,
  // 1, 2 and so on.
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
  EXPECT_EQ(dispatcher.Pending(), 0u);
}

TEST(MainThreadDispatcherTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  MainThreadDispatcher dispatcher;
  std::vector<std::string> ran;
  dispatcher.Post([&] {
    ran.push_back("first");
    dispatcher.Post([&] { ran.push_back("posted by first"); });
  });
  dispatcher.Post([&] { throw std::runtime_error("boom"); });
  dispatcher.Post([&] { ran.push_back("after the throw"); });

  Log::Clear();
  // The throwing callable counts as run and does not stop those behind it; the nested post stays
  // pending.
  EXPECT_EQ(dispatcher.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw"}));
  EXPECT_TRUE(Log::Contains("boom"));
  EXPECT_EQ(dispatcher.Pending(), 1u);

  EXPECT_EQ(dispatcher.Drain(), 1u);
  EXPECT_EQ(ran.back(), "posted by first");
  EXPECT_EQ(dispatcher.Drain(), 0u);
}

}  // namespace
}  // namespace mw
