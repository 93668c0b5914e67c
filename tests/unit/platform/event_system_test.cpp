/*
 * Drives pointer presses, moves and releases through the event system against real canvases and
 * checks which node each one reaches. Each test builds a small scene, calls Fit to update the
 * canvases, then sends screen positions, mostly converted from canvas pixels. In the click and
 * drag tests, receivers append lines to one shared journal, which is compared with the expected
 * order. Hit testing is static and needs no press state, while clicks and drags go through the
 * scene's own event system object, which remembers the press between calls.
 */
#include "platform/event_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_event_trigger.h"
#include "platform/ui_image.h"
#include "platform/ui_scroll_view.h"
#include "unit/platform/ui_test_util.h"

using engine::Button;
using engine::Camera;
using engine::Canvas;
using engine::Engine;
using engine::EventSystem;
using engine::EventTrigger;
using engine::Image;
using engine::Node;
using engine::PointerEventData;
using engine::PointerEventType;
using engine::Vec2;
using Lines = std::vector<std::string>;

namespace {

// A receiver that writes what it hears, for the event types it is given.
class Probe final : public engine::ComponentOf<Probe>, public engine::PointerHandler {
public:
    // Keeps a bare pointer to the journal, which must therefore outlive the node that owns the
    // probe.
    Probe(Lines* journal, std::string tag, std::vector<PointerEventType> types)
        : m_journal(journal), m_tag(std::move(tag)), m_types(std::move(types)) {}
    const char* TypeName() const override { return "Probe"; }
    // The list decides which events the probe claims; a probe without drag types lets a drag pass
    // to an ancestor that has them.
    bool HandlesPointerEvent(PointerEventType type) const override {
        return std::find(m_types.begin(), m_types.end(), type) != m_types.end();
    }
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

private:
    void Add(const char* what) { m_journal->push_back(m_tag + "." + what); }
    Lines* m_journal;
    std::string m_tag;
    std::vector<PointerEventType> m_types;
};

// Two separate sets let a test put the press on one node and the drag on its parent.
const std::vector<PointerEventType> kPressTypes = {PointerEventType::PointerDown, PointerEventType::PointerUp,
                                                   PointerEventType::PointerClick};
const std::vector<PointerEventType> kDragTypes = {PointerEventType::BeginDrag, PointerEventType::Drag,
                                                  PointerEventType::EndDrag};

// The design frame (750 x 1334 pixels) seen by a main camera of half-height 5; a canvas pixel is
// a screen pixel, with the canvas origin at the screen's centre.
struct Screen {
    Lines journal;  // outlives the engine
    Engine engine;
    Camera* camera = nullptr;
    EventSystem events;

