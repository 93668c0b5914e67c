#pragma once
// One instance per component type in the live scene, found on first use.
//   T::Instance(): the remembered instance, or the first component of type T in the live tree
//   (remembered from then on); nullptr with one log line when no node carries one.
// The remembered instance is a weak handle, so a destroyed instance is looked up again.
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"

namespace kuroha {

template <typename T>
class SceneSingleton {
public:
    static T* Instance() {
        if (T* t = s_instance.Get(); t && !t->IsDestroying()) return t;
        s_instance = FindInLiveTree();
        if (T* t = s_instance.Get()) return t;
        engine::Log::Error(std::string("SceneSingleton: [") + T::kTypeName + "] no scene object carries it");
        return nullptr;
    }
    // The instance without a log line when there is none.
    static T* FindInstance() {
        if (T* t = s_instance.Get(); t && !t->IsDestroying()) return t;
        s_instance = FindInLiveTree();
        return s_instance.Get();
    }
    static void SetInstance(T* instance) { s_instance = instance; }

private:
    static T* FindInLiveTree() {
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        if (T* t = engine->SceneRoot().GetComponentInChildren<T>(true)) return t;
        return engine->PersistentRoot().GetComponentInChildren<T>(true);
    }
    static inline engine::Handle<T> s_instance;
};

}  // namespace kuroha
