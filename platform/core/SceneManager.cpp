/*
 * Owns the loaded scenes in one static state and carries out each change to them. A load,
 * immediate or queued, ends up in LoadSceneNow, which has the builder make the scene off-line,
 * clears the old ones for Single and passes it to Install to go live, awake and be announced. The
 * builder has to be set before the first load runs. Lookups go through the persistent scene first,
 * then the others in load order.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <stdexcept>

#include "platform/core/Log.h"

namespace mw {
namespace {
struct PendingLoad {
  std::string name;
  LoadMode mode;
  std::shared_ptr<SceneLoadOperation> op;
};
struct State {
  std::unique_ptr<Scene> persistent;
  std::vector<std::unique_ptr<Scene>> loaded;
  SceneManager::Builder builder;
  std::map<int, std::function<void(Scene&, LoadMode)>> listeners;
  int next_listener = 1;
  std::function<void(const std::string&)> before_awake;
  std::vector<PendingLoad> pending;
};
State& S() {
  static State s;
  if (!s.persistent) {
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    s.persistent->SetLive(true);
  }
  return s;
}
// Checks a parent before its children; an inactive or dying object hides its whole subtree, so
// with B inactive in A/B/C, C is not found.
GameObject* FindActiveByName(GameObject* o, const std::string& name) {
  if (!o->activeInHierarchy() || o->destroy_pending_) return nullptr;
  if (o->name == name) return o;
  for (size_t i = 0; i < o->children().size(); ++i)
    if (GameObject* g = FindActiveByName(o->children()[i].get(), name)) return g;
  return nullptr;
}
}  // namespace

void SceneManager::SetBuilder(Builder builder) {
  S().builder = std::move(builder);
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadMode mode) {
  State& s = S();
  if (!s.builder) throw std::runtime_error("no scene builder set; cannot load scene " + name);
  std::unique_ptr<Scene> scene = s.builder(name);  // throws on bad data; nothing changed yet
  if (!scene) throw std::runtime_error("scene " + name + " could not be built");
  // Unload erases the scene it is given, so taking the front each time ends the loop; the
  // persistent scene is not in this list and stays.
  if (mode == LoadMode::Single) {
    while (!s.loaded.empty()) Unload(s.loaded.front().get());
  }
  return Install(std::move(scene), mode);
}

Scene* SceneManager::Install(std::unique_ptr<Scene> scene, LoadMode mode) {
  State& s = S();
  Scene* raw = scene.get();
  if (s.before_awake) s.before_awake(raw->name());
  // Listed before waking, so lookups made in Awake already search the new scene.
  s.loaded.push_back(std::move(scene));
  raw->SetLive(true);
  // Awake may move a root to the persistent scene: walk a copy of the list
  std::vector<GameObject*> roots;
  for (auto& r : raw->roots()) roots.push_back(r.get());
  for (GameObject* r : roots) r->AwakeTree();
  Log::Info("scene loaded: " + raw->name());
  // A listener added during this round first hears the next load, and one removed by an earlier
  // listener is still called this time.
  auto listeners = s.listeners;  // a listener may remove itself
  for (auto& [id, fn] : listeners) fn(*raw, mode);
  return raw;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene_name_ = name;
  S().pending.push_back({name, mode, op});
  return op;
}

bool SceneManager::LoadPending() {
  return !S().pending.empty();
}

void SceneManager::ProcessPendingLoads() {
  State& s = S();
  while (!s.pending.empty()) {
    std::vector<PendingLoad> batch;
    // Emptying the queue first lets Awake or a listener queue another load without touching the
    // list being walked; the outer loop then runs it in this same call.
    batch.swap(s.pending);
    for (PendingLoad& p : batch) {
      try {
        LoadSceneNow(p.name, p.mode);
      } catch (const std::exception& e) {
        Log::Error("scene load failed: " + p.name + ": " + e.what());
        p.op->failed_ = true;
      }
      // Set on failure too, so whoever awaits isDone can go on, and has to ask failed() for the
      // outcome.
      p.op->done_ = true;
    }
  }
}

int SceneManager::AddLoadedListener(std::function<void(Scene&, LoadMode)> listener) {
  int id = S().next_listener++;
  S().listeners[id] = std::move(listener);
  return id;
}

void SceneManager::RemoveLoadedListener(int id) {
  S().listeners.erase(id);
}

void SceneManager::SetBeforeAwakeHook(std::function<void(const std::string&)> hook) {
  S().before_awake = std::move(hook);
}

// With A loaded and B added, A is active; once A is unloaded, B moves to the front and takes over.
Scene* SceneManager::ActiveScene() {
  State& s = S();
  return s.loaded.empty() ? nullptr : s.loaded.front().get();
}

Scene* SceneManager::PersistentScene() {
  return S().persistent.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  State& s = S();
  std::vector<Scene*> out{s.persistent.get()};
  for (auto& sc : s.loaded) out.push_back(sc.get());
  return out;
}

GameObject* SceneManager::CreateObject(std::string name) {
  Scene* target = ActiveScene();
  if (!target) target = PersistentScene();
  return target->CreateRoot(std::move(name));
}

GameObject* SceneManager::FindObject(const std::string& name) {
  for (Scene* s : LoadedScenes())
    for (size_t i = 0; i < s->roots().size(); ++i)
      if (GameObject* g = FindActiveByName(s->roots()[i].get(), name)) return g;
  return nullptr;
}

GameObject* SceneManager::FindPath(const std::string& path) {
  for (Scene* s : LoadedScenes())
    if (GameObject* g = s->Find(path)) return g;
  return nullptr;
}

void SceneManager::MoveToPersistent(GameObject* root) {
  Scene* from = root->scene();
  if (!from || from == PersistentScene()) return;
  std::unique_ptr<GameObject> owned = from->DetachRoot(root);
  if (owned) PersistentScene()->AdoptRoot(std::move(owned));
}

// The flush runs while the scene still exists, so its objects go before it does. Given the
// persistent scene, this empties it but finds no entry to erase; for a loaded one, the pointer is
// dead on return.
void SceneManager::Unload(Scene* scene) {
  State& s = S();
  for (size_t i = 0; i < scene->roots().size(); ++i) GameObject::Destroy(scene->roots()[i].get());
  GameObject::FlushDestroyed();
  for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it)
    if (it->get() == scene) {
      s.loaded.erase(it);
      break;
    }
}

// The builder, the listeners, the hook and the emptied persistent scene itself stay for the next
// use.
void SceneManager::Reset() {
  State& s = S();
  s.pending.clear();
  while (!s.loaded.empty()) Unload(s.loaded.front().get());
  for (size_t i = 0; i < s.persistent->roots().size(); ++i)
    GameObject::Destroy(s.persistent->roots()[i].get());
  GameObject::FlushDestroyed();
}

}  // namespace mw