    // The camera must exist before AddCanvas runs, which hands this pointer to every canvas it
    // makes.
    Screen() {
        Node* eye = engine.CreateNode("Main Camera");
        eye->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->isMain = true;
    }
    Node* AddCanvas(const char* name, int sortingOrder) {
        Node* n = engine.CreateNode(name);
        auto* canvas = n->AddComponent<Canvas>();
        canvas->worldCamera = camera;
        canvas->sortingOrder = sortingOrder;
        return n;
    }
    // Runs the canvas update for the whole engine. An image added to an already fitted canvas, as
    // in the viewport test, is found without a second call.
    void Fit() { engine::UpdateCanvases(engine); }
    // Canvas y grows upwards and screen y downwards, hence the minus: canvas (300, 500) becomes
    // screen (675, 167).
    static Vec2 ScreenAt(Vec2 canvasPixel) { return {375 + canvasPixel.x, 667 - canvasPixel.y}; }
    // Press and release fall on the same point with no move between, so no drag can start.
    void Tap(Vec2 canvasPixel) {
        events.PointerDown(ScreenAt(canvasPixel));
        events.PointerUp(ScreenAt(canvasPixel));
    }
    Button* AddButton(Node* node, const char* tag) {
        auto* button = node->AddComponent<Button>();
        // The callback keeps this scene's address and the tag pointer, so the scene must not move
        // and the tag must outlive the button; the tests pass string literals.
        button->AddOnClick([this, tag] { journal.push_back(std::string(tag) + ".Click"); });
        return button;
    }
};

// An image of the given size centred at a canvas pixel.
Node* AddImage(Node* parent, const char* name, Vec2 centre = {}, Vec2 size = {100, 100}) {
    // With the default size the image covers 50 canvas pixels to each side of its centre.
    Node* n = enginetest::CreateRectNode(*parent, name, size);
    n->SetAnchoredPosition(centre);
    n->AddComponent<Image>();
    return n;
}

std::vector<std::string> RaycastNames(Vec2 screen) {
    std::vector<std::string> names;
    // Keeps the order of the raycast, so comparing the list checks the order as well as the set of
    // hits.
    for (const engine::RaycastResult& r : EventSystem::Raycast(screen)) names.push_back(r.node->Name());
    return names;
}

// ---------------------------------------------------------------- hit test order

TEST(EventSystemRaycast, ListsHitsTopmostFirst) {
    Screen s;
    Node* back = s.AddCanvas("Back", 0);
    Node* front = s.AddCanvas("Front", 1);
    Node* same = s.AddCanvas("SameOrderLater", 0);
    Node* panel = AddImage(back, "panel", {}, {400, 400});
    AddImage(panel, "panelChild");
    AddImage(back, "laterSibling");
    AddImage(front, "frontImage");
    AddImage(same, "sameOrderImage");
    Node* nested = back->CreateChild("Nested");
    nested->Rect().sizeDelta = {300, 300};
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 5;
    AddImage(nested, "nestedImage");
    // Spans x 250 to 350 and y 450 to 550, clear of the 400-pixel panel, so it is absent from the
    // list at the centre and alone at its own.
    AddImage(back, "elsewhere", {300, 500});
    s.Fit();
    // Sorting order first (the overriding nested canvas beats every root), then a later root
    // canvas of the same order, then hierarchy order within a canvas.
    EXPECT_EQ(RaycastNames(Screen::ScreenAt({0, 0})),
              (std::vector<std::string>{"nestedImage", "frontImage", "sameOrderImage", "laterSibling", "panelChild", "panel"}));
    EXPECT_EQ(RaycastNames(Screen::ScreenAt({300, 500})), (std::vector<std::string>{"elsewhere"}));
    EXPECT_TRUE(RaycastNames(Screen::ScreenAt({-300, -500})).empty());
}

TEST(EventSystemRaycast, SkipsGraphicsThatTakeNoPointerEvents) {
    struct Case {
        const char* name;
        void (*change)(Node& image);
        bool hit;
    };
    // Each row after the first changes one thing on a fresh scene. Alpha has no say in hit
    // testing, and a node is already out once Destroy is called, before the engine takes a step.
    const Case cases[] = {
        {"as made", [](Node&) {}, true},
        {"fully transparent still takes taps", [](Node& n) { n.GetComponent<Image>()->SetAlpha(0); }, true},
        {"raycastTarget off", [](Node& n) { n.GetComponent<Image>()->raycastTarget = false; }, false},
        {"image disabled", [](Node& n) { n.GetComponent<Image>()->SetEnabled(false); }, false},
        {"node inactive", [](Node& n) { n.SetActive(false); }, false},
        {"parent inactive", [](Node& n) { n.Parent()->SetActive(false); }, false},
        {"canvas disabled", [](Node& n) { n.Parent()->Parent()->GetComponent<Canvas>()->SetEnabled(false); }, false},
        {"destroy requested", [](Node& n) { n.Destroy(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        Node* canvas = s.AddCanvas("UI", 0);
        // The plain group between canvas and image gives the table a parent to deactivate without
        // touching the canvas; it has no image, so it can't be hit itself.
        Node* group = enginetest::CreateRectNode(*canvas, "group", {200, 200});
        Node* image = AddImage(group, "image");
        s.Fit();
        c.change(*image);
        EXPECT_EQ(EventSystem::IsPointerOverInterface(Screen::ScreenAt({10, 10})), c.hit);
    }
}

TEST(EventSystemRaycast, HonoursTheCameraViewportAndScale) {
    Screen s;
    // In screen pixels this is y 0 to 667, so the centre used below is y 333.
    s.camera->viewport = {0, 0.5f, 1, 0.5f};  // upper half of the screen
    Node* canvas = s.AddCanvas("UI", 0);
    s.Fit();
    Node* image = AddImage(canvas, "image", {}, {100, 100});
    EXPECT_EQ(RaycastNames({375, 333}), (std::vector<std::string>{"image"})) << "centre of the upper half";
    EXPECT_TRUE(RaycastNames({375, 1000}).empty()) << "outside the camera's viewport";
    // Three times 100 makes the image 300 canvas pixels wide, 150 to each side of the centre.
    image->SetLocalScale({3, 1, 1});
    // The upper half is 750 x 667 screen pixels for a 750 x 1334 reference: the canvas scale
    // factor is 0.5, so 150 canvas pixels to the right are 75 screen pixels.
    EXPECT_EQ(RaycastNames({375 + 70, 333}), (std::vector<std::string>{"image"}));
    EXPECT_TRUE(RaycastNames({375 + 80, 333}).empty());
}

TEST(EventSystemRaycast, FindsImagesOnAWorldCanvasThroughTheMainCamera) {
    Screen s;
    Node* room = s.engine.CreateNode("RoomCanvas");
    auto* canvas = room->AddComponent<Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::World;
    room->Rect().sizeDelta = {750, 1334};
    room->SetLocalScale({0.01f, 0.01f, 1});  // one canvas pixel = 0.01 world units
    room->SetLocalPosition({1, 0, 0});
    AddImage(room, "spot", {}, {100, 100});  // world x 0.5 .. 1.5, y -0.5 .. 0.5
    s.Fit();
    // A half-height of 5 shows 10 world units over 1334 pixels, 133.4 pixels per unit. World x 1.2
    // lands at screen x 535, inside the spot; x 0.3 lands at 415, left of the spot's edge at 0.5.
    float pixelsPerUnit = 133.4f;
    EXPECT_EQ(RaycastNames({375 + 1.2f * pixelsPerUnit, 667}), (std::vector<std::string>{"spot"}));
    EXPECT_TRUE(RaycastNames({375 + 0.3f * pixelsPerUnit, 667}).empty());
}

// ---------------------------------------------------------------- clicks

TEST(EventSystemClick, GoesToTheTopmostButtonOnly) {
    struct Case {
        const char* name;
        int firstOrder, secondOrder;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting order wins", 2, 1, "first.Click"},
        {"higher sorting order wins, whatever the creation order", 1, 2, "second.Click"},
        {"same order: the later canvas is on top", 0, 0, "second.Click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        // Both images sit at the centre with the same size, so the order of the canvases decides.
        s.AddButton(AddImage(s.AddCanvas("A", c.firstOrder), "button"), "first");
        s.AddButton(AddImage(s.AddCanvas("B", c.secondOrder), "button"), "second");
        s.Fit();
        s.Tap({0, 0});
        EXPECT_EQ(s.journal, (Lines{c.expected}));
    }
}

// A list's rows scrolled out of its viewport are not drawn there, so they must not take taps
// either: the menu's back button above the log page went deaf once the log had scrolled down.
TEST(EventSystemClick, RowsScrolledOutOfTheViewportDoNotSwallowTaps) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    // Created before the view, so it lies beneath it in the hierarchy; the upper row, covering y
    // 150 to 250, would take the tap at y 200 if it weren't clipped to the viewport's y -100 to
    // 100.
    s.AddButton(AddImage(canvas, "back", {0, 200}, {200, 80}), "back");
    Node* viewNode = enginetest::CreateRectNode(*canvas, "view", {300, 200});
    auto* view = viewNode->AddComponent<engine::ScrollView>();
    Node* viewport = AddImage(viewNode, "viewport", {}, {300, 200});
    view->viewport = viewport;
    // A tall content laid over the back button: its upper rows stand outside the viewport.
    Node* content = enginetest::CreateRectNode(*viewport, "content", {300, 800});
    view->content = content;
    s.AddButton(AddImage(content, "upperRow", {0, 200}, {300, 100}), "upperRow");
    s.AddButton(AddImage(content, "shownRow", {0, 0}, {300, 100}), "shownRow");
    s.Fit();
    s.Tap({0, 200});  // above the viewport: the back button, not the hidden row
    s.Tap({0, 0});    // inside the viewport the rows take taps as before
    EXPECT_EQ(s.journal, (Lines{"back.Click", "shownRow.Click"}));
    EXPECT_EQ(RaycastNames(Screen::ScreenAt({0, 200})), (std::vector<std::string>{"back"}));
}

TEST(EventSystemClick, TheLaterSiblingIsOnTop) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* a = AddImage(canvas, "a");
    s.AddButton(a, "a");
    // The two overlap from x 0 to 50: the tap at 20 hits both and the one at -40 hits a alone.
    s.AddButton(AddImage(canvas, "b", {50, 0}), "b");
    s.Fit();
    s.Tap({20, 0});
    s.Tap({-40, 0});
    EXPECT_EQ(s.journal, (Lines{"b.Click", "a.Click"}));
    // Reordering siblings takes effect at once, with no second Fit.
    a->SetAsLastSibling();
    s.journal.clear();
    s.Tap({20, 0});
    EXPECT_EQ(s.journal, (Lines{"a.Click"}));
}

TEST(EventSystemClick, AnImageWithoutRaycastTargetLetsTheClickThrough) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    s.AddButton(AddImage(canvas, "button"), "button");
    // Added after the button and larger, so it is on top. It has no click receiver, yet the tap
    // doesn't reach the button, which is a sibling and not an ancestor.
    Node* cover = AddImage(canvas, "cover", {}, {400, 400});
    s.Fit();
    s.Tap({0, 0});
    EXPECT_TRUE(s.journal.empty()) << "a cover that takes pointer events blocks the button below";
    cover->GetComponent<Image>()->raycastTarget = false;
    s.Tap({0, 0});
    EXPECT_EQ(s.journal, (Lines{"button.Click"}));
}

TEST(EventSystemClick, NeedsThePressAndTheReleaseOnTheSameReceiver) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    s.AddButton(AddImage(canvas, "a", {-100, 0}), "a");
    s.AddButton(AddImage(canvas, "b", {100, 0}), "b");
    Node* withChild = AddImage(canvas, "c", {0, 300});
    s.AddButton(withChild, "c");
    // The label reaches 20 pixels from the centre of c, so the release at (30, 320) is off the
    // label but still on c, and both ends of the press resolve to the same button.
    AddImage(withChild, "label", {}, {40, 40});
    s.Fit();

    s.events.PointerDown(Screen::ScreenAt({-100, 0}));
    s.events.PointerUp(Screen::ScreenAt({100, 0}));
    s.events.PointerDown(Screen::ScreenAt({-100, 0}));
    s.events.PointerUp(Screen::ScreenAt({0, -400}));
    EXPECT_TRUE(s.journal.empty()) << "released on another button or on nothing";

    // No drag receiver: moving far and coming back still clicks.
    s.events.PointerDown(Screen::ScreenAt({-100, 0}));
    // This point is outside the image, and the release at (-130, 20) is back inside it, since it
    // covers x -150 to -50 and y -50 to 50.
    s.events.PointerMove(Screen::ScreenAt({-100, 200}));
    s.events.PointerUp(Screen::ScreenAt({-130, 20}));
    // The label's own image is the topmost node; the button above it takes the click.
    s.events.PointerDown(Screen::ScreenAt({0, 300}));
    s.events.PointerUp(Screen::ScreenAt({30, 320}));
    EXPECT_EQ(s.journal, (Lines{"a.Click", "c.Click"}));
}

TEST(EventSystemClick, ADisabledButtonSwallowsTheTapWithoutClicking) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* background = AddImage(canvas, "background", {}, {600, 600});
    // The probe would record a press passed up from the button. The journal staying empty shows
    // that a disabled button still claims the press.
    background->AddComponent<Probe>(&s.journal, "background", kPressTypes);
    Node* buttonNode = AddImage(background, "button");
    Button* button = s.AddButton(buttonNode, "button");
    button->interactable = false;
    s.Fit();
    s.events.PointerDown(Screen::ScreenAt({0, 0}));
    EXPECT_FALSE(button->IsPressed());
    s.events.PointerUp(Screen::ScreenAt({0, 0}));
    EXPECT_TRUE(s.journal.empty());
    button->interactable = true;
    s.Tap({0, 0});
    EXPECT_EQ(s.journal, (Lines{"button.Click"}));
}

