#include "engine/ItemManager.h"

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"

void ItemManager::InitItem() {}
void ItemManager::ItemEnable(const std::string& item_name, bool use) {}
void ItemManager::ItemDisable(const std::string& item_name) {}
void ItemManager::ChangeItemState(int box_num, const std::string& state) {}
void ItemManager::ItemAllReset() {}

void ItemManager::Register() {
  mw::TypeRegistry::Register<ItemManager>("ItemManager")
      .Field("item_setting", &ItemManager::item_setting)
      .Field("item_box", &ItemManager::item_box)
      .Method("ItemAllReset", &ItemManager::ItemAllReset);
}
