/*
 * Registers the story viewer and text typer with a component registry, then builds nodes from JSON
 * to see that their fields arrive. The loader looks up the type names in the registry, so
 * registration has to come before any load. Refused input and repeated registration are judged by
 * the return value and by the captured log. A last test adds the viewer directly to a node,
 * without registry or loader.
 */
#include "narrative/narrative_components.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "narrative/story_controller.h"
#include "narrative/text_controller.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/template_loader.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

class NarrativeComponentsTest : public ::testing::Test {
protected:
    NarrativeComponentsTest() {
        // The built-in types are needed as well, because the templates below use "Text".
        engine::RegisterBuiltinComponents(registry);
        EXPECT_TRUE(RegisterNarrativeComponents(registry));
        engine::TemplateOptions options;
        options.registry = &registry;
        loader.SetOptions(options);
    }

    // Declared before the loader, which is given a pointer to it. Members are destroyed in reverse
    // order, so the registry outlives the loader.
    engine::ComponentRegistry registry;
    engine::TemplateLoader loader;
};

TEST_F(NarrativeComponentsTest, TheStoryDialogTextNodeGetsItsViewerAndTyperFields) {
    // The path "../Label" starts at the node that holds the component: up to StoryItems, then down
    // to Label. The holder has no Text of its own, so the viewer can get its target only through
    // this path.
    const char* json = R"({"name": "StoryItems", "children": [
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Text", "components": [
            {"type": "StoryController", "uiText": "../Label", "intervalForCharacterDisplay": 0.1},
            {"type": "TextController", "scenarios": ["one", "two"], "intervalForCharacterDisplay": 0}]}]})";
    engine::Result<std::unique_ptr<engine::Node>> tree = loader.Load(json, "story_items");
    ASSERT_TRUE(tree) << tree.ErrorText();
    engine::Node* label = (*tree)->Find("Label");
    engine::Node* holder = (*tree)->Find("Text");
    auto* viewer = holder->GetComponent<StoryController>();
    auto* typer = holder->GetComponent<TextController>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(typer, nullptr);
    EXPECT_EQ(viewer->uiText.Get(), label->GetComponent<engine::Text>());
    EXPECT_FLOAT_EQ(viewer->intervalForCharacterDisplay, 0.1f);
    EXPECT_EQ(typer->scenarios, (std::vector<std::string>{"one", "two"}));
    // Zero is a valid interval; only negative values are refused.
    EXPECT_FLOAT_EQ(typer->intervalForCharacterDisplay, 0.0f);
    // The template gives the typer no uiText, and loading must leave the reference empty.
    EXPECT_FALSE(typer->uiText);
}

TEST_F(NarrativeComponentsTest, ANegativeTypingIntervalIsRefused) {
    // The capture has to exist before the load, or the message would be missed.
    engine::LogCapture log;
    const char* json = R"({"name": "Text", "components": [
        {"type": "StoryController", "intervalForCharacterDisplay": -0.05}]})";
    // One bad field makes the whole load fail, and the log names both the field and the rule it
    // broke.
    EXPECT_FALSE(loader.Load(json, "story_items"));
    EXPECT_TRUE(log.Contains("intervalForCharacterDisplay"));
    EXPECT_TRUE(log.Contains("must not be negative"));
}

TEST_F(NarrativeComponentsTest, RegisteringTwiceKeepsTheFirstTypes) {
    engine::LogCapture log;
    // The fixture's constructor has already registered these types. The second attempt must report
    // failure and leave both usable.
    EXPECT_FALSE(RegisterNarrativeComponents(registry));
    EXPECT_TRUE(log.Contains("Components: [StoryController] is registered already"));
    EXPECT_TRUE(registry.Has("StoryController"));
    EXPECT_TRUE(registry.Has("TextController"));
}

// Without uiText the viewer writes into the Text on its own node.
TEST(StoryControllerDefaultsTest, TheViewerFindsTheTextOnItsOwnNode) {
    engine::Engine engine;
    engine::Node* node = engine.CreateNode("Text");
    // The Text is added first so that it is already there when the viewer is added. No frame is
    // run, so the viewer must have found it by the time of the check.
    auto* text = node->AddComponent<engine::Text>();
    auto* viewer = node->AddComponent<StoryController>();
    EXPECT_EQ(viewer->uiText.Get(), text);
}

}  // namespace
}  // namespace kuroha
