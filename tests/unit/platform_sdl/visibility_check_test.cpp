// The visibility check of automation scripts, on a few nodes under the headless front end: it
// measures with the font the renderer draws with, and where it says a text runs past its box the
// screenshot shows ink there.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/visibility_check.h"
#include "platform/ui_layout.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"
#include "unit/platform_sdl/front_end_test_scene.h"

namespace enginetest {
namespace {

using VisibilityCheck = HeadlessFrontEndTest;

engine::Text* AddText(engine::Node* parent, const char* name, engine::Vec2 position, engine::Vec2 size, std::string words) {
    engine::Node* node = parent->CreateChild(name);
    node->Rect().sizeDelta = size;
    node->SetAnchoredPosition(position);
    auto* text = node->AddComponent<engine::Text>();
    text->text = std::move(words);
    text->fontSize = 28;
    return text;
}

std::string Joined(const std::vector<std::string>& reasons) {
    std::string out;
    for (const std::string& r : reasons) out += (out.empty() ? "" : " | ") + r;
    return out;
}

// A scroll view 400 x 200 at the middle of the screen, scrolling vertically, whose content (400
// wide, pivot at its top) holds a label at the given y from the content's top and is the given height.
struct ScrollFixture {
    engine::ScrollView* view = nullptr;
    engine::Node* content = nullptr;
    engine::Text* label = nullptr;
};

ScrollFixture AddScroll(engine::Node* canvas, float labelY, float contentHeight) {
    ScrollFixture f;
    engine::Node* holder = canvas->CreateChild("List");
    holder->Rect().sizeDelta = {400, 200};
    f.view = holder->AddComponent<engine::ScrollView>();
    f.view->horizontal = false;
    engine::Node* viewport = holder->CreateChild("Viewport");
    viewport->Rect().anchorMin = {0, 0};
    viewport->Rect().anchorMax = {1, 1};
    f.content = viewport->CreateChild("Content");
    f.content->Rect().anchorMin = {0, 1};
    f.content->Rect().anchorMax = {1, 1};
    f.content->Rect().pivot = {0.5f, 1};
    f.content->Rect().sizeDelta = {0, contentHeight};
    f.view->viewport = viewport;
    f.view->content = f.content;
    engine::Node* row = f.content->CreateChild("Row");
    row->Rect().anchorMin = row->Rect().anchorMax = {0.5f, 1};
    row->Rect().sizeDelta = {380, 50};
    row->SetAnchoredPosition({0, -labelY - 25});
    f.label = row->AddComponent<engine::Text>();
    f.label->text = "A row of the list";
    return f;
}

TEST_F(VisibilityCheck, EachWayOfNotBeingSeenIsNamed) {
    struct Case {
        const char* name;
        std::function<engine::Text*(engine::Node* canvas)> build;
        const char* reason;  // "": fully visible
    };
    const Case cases[] = {
        {"a label inside its box", [](engine::Node* c) { return AddText(c, "Label", {0, 0}, {400, 60}, "Open the gate"); }, ""},
        {"a line wider than its unwrapped box",
         [](engine::Node* c) {
             engine::Text* t = AddText(c, "Label", {0, 0}, {120, 60}, "A sentence far wider than the box");
             t->wrap = false;
             return t;
         },
         "overflowing its box: line 1 runs"},
        {"more lines than the box is tall",
         [](engine::Node* c) {
             return AddText(c, "Label", {0, 0}, {200, 40}, "One line and then another and yet one more below them");
         },
         "overflowing its box: line 2 runs"},
        {"transparent", [](engine::Node* c) {
             engine::Text* t = AddText(c, "Label", {0, 0}, {400, 60}, "Faded away");
             t->color.a = 0.001f;
             return t;
         },
         "transparent (alpha 0)"},
        {"below the screen", [](engine::Node* c) { return AddText(c, "Label", {0, -700}, {400, 60}, "Fallen off"); },
         "off screen: line 1 lies outside the 750x1334 screen"},
        {"partly under an opaque picture drawn after it",
         [](engine::Node* c) {
             engine::Text* t = AddText(c, "Label", {0, 0}, {400, 60}, "Half hidden words");
             AddImage(c, "Lid", {0, 20}, {400, 20}, {0.2f, 0.2f, 0.2f, 1});  // over the upper half of the line
             return t;
         },
         "partly covered by UI/Lid (an opaque picture drawn in front of it)"},
        {"wholly under an opaque picture", [](engine::Node* c) {
             engine::Text* t = AddText(c, "Label", {0, 0}, {400, 60}, "Hidden");
             AddImage(c, "Lid", {0, 0}, {500, 200}, {0.2f, 0.2f, 0.2f, 1});
             return t;
         },
         "covered by UI/Lid"},
        {"under a see-through veil", [](engine::Node* c) {
             engine::Text* t = AddText(c, "Label", {0, 0}, {400, 60}, "Dimmed but read");
             AddImage(c, "Veil", {0, 0}, {750, 1334}, {0, 0, 0, 0.6f});
             return t;
         },
         ""},
        {"moved out of its viewport", [](engine::Node* c) { return AddScroll(c, 400, 200).label; },
         "clipped by viewport UI/List/Viewport: 1 of 1 lines (from line 1) outside it"},
    };
    AddCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* canvas = AddCanvas("UI", 0);
        engine::Text* text = c.build(canvas);
        const std::string reasons = Joined(engine::CheckNodeVisible(m_engine, m_frontEnd->Texts(), text->Owner()));
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(reasons, "");
        } else {
            EXPECT_NE(reasons.find(c.reason), std::string::npos) << reasons;
        }
        canvas->Destroy();
        m_frontEnd->RunFrame();  // the case's nodes go at the end of the frame
    }
}