TEST(EventSystemClick, AnEventTriggerHearsDownUpAndClick) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* n = AddImage(canvas, "trigger");
    auto* trigger = n->AddComponent<EventTrigger>();
    for (PointerEventType type : kPressTypes) {
        // The type is captured by value, because the loop variable is gone when the listener runs.
        // The journal line holds its number and the x position, 375 + 5 = 380 for the release.
        trigger->AddListener(type, [&s, type](PointerEventData& data) {
            s.journal.push_back("trigger." + std::to_string(static_cast<int>(type)) + " at " +
                                std::to_string(static_cast<int>(data.position.x)));
        });
    }
    s.Fit();
    s.events.PointerDown(Screen::ScreenAt({0, 0}));
    s.events.PointerUp(Screen::ScreenAt({5, 0}));
    EXPECT_EQ(s.journal, (Lines{"trigger.0 at 375", "trigger.1 at 380", "trigger.2 at 380"}));
}

TEST(EventSystemClick, AReceiverDestroyedDuringThePressHearsNothingMore) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* n = AddImage(canvas, "probe");
    n->AddComponent<Probe>(&s.journal, "probe", kPressTypes);
    s.Fit();
    s.events.PointerDown(Screen::ScreenAt({0, 0}));
    n->Destroy();
    // Lets the engine act on the destroy request, so the release arrives after the pressed
    // receiver has gone.
    s.engine.Step();
    s.events.PointerUp(Screen::ScreenAt({0, 0}));
    EXPECT_EQ(s.journal, (Lines{"probe.Down"}));
    EXPECT_FALSE(s.events.IsPressed());
}

