/*
 * Tests a scroll view's position arithmetic, dragging, coasting and clamping on a small scene with
 * a camera, a canvas, a viewport and a larger content. CreateList builds the scene and lays it
 * out; Drag then calls the view's handlers directly, stepping the engine after each move, so no
 * input system takes part. Results are read from the content's anchored position: x falls below
 * zero as the list scrolls right, and y rises as it scrolls down. A subclass shows how the end of
 * a drag can be replaced by snapping to pages.
 */
#include "platform/ui_scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui_canvas.h"

using engine::Camera;
using engine::Canvas;
using engine::ComponentOf;
using engine::Engine;
using engine::Node;
using engine::PointerEventData;
using engine::PointerEventType;
using engine::ScrollView;
using engine::Vec2;

namespace {

// Tolerance in canvas pixels for positions; normalized values use a tighter one.
constexpr float kTol = 1e-2f;

// A horizontal list like the item list: a 500 x 120 viewport over a 2000 x 120 content whose
// upper-left corner starts at the viewport's upper-left corner.
struct ListScene {
    ScrollView* view = nullptr;
    Node* content = nullptr;

    float ContentX() const { return content->FindRect()->anchoredPosition.x; }
    float ContentY() const { return content->FindRect()->anchoredPosition.y; }
};

// The view type is a parameter so that a test can put a subclass on the same scene. The default
// sizes leave 1500 px of content hidden in x and none in y.
template <typename View = ScrollView>
ListScene CreateList(Engine& engine, Vec2 viewSize = {500, 120}, Vec2 contentSize = {2000, 120}) {
    Node* eye = engine.CreateNode("MainCamera");
    eye->SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->isMain = true;
    Node* ui = engine.CreateNode("UI");
    ui->AddComponent<Canvas>();
    Node* scroll = ui->CreateChild("ScrollView");
    scroll->Rect().sizeDelta = viewSize;
    Node* viewport = scroll->CreateChild("Viewport");
    // Anchored from 0 to 1 on both axes with no extra size, so the viewport takes the size of the
    // scroll node.
    viewport->SetRect({{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    Node* content = viewport->CreateChild("Content");
    // Anchored to a single point, the upper-left corner, so the content keeps its own size and
    // starts at position 0, 0.
    content->SetRect({{0, 1}, {0, 1}, {0, 1}, {0, 0}, contentSize});
    auto* view = scroll->AddComponent<View>();
    view->content = content;
    view->viewport = viewport;
    // The layout has to be brought up to date before a test reads or drags anything.
    UpdateCanvases(engine);
    return {view, content};
}

PointerEventData At(Vec2 screen) {
    PointerEventData data;
    data.position = screen;
    return data;
}

// One drag from `from` to `to` in `steps` frames, then the release.
void Drag(Engine& engine, ScrollView& view, Vec2 from, Vec2 to, int steps) {
    PointerEventData data = At(from);
    data.pressPosition = from;
    view.OnBeginDrag(data);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1, so the last move lands on the end point.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        data.position = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        view.OnDrag(data);
        // Time must pass between moves, because the coasting speed is distance per time.
        engine.Step();
    }
    // No frame follows the release, so the caller sees the content where the finger left it.
    view.OnEndDrag(data);
}

TEST(ScrollViewPosition, NormalizedPositionFollowsTheHiddenPartOfTheContent) {
    struct Case {
        float normalizedX;
        float contentX;
    };
    // The hidden width is 2000 - 500 = 1500, so 0.25 puts the content at -375. Values outside 0 to
    // 1 are clamped first: 1.5 acts as 1 and -1 as 0.
    const Case kCases[] = {{0, 0}, {0.25f, -375}, {1, -1500}, {1.5f, -1500}, {-1, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.normalizedX);
        Engine engine;
        ListScene list = CreateList(engine);
        list.view->SetHorizontalNormalizedPosition(c.normalizedX);
        EXPECT_NEAR(list.ContentX(), c.contentX, kTol);
        EXPECT_NEAR(list.view->NormalizedPosition().x, std::fmin(std::fmax(c.normalizedX, 0.0f), 1.0f), 1e-4f);
    }
}

// The vertical axis runs from 1 at the top to 0 at the bottom, with 1000 - 400 = 600 px hidden. In
// x nothing is hidden, and dividing by that zero must not reach the result.
TEST(ScrollViewPosition, VerticalListReadsOneAtItsTopAndAnAxisThatFitsReadsZero) {
    Engine engine;
    ListScene list = CreateList(engine, {300, 400}, {300, 1000});
    EXPECT_NEAR(list.view->NormalizedPosition().y, 1, 1e-4f);
    EXPECT_NEAR(list.view->NormalizedPosition().x, 0, 1e-4f) << "the content is exactly as wide as the view";
    list.view->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(list.ContentY(), 600, kTol) << "the bottom shows: the content moved up by its hidden 600 px";
    list.view->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(list.ContentY(), 0, kTol);
}

TEST(ScrollViewDrag, MovesTheContentByTheFingersTravelAndClampsAtBothEnds) {
    struct Case {
        const char* name;
        float dragX;    // screen pixels, design frame
        float contentX;
    };
    const Case kCases[] = {
        {"left by 100", -100, -100},
        {"right from the start is clamped", 300, 0},
        {"far left stops at the last page", -5000, -1500},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        ListScene list = CreateList(engine);
        // Without coasting, the final position comes from the drag alone.
        list.view->inertia = false;
        // The finger also moves 80 px in y, to show that an axis with nothing hidden ignores it.
        Drag(engine, *list.view, {375, 100}, {375 + c.dragX, 180}, 4);
        EXPECT_NEAR(list.ContentX(), c.contentX, kTol);
        EXPECT_NEAR(list.ContentY(), 0, kTol) << "a content as tall as its view cannot move up or down";
        engine.RunFrames(5);
        EXPECT_NEAR(list.ContentX(), c.contentX, kTol) << "without inertia the content stays where it was left";
    }
}

TEST(ScrollViewDrag, ScreenPixelsAreConvertedToCanvasPixelsOnATallPhone) {
    Engine engine;
    engine.SetScreenSize({1080, 2400});
    ListScene list = CreateList(engine);
    // Enlarges the camera's view by the ratio of the two screen shapes, so the visible width stays
    // that of a 750 x 1334 screen and only the height grows. The canvas scale is then 1080 / 750 =
    // 1.44.
    Camera::Main()->orthographicSize = 5.0f * (2400.0f / 1080.0f) / (1334.0f / 750.0f);
    // Needed again because the camera changed after CreateList had laid out the canvas.
    UpdateCanvases(engine);
    list.view->inertia = false;
    Drag(engine, *list.view, {540, 200}, {540 - 144, 200}, 1);
    EXPECT_NEAR(list.ContentX(), -100, kTol) << "144 screen pixels are 100 canvas pixels at scale 1.44";
}

TEST(ScrollViewInertia, ContentCoastsAfterTheReleaseUntilStoppedOrAtRest) {
    Engine engine;
    ListScene list = CreateList(engine);
    Drag(engine, *list.view, {375, 100}, {275, 100}, 10);  // 10 px per frame = 600 px/s at 60 fps
    float released = list.ContentX();
    // A loose bound: it asks for a clear leftward speed, not for the exact 600, so smoothing of
    // the speed is allowed.
    EXPECT_LT(list.view->Velocity().x, -100);
    engine.Step();
    EXPECT_LT(list.ContentX(), released) << "the content keeps moving left";
    engine.RunFrames(600);
    // Exact zero is expected after ten seconds of frames. A speed that merely shrinks by a factor
    // would leave a tiny rest and a list that creeps on.
    EXPECT_EQ(list.view->Velocity().x, 0) << "it comes to rest";
    float rest = list.ContentX();
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(list.ContentX(), rest);
    EXPECT_GE(list.ContentX(), -1500);
}

TEST(ScrollViewInertia, StopMovementEndsTheCoastAtOnce) {
    Engine engine;
    ListScene list = CreateList(engine);
    Drag(engine, *list.view, {375, 100}, {275, 100}, 10);
    list.view->StopMovement();
    // Read after StopMovement, so it also serves if stopping itself were to adjust the position.
    float released = list.ContentX();
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(list.ContentX(), released);
}

TEST(ScrollViewClamp, ContentMovedPastAnEdgeByCodeComesBackOnTheNextFrame) {
    Engine engine;
    ListScene list = CreateList(engine);
    // A positive x leaves a gap before the first item. No drag is involved, so the view has to
    // check its limits in an ordinary frame.
    list.content->SetAnchoredPosition({250, 0});
    engine.Step();
    EXPECT_NEAR(list.ContentX(), 0, kTol);
}

// The item list's paging view: it lets the base end the drag, stops it and snaps to whole steps.
class PagingView final : public ComponentOf<PagingView, ScrollView> {
public:
    float pageWidth = 100;
    int pageIndex = 0;
    void OnEndDrag(PointerEventData& data) override {
        // The base goes first so that the drag is really over. Stopping comes next, since the
        // speed left by the drag would otherwise carry the content off the page set below.
        ScrollView::OnEndDrag(data);
        StopMovement();
        Node* node = content.Get();
        Vec2 p = node->FindRect()->anchoredPosition;
        // Rounds to the nearest page: -260 / 100 = -2.6 becomes -3, so the content moves on to
        // -300. The index is negative when scrolled right.
        pageIndex = static_cast<int>(std::lround(p.x / pageWidth));
        node->SetAnchoredPosition({static_cast<float>(pageIndex) * pageWidth, p.y});
    }
};

TEST(ScrollViewSubclass, EndOfDragHookSnapsToAPageAndNothingMovesAfterwards) {
    Engine engine;
    ListScene list = CreateList<PagingView>(engine);
    // Valid because CreateList was asked for a PagingView; ListScene stores just the base pointer.
    auto* paging = static_cast<PagingView*>(list.view);
    Drag(engine, *paging, {375, 100}, {375 - 260, 100}, 10);
    EXPECT_FALSE(paging->IsDragging());
    EXPECT_EQ(paging->pageIndex, -3);
    EXPECT_NEAR(list.ContentX(), -300, kTol);
    engine.RunFrames(30);
    EXPECT_NEAR(list.ContentX(), -300, kTol);
    // Clone keeps the subclass.
    EXPECT_NE(dynamic_cast<PagingView*>(paging->Clone().get()), nullptr);
}

// A view that also claimed clicks or presses would take them from the buttons inside the list.
TEST(ScrollViewEvents, TakesOnlyDragEventsSoClicksReachItsContent) {
    ScrollView view;
    EXPECT_TRUE(view.HandlesPointerEvent(PointerEventType::BeginDrag));
    EXPECT_TRUE(view.HandlesPointerEvent(PointerEventType::Drag));
    EXPECT_TRUE(view.HandlesPointerEvent(PointerEventType::EndDrag));
    EXPECT_FALSE(view.HandlesPointerEvent(PointerEventType::PointerClick));
    EXPECT_FALSE(view.HandlesPointerEvent(PointerEventType::PointerDown));
}

}  // namespace
