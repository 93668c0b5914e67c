#pragma once
// The simple line typer: types its lines one at a time into a UI text, and a tap starts the next
// line at once, finished or not. After the last line taps do nothing. The lines come from the
// scene ("scenarios"); nothing in the game's code gives it lines.
#include <cstdint>
#include <string>
#include <vector>

#include "narrative/tap_latch.h"
#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class Text;
}

namespace kuroha {

class TextController final : public engine::ComponentOf<TextController> {
public:
    static constexpr const char* kTypeName = "TextController";
    const char* TypeName() const override { return kTypeName; }

    std::vector<std::string> scenarios;         // the lines
    engine::Handle<engine::Text> uiText;        // empty: the Text on this node
    float intervalForCharacterDisplay = 0.05f;  // seconds per UTF-16 unit
    int32_t currentLine = 0;                    // lines started so far
    std::string currentText;
    float timeUntilDisplay = 0.0f;
    double timeElapsed = 1.0;  // engine time since start when the line began (see StoryController)
    int32_t lastUpdateCharacter = -1;
    std::string editedText;  // kept for the scene's own use; nothing reads it

    // Starts the next line; does nothing after the last one.
    void SetNextLine();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;  // starts line 0
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override { visitor.Visit(uiText); }

private:
    TapLatch m_taps;
};

}  // namespace kuroha