// ---------------------------------------------------------------- drags

TEST(EventSystemDrag, ADragGoesToTheDragReceiverAboveAndCancelsTheClick) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* list = AddImage(canvas, "list", {}, {600, 200});
    list->AddComponent<Probe>(&s.journal, "list", kDragTypes);
    Node* slot = AddImage(list, "slot");
    slot->AddComponent<Probe>(&s.journal, "slot", kPressTypes);
    s.Fit();

    s.events.PointerDown(Screen::ScreenAt({0, 0}));
    s.events.PointerMove(Screen::ScreenAt({6, 0}));  // within the threshold: nothing yet
    // This one move starts the drag and also reports it: the list gets BeginDrag, the slot gets
    // its Up, then the list gets the first Drag. An Up without a Click is how the pressed node
    // learns that it lost the press.
    s.events.PointerMove(Screen::ScreenAt({30, 0}));
    EXPECT_TRUE(s.events.IsDragging());
    s.events.PointerMove(Screen::ScreenAt({60, 0}));
    s.events.PointerUp(Screen::ScreenAt({0, 0}));  // back on the slot: still no click
    EXPECT_EQ(s.journal, (Lines{"slot.Down", "list.BeginDrag", "slot.Up", "list.Drag", "list.Drag", "list.EndDrag"}));
}

