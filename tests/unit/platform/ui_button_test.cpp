/*
 * Drives buttons by calling Click and the pointer methods directly, without stepping any frames,
 * and reads the outcome from return values, counters and tints. Click runs the added handlers in
 * order, but is refused while the button is not interactable or its node is inactive;
 * InvokeOnClick skips both checks.
 */
#include "platform/ui_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/ui_image.h"

using engine::Button;
using engine::Engine;
using engine::Image;
using engine::Node;
using engine::PointerEventData;

namespace {

TEST(Button, ClickCallsTheHandlersInOrderOnlyWhileInteractableAndActive) {
    Engine engine;
    Node* node = engine.CreateNode("StartButton");
    auto* button = node->AddComponent<Button>();
    std::vector<int> calls;
    button->AddOnClick([&] { calls.push_back(1); });
    button->AddOnClick([&] { calls.push_back(2); });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    button->interactable = false;
    EXPECT_FALSE(button->Click());
    // Switched back on so that the next refusal can come from the inactive node alone.
    button->interactable = true;
    node->SetActive(false);
    EXPECT_FALSE(button->Click());
    button->InvokeOnClick();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2})) << "InvokeOnClick fires whatever the state";
}

TEST(Button, PointerClickClicksAndRebindingInsideAHandlerIsSafe) {
    Engine engine;
    auto* button = engine.CreateNode("Close")->AddComponent<Button>();
    int first = 0, second = 0;
    button->AddOnClick([&] {
        ++first;
        // This empties the handler list while it is being called. The handler added next must wait
        // for the following click; if it also ran in this one, second would end at 2.
        button->RemoveAllOnClick();
        button->AddOnClick([&] { ++second; });
    });
    PointerEventData data;
    button->OnPointerClick(data);
    button->OnPointerClick(data);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Button, CloneCopiesHandlersAndRetargetsItsGraphic) {
    Engine engine;
    Node* original = engine.CreateNode("Row");
    Node* picture = original->CreateChild("Picture");
    auto* image = picture->AddComponent<Image>();
    auto* button = original->AddComponent<Button>();
    button->targetGraphic = image;
    int clicks = 0;
    button->AddOnClick([&] { ++clicks; });

    Node* copy = engine.Instantiate(*original);
    auto* copied = copy->GetComponent<Button>();
    EXPECT_TRUE(copied->Click());
    EXPECT_EQ(clicks, 1);
    // The copied handler still adds to the original's counter, but the target has to follow the
    // copy's own child, or the copy would tint the original's picture.
    EXPECT_EQ(copied->FindTargetGraphic(), copy->Find("Picture")->GetComponent<Image>());
}

TEST(Button, TintFollowsPressAndInteractable) {
    Engine engine;
    Node* node = engine.CreateNode("Hint");
    auto* image = node->AddComponent<Image>();
    auto* button = node->AddComponent<Button>();
    EXPECT_EQ(button->FindTargetGraphic(), image) << "without a target the node's own graphic";
    PointerEventData data;
    EXPECT_EQ(button->CurrentTint(), button->normalTint);
    button->OnPointerDown(data);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->CurrentTint(), button->pressedTint);
    button->OnPointerUp(data);
    EXPECT_EQ(button->CurrentTint(), button->normalTint);
    // Set after the release, and the tint follows at once without a frame in between.
    button->interactable = false;
    EXPECT_EQ(button->CurrentTint(), button->disabledTint);
}

}  // namespace