TEST_F(VisibilityCheck, ShownTextsMayBeScrolledOutOfViewButNotOutOfReach) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 0);
    // The row lies below the viewport, inside a content 600 tall: scrolling brings it in.
    ScrollFixture reachable = AddScroll(canvas, 400, 600);
    EXPECT_EQ(Joined(engine::CheckNodeVisible(m_engine, m_frontEnd->Texts(), reachable.label->Owner())),
              "clipped by viewport UI/List/Viewport: 1 of 1 lines (from line 1) outside it")
        << "a single node is judged as it is seen now";
    EXPECT_TRUE(engine::CheckShownTexts(m_engine, m_frontEnd->Texts()).empty());
    // A content of no height cannot scroll at all: a row drawn outside it is never seen.
    reachable.content->Rect().sizeDelta = {0, 0};
    const std::vector<engine::TextNotVisible> texts = engine::CheckShownTexts(m_engine, m_frontEnd->Texts());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].path, "UI/List/Viewport/Content/Row");
    EXPECT_EQ(Joined(texts[0].reasons),
              "clipped by viewport UI/List/Viewport: 1 of 1 lines (from line 1) outside it, beyond where its scroll view "
              "can scroll");
    EXPECT_EQ(engine::DescribeTextsNotVisible(texts),
              "1 text not fully visible: UI/List/Viewport/Content/Row \"A row of the list\" (clipped by viewport "
              "UI/List/Viewport: 1 of 1 lines (from line 1) outside it, beyond where its scroll view can scroll)");
}

TEST_F(VisibilityCheck, ShownTextsLeaveOutWhatADialogHidesWhole) {
    AddCamera();
    engine::Node* room = AddCanvas("Room", 0);
    AddText(room, "Sign", {0, 0}, {300, 60}, "Behind the dialog");
    AddText(room, "Edge", {0, 290}, {300, 60}, "Half under the dialog");  // its line reaches 10 px under
    AddText(room, "Corner", {0, 500}, {300, 60}, "Clear of the dialog");
    engine::Node* dialogs = AddCanvas("Dialogs", 5);
    AddImage(dialogs, "Dialog", {0, 0}, {500, 600}, {0.1f, 0.1f, 0.1f, 1});
    const std::vector<engine::TextNotVisible> texts = engine::CheckShownTexts(m_engine, m_frontEnd->Texts());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].path, "Room/Edge");
    EXPECT_EQ(Joined(texts[0].reasons), "partly covered by Dialogs/Dialog (an opaque picture drawn in front of it)");
    // A dialog's dimmed backdrop over the whole screen: the room behind it is not what is shown now,
    // though a single node under the veil still reads as visible.
    engine::Image* veil = AddImage(dialogs, "Backdrop", {0, 0}, {750, 1334}, {0, 0, 0, 0.6f});
    veil->Owner().SetSiblingIndex(0);
    EXPECT_TRUE(engine::CheckShownTexts(m_engine, m_frontEnd->Texts()).empty());
    EXPECT_EQ(Joined(engine::CheckNodeVisible(m_engine, m_frontEnd->Texts(), *room->Find("Corner"))), "");
}

// Where the check says a line runs past its box, the renderer really draws ink past it.
TEST_F(VisibilityCheck, AnOverflowItNamesIsInkOnTheScreen) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 0);
    engine::Text* text = AddText(canvas, "Label", {0, 0}, {200, 40}, "First line here and a second line below it");
    text->color = {1, 1, 1, 1};
    const std::string reasons = Joined(engine::CheckNodeVisible(m_engine, m_frontEnd->Texts(), text->Owner()));
    ASSERT_NE(reasons.find("past its bottom edge"), std::string::npos) << reasons;
    engine::TexturePixels shot = Screenshot();
    int inkBelowBox = 0;
    for (int y = 667 + 20 + 2; y < 667 + 120; ++y) {
        for (int x = 375 - 100; x < 375 + 100; ++x) inkBelowBox += PixelAt(shot, x, y).r > 128;
    }
    EXPECT_GT(inkBelowBox, 20);
}

// A text that sizes its node to its lines: the hint detail's content grows with its text, so a long
// text is scrollable from its first line.
TEST_F(VisibilityCheck, ATextHeightFitGrowsTheContentToItsLines) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 0);
    ScrollFixture f = AddScroll(canvas, 0, 0);
    f.content->AddComponent<engine::VerticalLayout>()->fitHeightToChildren = true;
    f.label->text = "A long text. " + std::string(40, 'x') + " and many words that wrap over several lines of the box, "
                    "more than the view shows at once, so the player scrolls to read the rest of them.";
    f.label->wrap = true;
    f.label->Owner().AddComponent<engine::TextHeightFit>();
    engine::UpdateCanvases(m_engine);
    EXPECT_GT(f.content->RectSize().y, 200.0f) << "taller than the viewport";
    EXPECT_TRUE(engine::CheckShownTexts(m_engine, m_frontEnd->Texts()).empty());
    EXPECT_EQ(Joined(engine::CheckNodeVisible(m_engine, m_frontEnd->Texts(), f.label->Owner())).find("line 1 "),
              std::string::npos)
        << "its first line is in view";
}

}  // namespace
}  // namespace enginetest
