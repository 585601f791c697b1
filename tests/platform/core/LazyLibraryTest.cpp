#include <gtest/gtest.h>

#include <string>

#include "platform/core/LazyLibrary.h"
#include "platform/core/Log.h"

namespace mw {
namespace {

double (*g_cos)(double) = nullptr;
double (*g_missing)(double) = nullptr;

void BindCos(LazyLibrary& lib) {
  lib.Bind(g_cos, "cos");
}
void BindCosAndAMissingFunction(LazyLibrary& lib) {
  lib.Bind(g_cos, "cos");
  lib.Bind(g_missing, "mw_no_such_function");
}

TEST(LazyLibraryTest, LoadsOnceAndRefusesAMissingLibraryOrFunction) {
  struct Case {
    const char* soname;
    LazyLibrary::Binder bind;
    bool loads;
    const char* warning;
  };
  const Case cases[] = {
      {"libm.so.6", BindCos, true, nullptr},
      {"libmw-no-such-library.so.0", BindCos, false, "test: cannot load libmw-no-such-library.so.0"},
      {"libm.so.6", BindCosAndAMissingFunction, false, "test: the libm.so.6 found lacks functions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soname);
    Log::Clear();
    g_cos = nullptr;
    LazyLibrary lib(c.soname, "test", c.bind);
    EXPECT_FALSE(lib.Finished());  // asking does not load
    EXPECT_FALSE(lib.Ready());
    lib.Settle();  // no worker was started: nothing to wait for, nothing loaded
    EXPECT_FALSE(lib.Finished());
    EXPECT_EQ(lib.Load(), c.loads);
    EXPECT_EQ(lib.Load(), c.loads);  // the answer of the first load stands
    EXPECT_TRUE(lib.Finished());
    EXPECT_EQ(lib.Ready(), c.loads);
    if (c.loads) {
      EXPECT_DOUBLE_EQ(g_cos(0.0), 1.0);
    }
    if (c.warning) {
      EXPECT_TRUE(Log::Contains(c.warning));
    }
  }
}

TEST(LazyLibraryTest, ALoadUnderWayOnAWorkerIsWaitedFor) {
  g_cos = nullptr;
  // as the game's own: the worker may still be starting when the test ends
  static LazyLibrary lib("libm.so.6", "test", BindCos);
  lib.LoadInBackground();
  lib.LoadInBackground();  // one worker only
  lib.Settle();  // as at exit: the worker's load has ended
  EXPECT_TRUE(lib.Finished());
  ASSERT_TRUE(lib.Load());
  EXPECT_DOUBLE_EQ(g_cos(0.0), 1.0);
}

}  // namespace
}  // namespace mw
