/*
 * Builds small JSON templates through the template loader and checks that the built-in components
 * carry the field values written there. The tests that go through BuiltinOptions share one
 * registry, filled on first use, and lookups that make sprites and clips from their bare names. A
 * tree runs from JSON through the loader, which finds component types in the registry, to a
 * finished node whose components are then compared field by field. Further tests cover repeated
 * registration, the process-wide loader, and the wording of content errors, which is read back
 * through a LogCapture.
 */
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/particle_emitter.h"
#include "platform/sprite_renderer.h"
#include "platform/template_loader.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_layout.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// Filled on the first call and kept for the rest of the process, so the address BuiltinOptions
// hands to a loader stays valid however long the options live. It is shared by several tests, and
// the const reference keeps them from adding a type that another test would then see.
const ComponentRegistry& Builtins() {
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        RegisterBuiltinComponents(r);
        return r;
    }();
    return registry;
}

// The lookups make an object from whatever name they get, so templates can name sprites and clips
// without asset files. The exception is a sprite name beginning with "missing": it yields null,
// which the error table below uses to provoke the unknown sprite message.
TemplateOptions BuiltinOptions() {
    TemplateOptions options;
    options.registry = &Builtins();
    options.sprites = [](std::string_view name) -> std::shared_ptr<Sprite> {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::string(name);
        return name.starts_with("missing") ? nullptr : sprite;
    };
    options.clips = [](std::string_view name) -> std::shared_ptr<AudioClip> {
        // An empty byte list is enough, since the tests read back the clip's name and not its
        // sound.
        return std::make_shared<AudioClip>(std::string(name), AudioFormat::Wav, std::vector<std::uint8_t>{});
    };
    return options;
}

// Reports a failed load with the loader's own message and returns null. EXPECT_TRUE records the
// failure but lets the test run on, so callers must check the result with ASSERT_TRUE before they
// use it.
std::unique_ptr<Node> BuildOrFail(const char* json) {
    auto built = TemplateLoader(BuiltinOptions()).Load(json, "builtin");
    EXPECT_TRUE(built) << built.ErrorText();
    return built ? std::move(*built) : nullptr;
}

