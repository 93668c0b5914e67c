#pragma once
// The story viewer: full-screen pages of text over a picture, typed out line by line. Lives on the
// story dialog's text node ("Container/StoryItems/Text") and writes into its UI text. The game
// scene controller gives it the pages and calls InitAndStart; from then on every frame:
//   waiting  the first line starts one second after InitAndStart (taps are ignored meanwhile);
//   typing   a line appears at intervalForCharacterDisplay seconds per UTF-16 unit; a tap shows
//            it whole at once;
//   shown    a tap starts the next line, turns the page, or after the last line ends the story.
// Earlier lines of the page stay on screen, each followed by an empty line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/content_records.h"
#include "narrative/story_host.h"
#include "narrative/tap_latch.h"
#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class Text;
}

namespace kuroha {

class StoryController final : public engine::ComponentOf<StoryController> {
public:
    static constexpr const char* kTypeName = "StoryController";
    const char* TypeName() const override { return kTypeName; }

    // One page of a story: its lines in order.
    using ScenarioList = kuroha::ScenarioList;

    std::vector<ScenarioList> scenarioList;      // the pages of the story shown
    engine::Handle<engine::Text> uiText;         // where the page is written; empty: the Text on this node
    float intervalForCharacterDisplay = 0.05f;   // seconds per UTF-16 unit
    // The same for English lines: a Latin letter carries about half of what a kana does, so an
    // English line types at twice the pace and takes about as long as its Japanese line.
    float intervalForCharacterDisplayEN = 0.025f;
    bool englishLines = false;  // the pages hold English lines (set by the scene with the pages)
    std::string storyId;
    int32_t currentPage = 0;
    int32_t currentLine = 0;  // lines of the page already started: one past the line shown
    std::string currentText;  // the line being shown
    float timeUntilDisplay = 0.0f;  // typing time of the current line, seconds
    // Engine time since start when the current line began. Kept in double: a float of seconds since
    // start loses whole frames after a few hours, and the typing share is a difference of two times.
    double timeElapsed = 1.0;
    int32_t lastUpdateCharacter = -1;  // units shown last; -1 after a new line
    bool messageFlow = true;           // the current line is still being typed
    bool startFlag = false;            // lines are running
    float timeForStart = 10.0f;        // countdown before the first line; above 1.5 it does not run
    bool readyFlag = true;             // the countdown is running

    // Ends the story (with its id). Empty: the host's CloseStory.
    std::function<void(const std::string& storyId)> closeStory;
    // The game scene that opened the story; set by the scene when it opens one.
    std::function<StoryHost*()> findHost;

    // Resets the viewer for a new story; scenarioList must be set already. Clears the UI text.
    void InitAndStart(const std::string& receivedStoryId);
    // Starts the next line of the current page (an empty line when the page has no more).
    void SetNextLine();
    // Ends the story at once, in any state.
    void ButtonClickForSkipStory();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override { visitor.Visit(uiText); }

private:
    void RunCountdown();
    void HandleTap();
    void RunTyping();
    // Earlier lines of the page with their empty lines, then the first units of the current line.
    void ShowPageText(int units);
    void SetUiText(const std::string& text);
    void RequestClose();
    const ScenarioList* CurrentPage() const;

    TapLatch m_taps;
};

}  // namespace kuroha
