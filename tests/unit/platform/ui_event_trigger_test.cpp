/*
 * Exercises the path from a hit node to the code that reacts to it. FindPointerHandler climbs from
 * the node through its parents to the nearest enabled receiver that takes the event type, and
 * SendPointerEvent or the On... methods then make an EventTrigger run its listeners. What a
 * trigger takes depends on which listeners it holds at that moment, so adding or removing one also
 * changes where the upward search stops. The expected values pin listener order, removal during a
 * call, cloning and the passing over of disabled receivers.
 */
#include "platform/ui_event_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_button.h"
#include "platform/ui_scroll_view.h"

using engine::Button;
using engine::Engine;
using engine::EventTrigger;
using engine::FindPointerHandler;
using engine::Node;
using engine::PointerEventData;
using engine::PointerEventType;
using engine::PointerHandler;
using engine::ScrollView;
using engine::SendPointerEvent;

namespace {

TEST(EventTrigger, CallsTheHandlersOfOneEventTypeInOrder) {
    Engine engine;
    auto* trigger = engine.CreateNode("Block")->AddComponent<EventTrigger>();
    std::vector<std::string> calls;
    trigger->AddListener(PointerEventType::PointerDown, [&](PointerEventData& d) { calls.push_back("down1@" + std::to_string(static_cast<int>(d.position.x))); });
    trigger->AddListener(PointerEventType::PointerDown, [&](PointerEventData&) { calls.push_back("down2"); });
    trigger->AddListener(PointerEventType::PointerClick, [&](PointerEventData&) { calls.push_back("click"); });
    PointerEventData data;
    data.position = {12, 30};
    SendPointerEvent(*trigger, PointerEventType::PointerDown, data);
    // No listener was added for Drag, so this send must leave the list of calls untouched.
    SendPointerEvent(*trigger, PointerEventType::Drag, data);
    SendPointerEvent(*trigger, PointerEventType::PointerClick, data);
    EXPECT_EQ(calls, (std::vector<std::string>{"down1@12", "down2", "click"}));
}

TEST(EventTrigger, TakesOnlyTheEventTypesItHasHandlersFor) {
    // Built directly, without a node, so keeping and counting listeners must not depend on an
    // owner.
    EventTrigger trigger;
    EXPECT_FALSE(trigger.HandlesPointerEvent(PointerEventType::PointerClick));
    trigger.AddListener(PointerEventType::PointerClick, [](PointerEventData&) {});
    EXPECT_TRUE(trigger.HandlesPointerEvent(PointerEventType::PointerClick));
    EXPECT_FALSE(trigger.HandlesPointerEvent(PointerEventType::BeginDrag));
    trigger.AddListener(PointerEventType::PointerClick, nullptr);
    EXPECT_EQ(trigger.ListenerCount(PointerEventType::PointerClick), 1u) << "an empty handler is not kept";
    trigger.RemoveAllListeners();
    EXPECT_FALSE(trigger.HandlesPointerEvent(PointerEventType::PointerClick));
}

TEST(EventTrigger, AHandlerThatClearsTheListStillLetsTheOthersOfThatCallRun) {
    Engine engine;
    auto* trigger = engine.CreateNode("Once")->AddComponent<EventTrigger>();
    int calls = 0;
    // This listener removes itself and its neighbour while the trigger is still running them. The
    // first OnPointerUp must finish both, giving 2, and the second finds none, so the total stays
    // 2.
    trigger->AddListener(PointerEventType::PointerUp, [&](PointerEventData&) {
        ++calls;
        trigger->RemoveAllListeners(PointerEventType::PointerUp);
    });
    trigger->AddListener(PointerEventType::PointerUp, [&](PointerEventData&) { ++calls; });
    PointerEventData data;
    trigger->OnPointerUp(data);
    trigger->OnPointerUp(data);
    EXPECT_EQ(calls, 2);
}

TEST(EventTrigger, CloneCopiesTheHandlers) {
    Engine engine;
    Node* original = engine.CreateNode("Original");
    int clicks = 0;
    original->AddComponent<EventTrigger>()->AddListener(PointerEventType::PointerClick, [&](PointerEventData&) { ++clicks; });
    // Both triggers hold a handler that captures the same counter by reference, so a click on the
    // copy alone raises clicks to 1.
    Node* copy = engine.Instantiate(*original);
    PointerEventData data;
    copy->GetComponent<EventTrigger>()->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
}

// A slot with a click trigger inside a scroll view: the click goes to the slot, the drag goes up
// to the scroll view; a disabled receiver is passed over.
TEST(FindPointerHandler, WalksUpToTheFirstActiveReceiverOfThatEventType) {
    Engine engine;
    Node* scroll = engine.CreateNode("ScrollView");
    auto* view = scroll->AddComponent<ScrollView>();
    Node* content = scroll->CreateChild("Content");
    Node* slot = content->CreateChild("Slot");
    auto* trigger = slot->AddComponent<EventTrigger>();
    trigger->AddListener(PointerEventType::PointerClick, [](PointerEventData&) {});
    Node* icon = slot->CreateChild("Image");

    // The trigger sits on the parent of icon, so the search takes one step up. The cast matters
    // because a component's PointerHandler base may lie at another address than the component
    // itself.
    EXPECT_EQ(FindPointerHandler(*icon, PointerEventType::PointerClick), static_cast<PointerHandler*>(trigger));
    EXPECT_EQ(FindPointerHandler(*icon, PointerEventType::BeginDrag), static_cast<PointerHandler*>(view));
    // Neither the trigger nor the scroll view takes PointerDown, so the search runs past the root
    // and gives null.
    EXPECT_EQ(FindPointerHandler(*icon, PointerEventType::PointerDown), nullptr);
    trigger->SetEnabled(false);
    // With the trigger disabled the climb goes on to the scroll view, which does not take clicks
    // either.
    EXPECT_EQ(FindPointerHandler(*icon, PointerEventType::PointerClick), nullptr);

    // The button shares the node with the disabled trigger, so one disabled receiver must not hide
    // another on the same node.
    auto* button = slot->AddComponent<Button>();
    button->interactable = false;
    EXPECT_EQ(FindPointerHandler(*icon, PointerEventType::PointerClick), static_cast<PointerHandler*>(button))
        << "a button that is not interactable still takes (and swallows) the click";
}

}  // namespace
