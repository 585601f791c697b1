/*
 * Drives the frame: hooks and component callbacks run in a fixed order over the loaded scenes, and
 * objects are freed only after the component walks and routines are done. Hooks live in one list
 * filtered by phase, so those of a phase run in the order they were added. The exit request is
 * just a stored code and text that the caller of Tick has to poll.
 */
#include "platform/core/Engine.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace mw {
namespace {
struct Hook {
  int id;
  EnginePhase phase;
  std::string name;
  std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}
int next_hook = 1;

void RunHooks(EnginePhase phase) {
  auto& hooks = Hooks();
  for (size_t i = 0; i < hooks.size(); ++i)
    if (hooks[i].phase == phase) hooks[i].fn();
}

template <class Fn>
void Walk(GameObject* o, Fn& fn) {
  if (!o->activeInHierarchy() || o->destroy_pending_) return;
  // Indexed and re-read on each pass because a callback may add components, which can reallocate
  // the list; those added are visited in this same walk.
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->destroy_pending_ || !c->awoken_) continue;
    fn(c);
    // A callback may deactivate its own object, which ends the walk for its remaining components
    // and its children.
    if (!o->activeInHierarchy()) return;
  }
  for (size_t i = 0; i < o->children().size(); ++i) Walk(o->children()[i].get(), fn);
}

template <class Fn>
void ForEachLive(Fn fn) {
  // A component may move its root to the persistent scene mid-walk (DontDestroyOnLoad): walk a copy
  // of the root lists, visiting a moved root once. Destroy is deferred, so the pointers stay valid.
  std::vector<GameObject*> roots;
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& r : s->roots()) roots.push_back(r.get());
  for (GameObject* r : roots) Walk(r, fn);
}
}  // namespace

void Engine::Tick(float dt) {
  Time::BeginFrame(dt);
  RunHooks(EnginePhase::BeginFrame);
  Input::BeginFrame();
  RunHooks(EnginePhase::Input);
  ForEachLive([](Component* c) {
    if (!c->enabled()) return;
    if (!c->started_) {
      // Set before the call, so Start is not repeated if it leads back into a tick.
      c->started_ = true;
      c->Start();
      // Start may have disabled or destroyed the component, in which case its first Update is
      // skipped.
      if (!c->isActiveAndEnabled()) return;
    }
    c->Update();
  });
  RoutineScheduler::ResumeAll();
  ForEachLive([](Component* c) {
    // A component added after the Update walk has not had Start yet, so it waits for the next
    // frame.
    if (c->enabled() && c->started_) c->LateUpdate();
  });
  RunHooks(EnginePhase::AfterUpdate);
  GameObject::FlushDestroyed();
  RoutineScheduler::Sweep();
  SceneManager::ProcessPendingLoads();
  RunHooks(EnginePhase::EndFrame);
}

int Engine::AddHook(EnginePhase phase, std::string name, std::function<void()> fn) {
  int id = next_hook++;
  Hooks().push_back({id, phase, std::move(name), std::move(fn)});
  return id;
}

void Engine::RemoveHook(int id) {
  auto& hooks = Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (it->id == id) {
      hooks.erase(it);
      return;
    }
}

void Engine::BroadcastPause(bool paused) {
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

namespace {
int exit_code = 0;
std::string& ExitText() {
  // Allocated once and never freed, so the text stays valid even while other statics are being
  // destroyed at exit.
  static auto* text = new std::string();
  return *text;
}
}  // namespace

void Engine::RequestExit(int code, std::string reason) {
  if (exit_code != 0) return;  // the first reason is the one that counts
  exit_code = code;
  ExitText() = std::move(reason);
}

int Engine::ExitCode() {
  return exit_code;
}

const std::string& Engine::ExitReason() {
  return ExitText();
}

void Engine::Shutdown() {
  exit_code = 0;
  ExitText().clear();
  SceneManager::Reset();
  RoutineScheduler::Clear();
  Hooks().clear();
  Time::Reset();
  Input::Reset();
}

}  // namespace mw
