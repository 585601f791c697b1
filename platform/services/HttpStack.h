#pragma once
// The HTTP stack (libcurl and the two dozen libraries it brings: TLS, Kerberos, LDAP, SSH, ...) is not
// loaded with the program in desktop builds (MW_LAZY_CURL): the curl functions the web requests call are
// defined here and load libcurl on their first call, so a start that sends no request before its first
// frame does not pay for it. A window loads it on a worker once its first frame is up; a request asked
// for before that load is done waits in the pump rather than holding up its frame (see WebRequestPump).
// Builds that link libcurl (the web, MW_LAZY_CURL off) load nothing here.
namespace mw {

class HttpStack {
 public:
  // Starts loading libcurl on a worker thread (once; nothing when it is linked or there are no threads).
  static void LoadInBackground();
  // Loads libcurl now if not yet done (waiting for a load under way); false when it cannot be loaded.
  static bool Load();
  // Says that LoadInBackground is to come (a window calls it once its first frame is up, so that the
  // load does not slow that frame down); requests wait in the pump until then.
  static void LoadLater();
  // Waits for a load LoadInBackground started to end (libcurl must not be half loaded at exit).
  static void Settle();
  // Whether the stack is to be loaded, or is being loaded, on a worker (LoadLater, LoadInBackground);
  // never waits.
  static bool LoadingInBackground();
};

}  // namespace mw