TEST(EventSystemDrag, ATapInsideTheScrollViewStillClicks) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* list = AddImage(canvas, "list", {}, {600, 200});
    list->AddComponent<Probe>(&s.journal, "list", kDragTypes);
    Node* slot = AddImage(list, "slot");
    slot->AddComponent<Probe>(&s.journal, "slot", kPressTypes);
    s.Fit();
    s.events.PointerDown(Screen::ScreenAt({0, 0}));
    // Five pixels from the press, under the threshold, so no drag begins and the click survives.
    s.events.PointerMove(Screen::ScreenAt({4, 3}));
    s.events.PointerUp(Screen::ScreenAt({4, 3}));
    EXPECT_EQ(s.journal, (Lines{"slot.Down", "slot.Up", "slot.Click"}));
}

TEST(EventSystemDrag, DraggingAButtonInAScrollViewMovesTheContentAndDoesNotClick) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* viewNode = AddImage(canvas, "view", {}, {300, 100});
    auto* view = viewNode->AddComponent<engine::ScrollView>();
    view->vertical = false;
    view->inertia = false;
    Node* content = enginetest::CreateRectNode(*viewNode, "content", {900, 100});
    // With the pivot on the left edge, -150 lines the content up with the left edge of the
    // 300-pixel view. The item's centre is then 50 pixels further in, at -100, which is where the
    // press lands.
    content->Rect().pivot = {0, 0.5f};
    content->SetAnchoredPosition({-150, 0});
    view->content = content;
    Node* item = enginetest::CreateRectNode(*content, "item", {100, 100});
    item->Rect().anchorMin = item->Rect().anchorMax = {0, 0.5f};  // from the content's left edge
    item->SetAnchoredPosition({50, 0});
    item->AddComponent<Image>();
    s.AddButton(item, "item");
    s.Fit();
    Vec2 start = Screen::ScreenAt({-100, 0});
    s.events.PointerDown(start);
    // Forty pixels is past the threshold, so the drag starts here and this stretch isn't applied
    // to the content; the second move shifts it from -150 to -190.
    s.events.PointerMove({start.x - 40, start.y});
    s.events.PointerMove({start.x - 80, start.y});
    s.events.PointerUp({start.x - 80, start.y});
    EXPECT_TRUE(s.journal.empty());
    // The view follows the finger from where the drag began (40 px in), so it moved 40 px.
    EXPECT_NEAR(content->Rect().anchoredPosition.x, -190, 0.5f);
}

TEST(EventSystemDrag, CancelEndsThePressWithoutAClick) {
    Screen s;
    Node* canvas = s.AddCanvas("UI", 0);
    Node* list = AddImage(canvas, "list", {}, {600, 200});
    list->AddComponent<Probe>(&s.journal, "list", kDragTypes);
    Node* slot = AddImage(list, "slot");
    slot->AddComponent<Probe>(&s.journal, "slot", kPressTypes);
    s.Fit();
    s.events.PointerDown(Screen::ScreenAt({0, 0}));
    // Before a drag, Cancel gives the slot its Up but no Click.
    s.events.Cancel();
    s.events.PointerDown(Screen::ScreenAt({0, 0}));
    s.events.PointerMove(Screen::ScreenAt({0, 50}));
    // During a drag, Cancel ends it with EndDrag; the slot gets no second Up, since it had one
    // when the drag began.
    s.events.Cancel();
    s.events.PointerUp(Screen::ScreenAt({0, 0}));  // no press any more: ignored
    EXPECT_EQ(s.journal, (Lines{"slot.Down", "slot.Up", "slot.Down", "list.BeginDrag", "slot.Up", "list.Drag", "list.EndDrag"}));
}

}  // namespace
