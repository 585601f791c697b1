/*
 * Holds the ad service shared by the whole process, behind a mutex, and falls back to a simulated
 * one when none is set.
 */
#include "platform/providers/AdMediation.h"

#include <mutex>

#include "platform/providers/SimulatedAdMediation.h"

namespace mw {

namespace {
std::mutex& CurrentMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<AdMediation>& CurrentService() {
  static std::shared_ptr<AdMediation> service;
  return service;
}
}  // namespace

std::shared_ptr<AdMediation> AdMediation::Current() {
  std::lock_guard<std::mutex> lock(CurrentMutex());
  auto& service = CurrentService();
  if (!service) service = std::make_shared<SimulatedAdMediation>();
  return service;
}

// Passing null makes the next Current call build a fresh simulated service. Callers that still
// hold the old one keep it alive.
void AdMediation::SetCurrent(std::shared_ptr<AdMediation> service) {
  std::shared_ptr<AdMediation> old;
  {
    std::lock_guard<std::mutex> lock(CurrentMutex());
    old = std::move(CurrentService());
    CurrentService() = std::move(service);
  }
  // `old` goes away here, outside the lock (a simulated service joins its thread).
}

}  // namespace mw
