// Fuzz target for the boot reply reader: any bytes as the app server's reply, read and then taken
// apart the way the boot request applies it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InitData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  InitData reply;
  std::string error;
  if (!InitData::Parse(body, reply, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (body.size() > InitData::kMaxReplyBytes) std::abort();  // oversized replies never get through
  float f = 0;
  int i = 0;
  for (const auto* member : {&reply.pause_limit_secound, &reply.menu_limit_secound}) {
    if (InitData::ToFloat(*member, f) && !std::isfinite(f)) std::abort();
  }
  for (const auto* member : {&reply.menu_limit_count, &reply.ads_kidou}) InitData::ToInt(*member, i);
  if (InitData::IsOn(reply.apply) && *reply.apply != "1") std::abort();
  return 0;
}
