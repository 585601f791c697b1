#pragma once
// Loads the packaged settings table once and hands out that one object, so the readers (RynData) and
// the settings refresh work on the same entries.
#include <memory>
#include <string>

#include "settings/RynDataAsset.h"

namespace Ryn::Extensions {

class RynDataUtility {
 public:
  // The table, read from AssetPath() on the first call and cached; every later call returns the same
  // object. Throws mw::LoadError when the file is missing or malformed (call it at start-up so a broken
  // table stops the game with a message); after a throw the next call tries again.
  static RynDataAsset* LoadAsset();
  // The same object as LoadAsset.
  static RynDataAsset* GetAssetData() { return LoadAsset(); }

  // Where the packaged resource "Data/RynDataAsset" lives: data/settings/RynDataAsset.yaml unless set.
  static const std::string& AssetPath();
  // Points later loads elsewhere (--data, tests) and forgets the cached entries, so the next use reads
  // the new file into the same table object.
  static void SetAssetPath(const std::string& path);
  // Replaces the cached entries by `table` (tests, tools); the table object stays the same.
  static void Use(RynDataAsset table);
  // Forgets the cached entries; the next use reads AssetPath() again.
  static void Unload();

 private:
  static RynDataAsset& Storage();
  static inline bool loaded_ = false;
};

}  // namespace Ryn::Extensions
