/*
 * Small helpers that act on nodes. Kept nodes are held as weak handles in one class-wide list,
 * added only after the checks pass and emptied by DestroyAll, while the two components work on
 * their own node.
 */
#include "scene/scene_utilities.h"

#include "platform/device.h"
#include "platform/ui_text.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace kuroha {

void DontDestroyObjectManager::KeepAcrossScenes(engine::Node* obj) {
    engine::Engine* engine = engine::Engine::Current();
    if (!obj || !engine) return;
    // A node kept earlier no longer hangs under the scene root, so a second call stops here and
    // the list gets no duplicate.
    if (obj->Parent() != &engine->SceneRoot()) {
        engine::Log::Error("DontDestroyObjectManager: [" + obj->Name() + "] only a root object of the scene can be kept");
        return;
    }
    engine->KeepAcrossScenes(*obj);
    dontDestroyObjects.emplace_back(obj);
}

void DontDestroyObjectManager::DestroyAll() {
    for (const engine::Handle<engine::Node>& handle : dontDestroyObjects) {
        if (engine::Node* node = handle.Get()) node->Destroy();
    }
    dontDestroyObjects.clear();
}

void LanguageText::Start() {
    if (engine::Text* text = Owner().GetComponent<engine::Text>()) {
        text->text = engine::Device::LanguageName() == "Japanese" ? japanese : english;
    }
}

void Autodestruct::Update() {
    // Float steps of 0.05 from 1 land a hair above 0 after 20 frames; the slack keeps it at 20.
    constexpr float kSlack = 1e-5f;
    time -= kStepPerFrame;
    if (time <= kSlack) Owner().Destroy();
}

}  // namespace kuroha
