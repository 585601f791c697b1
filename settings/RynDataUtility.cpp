#include "settings/RynDataUtility.h"

#include <utility>

#include "platform/core/DataFolder.h"

namespace Ryn::Extensions {

namespace {
std::string& Path() {
  static std::string path = mw::DataFolder::Path() + "/settings/RynDataAsset.yaml";
  return path;
}
}  // namespace

RynDataAsset& RynDataUtility::Storage() {
  // Never destroyed before exit and never replaced, so pointers handed out stay valid.
  static RynDataAsset assetdata;
  return assetdata;
}

RynDataAsset* RynDataUtility::LoadAsset() {
  RynDataAsset& assetdata = Storage();
  if (!loaded_) {
    assetdata = RynDataAsset::LoadFile(Path());  // leaves the old entries in place when it throws
    loaded_ = true;
  }
  return &assetdata;
}

const std::string& RynDataUtility::AssetPath() {
  return Path();
}

void RynDataUtility::SetAssetPath(const std::string& path) {
  Path() = path;
  Unload();
}

void RynDataUtility::Use(RynDataAsset table) {
  Storage() = std::move(table);
  loaded_ = true;
}

void RynDataUtility::Unload() {
  Storage() = RynDataAsset{};
  loaded_ = false;
}

}  // namespace Ryn::Extensions