// The type name a template writes is the name the component answers, for every built-in type.
TEST(BuiltinComponents, EveryTypeNameMakesTheComponentOfThatName) {
    std::vector<std::string> names = Builtins().TypeNames();
    // These names are the required minimum, so registering a further type does not break this
    // loop. The loop below runs over what the registry really holds and therefore covers such a
    // type too; it must build from its type name alone, with no required field.
    for (const char* expected : {"Animation", "AudioListener", "AudioSource", "BoxCollider2D", "Button", "Camera", "Canvas",
                                 "EventTrigger", "GridLayout", "HorizontalLayout", "Image", "ParticleEmitter", "ScrollView",
                                 "SpriteRenderer", "Text", "VerticalLayout"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // nlohmann turns a braced list of pairs that start with a string into an object, so the
        // inner braces become {"type": name}. Json::array keeps the list around it an array
        // holding that one component.
        Json tree = {{"name", "N"}, {"rect", Json::object()}, {"components", Json::array({{{"type", name}}})}};
        auto built = TemplateLoader(BuiltinOptions()).Build(tree, "one");
        ASSERT_TRUE(built) << built.ErrorText();
        ASSERT_EQ((*built)->Components().size(), 1u);
        EXPECT_EQ((*built)->Components()[0]->TypeName(), name);
    }
}

TEST(BuiltinComponents, RegisteringTwiceIntoTheSameRegistryIsRefused) {
    ComponentRegistry registry;
    EXPECT_TRUE(RegisterBuiltinComponents(registry));
    // Capture starts after the accepted registration, so the lines counted below come from the
    // refused one.
    LogCapture log;
    EXPECT_FALSE(RegisterBuiltinComponents(registry));
    // Read after the second call, so one log line per name means that no type slipped in without
    // being refused.
    std::vector<std::string> names = registry.TypeNames();
    ASSERT_EQ(log.Lines().size(), names.size()) << "one line per refused type";
    for (const LogLine& line : log.Lines()) {
        EXPECT_TRUE(line.text.starts_with("Components: [")) << line.text;
        EXPECT_TRUE(line.text.ends_with("] is registered already; the first registration stays")) << line.text;
    }
    // The refusals are still in the capture and would fail the emptiness check below.
    log.Clear();
    RegisterBuiltinComponents();
    RegisterBuiltinComponents();  // the process-wide form does its work once, silently after
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
    EXPECT_TRUE(GetComponentRegistry().Has("Image"));
}

TEST(BuiltinComponents, InterfaceComponentsReadTheirFields) {
    // The references run across the tree: the canvas on the root names a camera on a child,
    // "../Back" climbs from Hint to the root and down to a sibling, and "Viewport/Content" starts
    // at List. They can resolve only once the nodes they name exist.
    auto root = BuildOrFail(R"({"name": "UI", "rect": {},
        "components": [{"type": "Canvas", "renderMode": "ScreenSpace", "sortingOrder": 10, "worldCamera": "MainCamera",
                        "referenceResolution": [750, 1334], "planeDistance": 5}],
        "children": [
            {"name": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5, "isMain": true, "depth": -1,
                                                   "viewport": [0, 0.5, 1, 0.5], "clearColor": "#102030", "cullingLayers": ["UI"]}]},
            {"name": "Title", "rect": {}, "components": [{"type": "Text", "text": "鍵を使った", "fontSize": 32, "alignment": "MiddleCenter",
                                                          "color": [1, 1, 1], "wrap": false, "bold": true, "lineSpacing": 1.2}]},
            {"name": "Back", "rect": {}, "components": [{"type": "Image", "sprite": "kuroha_bg_top", "color": [1, 1, 1, 0.5],
                                                         "raycastTarget": false, "preserveAspect": true}]},
            {"name": "Hint", "rect": {}, "components": [{"type": "Button", "interactable": false, "targetGraphic": "../Back",
                                                         "pressedTint": [0.5, 0.5, 0.5]}, {"type": "EventTrigger"}]},
            {"name": "List", "rect": {}, "components": [{"type": "ScrollView", "content": "Viewport/Content", "viewport": "Viewport",
                                                         "vertical": false, "inertia": false, "decelerationRate": 0.5}],
             "children": [{"name": "Viewport", "rect": {}, "children": [{"name": "Content", "rect": {}, "components": [
                 {"type": "GridLayout", "cellSize": [120, 120], "spacing": [10, 0], "constraint": "FixedRowCount", "constraintCount": 1,
                  "startAxis": "Horizontal", "padding": {"left": 4, "top": 2}, "childAlignment": "MiddleLeft", "fitWidthToChildren": true}]}]}]},
            {"name": "Log", "rect": {}, "components": [{"type": "VerticalLayout", "spacing": 8, "controlChildWidth": true, "fitHeightToChildren": true}]}
        ]})");
    ASSERT_TRUE(root);
    auto* canvas = root->GetComponent<Canvas>();
    auto* camera = root->Find("MainCamera")->GetComponent<Camera>();
    EXPECT_EQ(canvas->sortingOrder, 10);
    // The template gives a node's name, yet the reference yields the Camera component on that
    // node.
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 5);
    EXPECT_TRUE(camera->isMain);
    EXPECT_FLOAT_EQ(camera->depth, -1);
    EXPECT_EQ(camera->viewport, (Rect{0, 0.5f, 1, 0.5f}));
    // The middle pair of hex digits in "#102030" is green: 0x20 is 32, divided by 255.
    EXPECT_FLOAT_EQ(camera->clearColor.g, 32.0f / 255.0f);
    EXPECT_EQ(camera->cullingLayers, (std::vector<std::string>{"UI"}));

    auto* text = root->Find("Title")->GetComponent<Text>();
    EXPECT_EQ(text->text, "鍵を使った");
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->wrap);
    EXPECT_TRUE(text->bold);
    EXPECT_FALSE(text->raycastTarget) << "a text keeps its own default";
    // The template lists three numbers for this colour; the alpha left out becomes 1.
    EXPECT_EQ(text->color, (Color{1, 1, 1, 1}));

    auto* image = root->Find("Back")->GetComponent<Image>();
    EXPECT_EQ(image->SpriteName(), "kuroha_bg_top");
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_TRUE(image->preserveAspect);

    auto* button = root->Find("Hint")->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->targetGraphic.Get(), image);
    EXPECT_FLOAT_EQ(button->pressedTint.r, 0.5f);
    EXPECT_NE(root->Find("Hint")->GetComponent<EventTrigger>(), nullptr);

    auto* view = root->Find("List")->GetComponent<ScrollView>();
    EXPECT_EQ(view->content.Get(), root->Find("List/Viewport/Content"));
    EXPECT_EQ(view->viewport.Get(), root->Find("List/Viewport"));
    // The template sets "vertical" but says nothing of "horizontal", so this checks the default.
    EXPECT_TRUE(view->horizontal);
    EXPECT_FALSE(view->vertical);
    EXPECT_FALSE(view->inertia);

    auto* grid = root->Find("List/Viewport/Content")->GetComponent<GridLayout>();
    EXPECT_EQ(grid->cellSize, (Vec2{120, 120}));
    EXPECT_EQ(grid->spacing, (Vec2{10, 0}));
    EXPECT_EQ(grid->constraint, GridConstraint::FixedRowCount);
    EXPECT_EQ(grid->constraintCount, 1);
    // Left is the first number and top the third; the sides the template leaves out stay 0.
    EXPECT_EQ(grid->padding, (Padding{4, 0, 2, 0}));
    EXPECT_EQ(grid->childAlignment, TextAnchor::MiddleLeft);
    EXPECT_TRUE(grid->fitWidthToChildren);

    auto* column = root->Find("Log")->GetComponent<VerticalLayout>();
    EXPECT_FLOAT_EQ(column->spacing, 8);
    EXPECT_TRUE(column->controlChildWidth);
    EXPECT_TRUE(column->fitHeightToChildren);
}

