#pragma once
// The install-attribution service and the push-messaging service as the game sees them. The built-in
// provider only logs: it makes an instance for an API key and "connects" it, counting both so tests can
// tell whether the boot started the service. The key is handed to the provider and never logged.
// Push messaging has nothing to call: the game only needs it present.
#include <memory>
#include <string>

namespace mw {

class Attribution {
 public:
  Attribution() = default;
  Attribution(const Attribution&) = delete;
  Attribution& operator=(const Attribution&) = delete;
  virtual ~Attribution() = default;

  // The service the game talks to; the log-only one is made on first use. Never null.
  static std::shared_ptr<Attribution> Current();
  // Replaces the service (tests, another provider); null goes back to a fresh log-only one.
  static void SetCurrent(std::shared_ptr<Attribution> service);

  // Makes (or re-makes) the service instance for `api_key`; false for an empty key. Main thread.
  virtual bool GetInstance(const std::string& api_key);
  // Connects the instance; the outcome is not reported. Without an instance it only logs.
  virtual void Connect();

  // How many instances were made and connects asked for since this service was created.
  int instanceCount() const { return instances_; }
  int connectCount() const { return connects_; }

 protected:
  int instances_ = 0;
  int connects_ = 0;
  bool has_instance_ = false;
};

}  // namespace mw
