#pragma once
// The world: every live object, the frame loop and the deferred work of a frame.
//
// One frame (Step):
//   1. time advances by the fixed step; hooks of phase EarlyUpdate (network, input)
//   2. FixedUpdate, then hooks of phase Physics (step, trigger delivery)
//   3. Start of every component that has not started, then Update, in creation order
//   4. due Invoke calls, then routines whose wait is over (in start order)
//   5. hooks of phase Update (tweens, animators), LateUpdate, hooks of phase LateUpdate
//   6. EndOfFrame routines, hooks of phase EndOfFrame, a pending scene activation
//   7. due Destroy calls; destroyed objects' memory is released last
// Nothing is removed from a list while it is walked: destruction marks, the end of the frame
// compacts. Each phase walks its own list, in registration order, of the components whose
// class has that callback and that became enabled on an active object since the list was last
// compacted; a component registered during a walk is first visited by the next walk of its
// phase, as when every component was walked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;

enum class FramePhase { EarlyUpdate, Physics, Update, LateUpdate, EndOfFrame };

class World {
public:
    // Advances one frame of Time::fixedDeltaTime().
    static void Step();
    static void StepFrames(int frames);
    // Steps until at least `seconds` of unscaled time have passed.
    static void StepSeconds(float seconds);

    // Application events, delivered to every enabled component of every active object, as the
    // platform reports them (the app going to the background and back, quitting).
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();

    // Drops every object, routine, delayed call and pending load without running callbacks,
    // resets time, and runs the reset hooks of the engine's modules. Registrations of scenes
    // and templates are kept.
    static void Reset();

    // Engine modules (physics, tweens, animation, network) hook into the frame here. Hooks stay
    // registered across Reset.
    static int AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(int id);
    static void AddResetHook(std::function<void()> hook);

    // Every live component / object in creation order. Safe against additions during the walk.
    template <class F>
    static void ForEachComponent(F&& f) {
        const auto& list = ComponentList();
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (IsLive(c)) f(c);
        }
    }
    template <class F>
    static void ForEachObject(F&& f) {
        for (size_t i = 0; i < ObjectListSize(); ++i) {
            GameObject* g = ObjectAt(i);
            if (IsLive(g)) f(g);
        }
    }
    static const std::vector<GameObject*>& roots();
    static size_t objectCount();
    // Moves on whenever a component is added or an object may have become active or inactive,
    // so a cached look-up can tell when to look again. It only grows (Reset included): a stale
    // value only ever causes one more look.
    static uint64_t liveSetVersion() { return liveSetVersion_; }

    // Builds objects without lifecycle callbacks until the outermost EndConstruction, so that a
    // template or scene builder sets every field before Awake runs.
    static void BeginConstruction();
    static void EndConstruction();
    static bool constructing() { return constructionDepth_ > 0; }

    // Internal: used by GameObject, Component and Transform.
    static GameObject* CreateObject(std::string name, Transform* parent);
    static void RegisterComponent(Component* c);
    static void SyncComponent(Component* c);
    static void OnParentChanged(GameObject* g);
    static int RootIndex(const GameObject* g);
    static void ScheduleDestroy(Object* o, float delay);
    static void DestroyNow(Object* o);
    static void SetActive(GameObject* g, bool value);
    // Destroys every root not kept across loads (a scene change).
    static void DestroySceneObjects();

    // Delayed calls (Component::Invoke).
    static void AddInvoke(Component* owner, std::string_view key, float delay, float rate,
                          std::function<void()> fn);
    // key null: every delayed call of the owner.
    static void CancelInvokes(const Component* owner, const std::string_view* key);
    static bool HasInvoke(const Component* owner, const std::string_view* key);
    // The one stored copy of a delayed call's key; it lives as long as the program.
    static const std::string& InternInvokeKey(std::string_view key);

    static bool IsLive(const Component* c);
    static bool IsLive(const GameObject* g);

private:
    static const std::vector<Component*>& ComponentList();
    static size_t ObjectListSize();
    static GameObject* ObjectAt(size_t index);
    static void UpdateHierarchyState(GameObject* g, bool parentActive);
    // Puts a component that may now be enabled on an active object into the phase lists its
    // class needs.
    static void Track(Component* c);
    static void CompactPhases();
    static void SyncObject(GameObject* g);
    static void RunHooks(FramePhase phase);
    static void RunInvokes();
    static void RunDueDestroys();
    static void ReleaseDestroyed();

    static inline int constructionDepth_ = 0;
    static inline uint64_t liveSetVersion_ = 0;
};

}  // namespace engine