TEST(BuiltinComponents, WorldSoundAndAnimationComponentsReadTheirFields) {
    // The child Curt1 has to be in this template because the first curve names it: a curve path
    // that leads to no node fails the load, as the error table further down shows.
    auto root = BuildOrFail(R"({"name": "Curtain", "layer": "GameParts",
        "components": [
            {"type": "SpriteRenderer", "sprite": "curtain", "sortingOrder": 3, "flipX": true, "color": [1, 1, 1, 0.25]},
            {"type": "BoxCollider2D", "offset": [0, 0.5], "size": [2, 1]},
            {"type": "ParticleEmitter", "lifetimeSeconds": 0.6, "startSize": 0.2, "maxBursts": 4, "endColor": "#FFFFFF00"},
            {"type": "AudioSource", "clip": "se_curtain", "volume": 0.5, "loop": true, "playOnAwake": true},
            {"type": "Animation", "defaultClip": "CurtainOpen", "playAutomatically": true, "clips": {
                "CurtainOpen": {"curves": [{"path": "Curt1", "property": "PositionX", "keys": [[0, 0], [1.5, -2.5]]},
                                           {"property": "Alpha", "keys": [[0, 1], [1, 0]]}]},
                "CurtainClosure": {"loop": true, "curves": []}}}],
        "children": [{"name": "Curt1"}]})");
    ASSERT_TRUE(root);
    auto* renderer = root->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->SpriteName(), "curtain");
    EXPECT_EQ(renderer->sortingOrder, 3);
    EXPECT_TRUE(renderer->flipX);
    EXPECT_FLOAT_EQ(renderer->color.a, 0.25f);
    auto* box = root->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->offset, (Vec2{0, 0.5f}));
    EXPECT_EQ(box->size, (Vec2{2, 1}));
    auto* emitter = root->GetComponent<ParticleEmitter>();
    EXPECT_FLOAT_EQ(emitter->lifetimeSeconds, 0.6f);
    EXPECT_EQ(emitter->maxBursts, 4u);
    // With eight hex digits the last pair is the alpha, here 00, so the particles end fully
    // transparent.
    EXPECT_FLOAT_EQ(emitter->endColor.a, 0);
    auto* source = root->GetComponent<AudioSource>();
    EXPECT_EQ(source->Clip()->Name(), "se_curtain");
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->PlayOnAwake());

    auto* animation = root->GetComponent<Animation>();
    EXPECT_EQ(animation->defaultClip, "CurtainOpen");
    EXPECT_TRUE(animation->playAutomatically);
    const AnimationClip* open = animation->FindClip("CurtainOpen");
    ASSERT_NE(open, nullptr);
    // "CurtainOpen" has no "loop" field, so a clip plays once unless told otherwise.
    EXPECT_FALSE(open->loop);
    ASSERT_EQ(open->curves.size(), 2u);
    EXPECT_EQ(open->curves[0].path, "Curt1");
    ASSERT_EQ(open->curves[0].keys.size(), 2u);
    // A key is written as [time, value], so [1.5, -2.5] puts -2.5 at one and a half seconds.
    EXPECT_FLOAT_EQ(open->curves[0].keys[1].timeSeconds, 1.5f);
    EXPECT_FLOAT_EQ(open->curves[0].keys[1].value, -2.5f);
    EXPECT_EQ(open->curves[1].property, AnimatedProperty::Alpha);
    // The first curve ends at 1.5 and the second at 1; the clip lasts as long as the longer one.
    EXPECT_FLOAT_EQ(open->LengthSeconds(), 1.5f);
    // A clip with an empty curve list is accepted and keeps its loop flag.
    ASSERT_NE(animation->FindClip("CurtainClosure"), nullptr);
    EXPECT_TRUE(animation->FindClip("CurtainClosure")->loop);
}

