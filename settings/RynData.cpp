/*
 * Fetches the shared settings table for the typed reads and, when loading throws LoadError, puts
 * an empty table in its place.
 */
#include "settings/RynData.h"

#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "settings/RynDataUtility.h"

namespace Ryn {

const RynDataAsset& RynData::data() {
  try {
    return *Extensions::RynDataUtility::LoadAsset();
  } catch (const mw::LoadError& e) {
    mw::Log::Error(std::string("settings table not loaded, using defaults: ") + e.what());
    // Must happen before GetAssetData hands the table out.
    Extensions::RynDataUtility::Use(RynDataAsset{});
    return *Extensions::RynDataUtility::GetAssetData();
  }
}

bool RynData::HasKey(const std::string& key) {
  return data().HasKey(key);
}

}  // namespace Ryn
