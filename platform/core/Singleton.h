#pragma once
// Base of the persistent single-instance managers. Instance finds the live component of type T in the
// loaded scenes, or creates an object "__" + the type's name with a T on it that survives scene changes.
// It lives in the engine layer because managers of every room (ads, net, audio, app) are built on it.
#include <string>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

template <class T>
class Singleton : public mw::Component {
 public:
  ~Singleton() override {
    if (instance == static_cast<Component*>(this)) instance = nullptr;
  }

  // The live instance; a missing one is found in the loaded scenes or created on the spot. Never null.
  static T* Instance() {
    if (instance && !instance->destroy_pending_) return instance;
    instance = mw::SceneManager::FindComponent<T>();
    if (!instance) {
      mw::GameObject* object = mw::SceneManager::CreateObject("__" + TypeName());
      mw::GameObject::DontDestroyOnLoad(object);
      T* created = object->AddComponent<T>();  // its Awake may already have set `instance`
      if (!instance) instance = created;
    }
    return instance;
  }

  // True when this component is (or now becomes) the instance; a duplicate destroys its own object.
  bool CheckInstance() {
    if (!instance) {
      instance = static_cast<T*>(this);
      return true;
    }
    if (Instance() != static_cast<Component*>(this)) {
      mw::GameObject::Destroy(gameObject());
      return false;
    }
    return true;
  }

  // The manager's own creation-step idiom: a duplicate destroys its object and answers false;
  // the instance is marked to survive scene changes when `survive` is set.
  bool KeepOnlyFirst(bool survive) {
    if (Instance() != static_cast<Component*>(this)) {
      mw::GameObject::Destroy(gameObject());
      return false;
    }
    if (survive && gameObject()->parent() == nullptr) mw::GameObject::DontDestroyOnLoad(gameObject());
    return true;
  }

  // Forgets the instance (tests that tear the engine down).
  static void ResetInstance() { instance = nullptr; }

 protected:
  static inline T* instance = nullptr;

 private:
  static std::string TypeName() {
    std::string n = mw::TypeRegistry::NameOf(std::type_index(typeid(T)));
    return n.empty() ? T::kTypeName : n;
  }
};
