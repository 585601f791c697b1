#pragma once
// Loaded scenes, scene changes (single or additive, immediate or asynchronous), the scene that
// survives changes, and lookups across everything loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace mw {

enum class LoadMode { Single, Additive };

// Progress of an asynchronous load; routines can await it (isDone).
class SceneLoadOperation {
 public:
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return scene_name_; }

 private:
  friend class SceneManager;
  std::string scene_name_;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  // Builds a scene by name (off-line, not live); throws a load error naming file and line on bad data.
  using Builder = std::function<std::unique_ptr<Scene>(const std::string& name)>;

  // The builder used for every load (the scene-file loader in the game; tests set their own).
  static void SetBuilder(Builder builder);
  // Loads at once, outside any frame (start-up, tests): with Single the old scenes (except the
  // surviving one) are destroyed first. Throws when the scene cannot be built; the current scenes stay.
  static Scene* LoadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);
  // Queues a load for the end of this frame, as the engine does for every scene change in play.
  static std::shared_ptr<SceneLoadOperation> LoadScene(const std::string& name,
                                                       LoadMode mode = LoadMode::Single);
  // The same, for callers that await the returned progress.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                            LoadMode mode = LoadMode::Single) {
    return LoadScene(name, mode);
  }
  // True while a queued load has not run yet.
  static bool LoadPending();
  // Runs the queued loads (end of frame); a failed load is logged and marked failed, nothing else changes.
  static void ProcessPendingLoads();
  // Called after every load with the new scene, once its objects are awake (the scene-loaded notification).
  static int AddLoadedListener(std::function<void(Scene&, LoadMode)> listener);
  static void RemoveLoadedListener(int id);
  // Called with a new scene's name before any of its components awake (the stage number is set here).
  static void SetBeforeAwakeHook(std::function<void(const std::string&)> hook);

  // The first loaded scene that is not the surviving one (new objects go here).
  static Scene* ActiveScene();
  // The scene whose objects survive scene changes; always present.
  static Scene* PersistentScene();
  // Every live scene, the persistent one first.
  static std::vector<Scene*> LoadedScenes();
  // A new root object in the active scene (or the persistent one when none is loaded).
  static GameObject* CreateObject(std::string name);
  // First active object named `name` in any loaded scene (like a global find by name).
  static GameObject* FindObject(const std::string& name);
  // First object by path in any loaded scene, inactive ones included.
  static GameObject* FindPath(const std::string& path);
  // First component of type T on an active object in the loaded scenes.
  template <class T>
  static T* FindComponent() {
    for (Scene* s : LoadedScenes())
      for (auto& r : s->roots())
        if (!r->destroyPending())
          if (T* t = r->GetComponentInChildren<T>(false)) return t;
    return nullptr;
  }

  // Moves a root object to the persistent scene.
  static void MoveToPersistent(GameObject* root);
  // Destroys a scene's objects (OnDestroy runs) and removes it.
  static void Unload(Scene* scene);
  // Unloads everything, the persistent scene too (engine shutdown, tests).
  static void Reset();

 private:
  static Scene* Install(std::unique_ptr<Scene> scene, LoadMode mode);
};

}  // namespace mw