TEST(BuiltinComponents, TheProcessWideLoaderKnowsThemWithoutAnExplicitRegistration) {
    Node parent("Popup");
    Json tree = Json::parse(R"({"name": "item_key", "rect": {}, "components": [{"type": "Image", "sprite": "item_key"}]})");
    // The sprite lookup is passed in but no registry is, so the Image type has to come from the
    // process-wide one.
    auto node = InstantiateTemplate(tree, parent, "item_key", [](std::string_view name) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::string(name);
        return sprite;
    });
    ASSERT_TRUE(node) << node.ErrorText();
    // The new node already hangs under the given parent; the caller does not attach it.
    EXPECT_EQ((*node)->Parent(), &parent);
    EXPECT_EQ((*node)->GetComponent<Image>()->SpriteName(), "item_key");
}

// Values the components could not work with are content faults, reported like any other.
TEST(BuiltinComponents, ValuesOutsideWhatTheComponentTakesAreErrors) {
    struct Case {
        const char* name;
        const char* component;
        // Start of the expected message, without the prefix naming the template and node, which
        // the check below puts in front.
        const char* line;
    };
    // Indexes in the messages count from zero: the keys [[1, 0], [0, 1]] go from time 1 back to 0,
    // and the fault is reported at key 1, the one that steps back.
    const Case cases[] = {
        {"grid without columns", R"({"type": "GridLayout", "constraintCount": 0})",
         "components[0] (GridLayout): field \"constraintCount\": must be at least 1, got 0"},
        {"text size zero", R"({"type": "Text", "fontSize": 0})", "components[0] (Text): field \"fontSize\": must be at least 1, got 0"},
        {"unknown alignment", R"({"type": "Text", "alignment": "Center"})", "components[0] (Text): field \"alignment\": expected one of UpperLeft,"},
        {"loud source", R"({"type": "AudioSource", "volume": 2})", "components[0] (AudioSource): field \"volume\": must be within 0..1, got 2"},
        {"flat camera", R"({"type": "Camera", "orthographicSize": 0})", "components[0] (Camera): field \"orthographicSize\": must be above 0"},
        {"no such default clip", R"({"type": "Animation", "defaultClip": "Open", "clips": {}})",
         "components[0] (Animation): field \"defaultClip\": no clip is named \"Open\""},
        {"curve keys backwards", R"({"type": "Animation", "clips": {"A": {"curves": [{"path": "", "keys": [[1, 0], [0, 1]]}]}}})",
         "components[0] (Animation): field \"clips.A.curves[0].keys\": key times must not go down (key 1)"},
        {"curve above its node", R"({"type": "Animation", "clips": {"A": {"curves": [{"path": "../X", "keys": []}]}}})",
         "components[0] (Animation): field \"clips.A.curves[0].path\": names a node below the animated one"},
        {"curve to a missing node", R"({"type": "Animation", "clips": {"A": {"curves": [{"path": "Curt9", "keys": []}]}}})",
         "components[0] (Animation): curve path: no node at \"Curt9\""},
        {"unknown curve field", R"({"type": "Animation", "clips": {"A": {"curves": [{"path": "", "key": []}]}}})",
         "components[0] (Animation): unknown field \"clips.A.curves[0].key\""},
        {"button graphic on a bare node", R"({"type": "Button", "targetGraphic": "."})",
         "components[0] (Button): field \"targetGraphic\": \".\" has no Image or Text"},
        {"canvas camera elsewhere", R"({"type": "Canvas", "worldCamera": "../MainCamera"})",
         "components[0] (Canvas): field \"worldCamera\": no node at \"../MainCamera\""},
        {"unknown sprite", R"({"type": "Image", "sprite": "missing_bg"})", "components[0] (Image): field \"sprite\": unknown sprite \"missing_bg\""},
        {"padding typo", R"({"type": "VerticalLayout", "padding": {"lft": 1}})", "components[0] (VerticalLayout): unknown field \"padding.lft\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The component sits on a lone node N without parent or children, which is why
        // "../MainCamera" and "Curt9" lead nowhere.
        Json tree = {{"name", "N"}, {"rect", Json::object()}, {"components", Json::array({Json::parse(c.component)})}};
        // A new capture for each case keeps the count below to the lines of this one build.
        LogCapture log;
        EXPECT_FALSE(TemplateLoader(BuiltinOptions()).Build(tree, "bad"));
        // Exactly one line: the fault must be logged, and must not draw further messages after it.
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        // rfind with start position 0 can match only at the beginning, so this is a prefix test. A
        // row may therefore stop early, as the alignment row does after the first name of its
        // list.
        EXPECT_EQ(log.Lines()[0].text.rfind(std::string("Template: [bad] N: ") + c.line, 0), 0u) << log.Lines()[0].text;
    }
}

}  // namespace
