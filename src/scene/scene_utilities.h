#pragma once
// Small parts of the game scene: objects kept across scene switches, a self-destroying object for
// short-lived effects, a sign in the player's language, and a material holder the scene keeps for
// its shaders.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha {

// Objects that survive scene switches until DestroyAll. Class-wide list; main thread only.
class DontDestroyObjectManager {
public:
    DontDestroyObjectManager() = delete;

    // Moves the root node to the kept-across-scenes root and lists it. A node that is not a root of
    // the scene (or is gone, or without a running engine) is left alone with one log line.
    static void KeepAcrossScenes(engine::Node* obj);
    // Requests the destruction of every listed object that still lives and empties the list.
    static void DestroyAll();
    static std::size_t Count() { return dontDestroyObjects.size(); }

private:
    static inline std::vector<engine::Handle<engine::Node>> dontDestroyObjects;
};

// Destroys its own node once `time` has run down. The step is a fixed 0.05 per frame, not per
// second, so the default of 1 lives 20 frames at any frame rate.
class Autodestruct final : public engine::ComponentOf<Autodestruct> {
public:
    static constexpr const char* kTypeName = "Autodestruct";
    static constexpr float kStepPerFrame = 0.05f;
    const char* TypeName() const override { return kTypeName; }

    float time = 1.0f;

    void Update() override;
};

// A sign written into a view in both languages: at creation it puts the text of the player's
// language into the node's Text (Japanese for Japanese players, English otherwise) before it is
// first drawn.
class LanguageText final : public engine::ComponentOf<LanguageText> {
public:
    static constexpr const char* kTypeName = "LanguageText";
    const char* TypeName() const override { return kTypeName; }

    std::string japanese;
    std::string english;

    // Before the first frame, when a template's fields are all in (creation comes too early for a
    // component added by code).
    void Start() override;
};

// Holds the names of the materials the scene's shaders use; it has no behaviour.
class UpdateShader final : public engine::ComponentOf<UpdateShader> {
public:
    static constexpr const char* kTypeName = "UpdateShader";
    const char* TypeName() const override { return kTypeName; }

    std::vector<std::string> mats;
};

}  // namespace kuroha
