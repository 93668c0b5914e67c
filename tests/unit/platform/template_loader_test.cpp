/*
 * Checks that a JSON template becomes a tree of nodes and components, and that a faulty one is
 * refused with an error text naming the place. The tests share the Probe component, which
 * TestRegistry knows how to fill and TestOptions hands to a loader together with a small sprite
 * table. Values travel from the JSON into Probe's fields and are read back from the built nodes,
 * or from the journal that Probe::Awake writes while g_journal is set. Load gives a detached tree
 * that does not wake, the instantiating calls hang it under a given parent, and the scene calls
 * put the template's children directly under the scene root.
 */
#include "platform/template_loader.h"

#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sprite.h"

using engine::Color;
using engine::Engine;
using engine::FieldReader;
using engine::Handle;
using engine::Node;
using engine::TemplateLoader;
using engine::TemplateOptions;
using engine::Vec2;
using engine::Vec3;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// Borrowed from the running test, which owns the list. Null switches recording off, so tests that
// do not care about waking can use Probe without setting up a journal.
Lines* g_journal = nullptr;

// A test component with one field of each kind a factory reads.
class Probe final : public engine::ComponentOf<Probe> {
public:
    const char* TypeName() const override { return "Probe"; }
    // Writes one line per wake, adding a part only for what is set at that moment: a probe
    // labelled "first" whose peer is "last" gives "first.Awake peer=last". The line therefore
    // records both the order of waking and whether the references were already resolved by then. A
    // non-empty watch needs a current engine, because the path is looked up from the scene.
    void Awake() override {
        if (!g_journal) return;
        std::string line = label + ".Awake";
        if (target) line += " target=" + target->Name();
        if (peer) line += " peer=" + peer->label;
        if (!watch.empty()) line += std::string(" watch ") + (Engine::Current()->Find(watch) ? "found" : "missing");
        g_journal->push_back(line);
    }
    void VisitReferences(engine::ReferenceVisitor& v) override {
        v.Visit(target);
        v.Visit(peer);
        // Takes the elements by reference, so the visitor gets the handles stored in the list and
        // not copies of them.
        for (auto& n : list) v.Visit(n);
    }

    int count = 0;
    std::string label;
    Color tint;
    std::string watch;  // a path from the scene that Awake looks for
    Handle<Node> target;
    Handle<Probe> peer;
    std::vector<Handle<Node>> list;
    std::shared_ptr<engine::Sprite> sprite;
};

// The registry is built once, on the first call, and lives until the program ends, so the address
// that TestOptions stores in each set of options stays valid. The names read here are the fields a
// Probe accepts in JSON. Another key, such as "colour", is reported as an unknown field, so a new
// Probe field needs a line here before a template can use it.
engine::ComponentRegistry& TestRegistry() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        r.RegisterType<Probe>("Probe", [](Probe& p, FieldReader& f) {
            f.Read("count", p.count);
            f.Read("label", p.label);
            f.Read("tint", p.tint);
            f.Read("watch", p.watch);
            f.ReadNodeRef("target", p.target);
            // The last argument is the component type to look for on the node the path leads to.
            // It also appears in the error text, as in "Plain" has no Probe.
            f.ReadComponentRef("peer", p.peer, "Probe");
            f.ReadNodeRefList("list", p.list);
            f.ReadSprite("sprite", p.sprite);
        });
        return r;
    }();
    return registry;
}

std::shared_ptr<engine::Sprite> NamedSprite(std::string name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    return s;
}

// The one line a failure wrote; all lines joined when there was not exactly one.
std::string OnlyLine(const engine::LogCapture& log) {
    return log.Lines().size() == 1 ? log.Lines()[0].text : "(" + std::to_string(log.Lines().size()) + " lines) " + log.Joined();
}

// Returns the options by value, so a test can change its own copy, for example logErrors or
// includes, without affecting the others. The resolver for includes is left unset, which the
// "include without resolver" case relies on.
TemplateOptions TestOptions() {
    TemplateOptions options;
    options.registry = &TestRegistry();
    // Static, so the lambda below can use the map without capturing it and the map outlives the
    // returned options. The transparent std::less<> lets find take the string_view without
    // building a string first.
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites{{"bt_hint", NamedSprite("bt_hint")}};
    options.sprites = [](std::string_view name) -> std::shared_ptr<engine::Sprite> {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    };
    return options;
}

TEST(TemplateLoader, BuildsNamesActivityLayersTransformsAndRects) {
    TemplateLoader loader(TestOptions());
    // Short forms are filled up: the two-number position gets z = 0, the single scale 2 becomes
    // {2, 2, 1}, and Desk's scale [1, -1] gets z = 1. Layers pass down until a node names its own,
    // so Desk takes "MainRoom" from the root, while Inner takes "ItemPopup" from Popup.
    auto built = loader.Load(R"({
        "name": "Room", "layer": "MainRoom", "position": [1, 2], "scale": 2, "rotation": 90,
        "children": [
            {"name": "Desk", "active": false, "position": [0.5, -1, 3], "scale": [1, -1]},
            {"name": "Popup", "layer": "ItemPopup", "children": [{"name": "Inner"}]},
            {"name": "Label", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                       "position": [0, -20], "size": [-40, 80]},
             "components": [{"type": "Probe", "count": 3, "label": "L", "tint": "#FF000080", "sprite": "bt_hint"}]}
        ]})",
                             "bg_game01_01");
    ASSERT_TRUE(built) << built.ErrorText();
    // The first star opens the result and the second the owning pointer inside it. The tree
    // belongs to built, so this reference and the pointers found through it are good only while
    // built lives.
    Node& room = **built;
    EXPECT_EQ(room.Name(), "Room");
    EXPECT_EQ(room.Layer(), "MainRoom");
    EXPECT_EQ(room.LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(room.LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(room.LocalRotation(), 90);
    EXPECT_EQ(room.Parent(), nullptr) << "the tree is detached";

    Node* desk = room.Find("Desk");
    ASSERT_NE(desk, nullptr);
    EXPECT_FALSE(desk->IsActiveSelf());
    EXPECT_EQ(desk->Layer(), "MainRoom") << "layers are inherited";
    EXPECT_EQ(desk->LocalPosition(), (Vec3{0.5f, -1, 3}));
    EXPECT_EQ(desk->LocalScale(), (Vec3{1, -1, 1}));
    EXPECT_FALSE(desk->HasRect());

    EXPECT_EQ(room.Find("Popup")->Layer(), "ItemPopup");
    EXPECT_EQ(room.Find("Popup/Inner")->Layer(), "ItemPopup");
    EXPECT_EQ(room.Child(1)->Name(), "Popup") << "children keep their order";

    Node* label = room.Find("Label");
    ASSERT_TRUE(label->HasRect());
    // The JSON names differ from the members here: "position" inside "rect" fills anchoredPosition
    // and "size" fills sizeDelta. Writing "sizeDelta" in a template is an unknown field.
    const engine::RectTransform& r = *label->FindRect();
    EXPECT_EQ(r.anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(r.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(r.pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(r.anchoredPosition, (Vec2{0, -20}));
    EXPECT_EQ(r.sizeDelta, (Vec2{-40, 80}));

    auto* probe = label->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->label, "L");
    EXPECT_FLOAT_EQ(probe->tint.g, 0);
    EXPECT_EQ(probe->sprite->name, "bt_hint");
    EXPECT_FALSE(probe->HasAwoken()) << "a detached tree does not wake";
}

TEST(TemplateLoader, DefaultsAreActiveDefaultLayerAndIdentityTransform) {
    // The loader is a temporary that is gone after this statement, so the checks below also depend
    // on a built tree outliving its loader. The "enabled" key is accepted although Probe's factory
    // never reads it, so it is handled for components in general.
    auto built = TemplateLoader(TestOptions()).Load(R"({"name": "N", "components": [{"type": "Probe", "enabled": false}]})", "t");
    ASSERT_TRUE(built) << built.ErrorText();
    EXPECT_TRUE((*built)->IsActiveSelf());
    EXPECT_EQ((*built)->Layer(), "Default");
    EXPECT_EQ((*built)->LocalPosition(), (Vec3{}));
    EXPECT_EQ((*built)->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE((*built)->HasRect());
    auto* probe = (*built)->GetComponent<Probe>();
    EXPECT_FALSE(probe->Enabled());
    EXPECT_EQ(probe->count, 0) << "absent fields keep the member defaults";
}

// Parsed layouts are kept between builds: the same text builds a fresh tree every time, a changed
// text is parsed anew, and a malformed one keeps failing (nothing broken is kept).
TEST(TemplateLoader, TheSameTextBuildsFreshTreesAndAChangedOneIsParsedAgain) {
    const TemplateLoader loader(TestOptions());
    const std::string text = R"({"name": "Kept", "components": [{"type": "Probe", "count": 3}]})";
    auto first = loader.Load(text, "t");
    auto second = loader.Load(text, "t");
    ASSERT_TRUE(first && second);
    // The two results must be different nodes even though the text and the template name are the
    // same.
    EXPECT_NE(first->get(), second->get());
    EXPECT_EQ((*second)->Name(), "Kept");
    EXPECT_EQ((*second)->GetComponent<Probe>()->count, 3);
    (*first)->SetName("Renamed");  // a built tree is the caller's own
    // The first tree was renamed just before this, so a third one still called "Kept" shows that
    // changes to a built tree do not reach the layout that later builds use.
    auto third = loader.Load(text, "t");
    ASSERT_TRUE(third);
    EXPECT_EQ((*third)->Name(), "Kept");
    // The template name is still "t" and only the count in the text differs. Keeping layouts by
    // name alone would give back the old 3 here.
    auto changed = loader.Load(R"({"name": "Kept", "components": [{"type": "Probe", "count": 4}]})", "t");
    ASSERT_TRUE(changed);
    EXPECT_EQ((*changed)->GetComponent<Probe>()->count, 4);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(loader.Load(R"({"name": )", "t")) << "try " << i;
}

// Paths start at the node that holds the component: "." is that node, ".." its parent, and a
// leading "/" starts at the template's root. The root's probe names Late and Deep, which come
// later in the text, so its references can be set only once those nodes exist.
TEST(TemplateLoader, ReferencesResolveForwardBackwardAndUpwardsAfterTheTreeIsBuilt) {
    auto built = TemplateLoader(TestOptions()).Load(R"({
        "name": "Root",
        "components": [{"type": "Probe", "label": "root", "target": "Late/Deep", "peer": "Late"}],
        "children": [
            {"name": "Early", "components": [{"type": "Probe", "label": "early", "target": "../Late", "list": ["..", ".", "/Late/Deep", null]}]},
            {"name": "Late", "components": [{"type": "Probe", "label": "late", "target": ".", "peer": "../Early"}],
             "children": [{"name": "Deep"}]}
        ]})",
                                                    "refs");
    ASSERT_TRUE(built) << built.ErrorText();
    Node& root = **built;
    auto* rootProbe = root.GetComponent<Probe>();
    auto* early = root.Find("Early")->GetComponent<Probe>();
    auto* late = root.Find("Late")->GetComponent<Probe>();
    EXPECT_EQ(rootProbe->target.Get(), root.Find("Late/Deep")) << "forward reference into a later child";
    EXPECT_EQ(rootProbe->peer.Get(), late) << "a component reference takes the node's component";
    EXPECT_EQ(early->target.Get(), root.Find("Late"));
    // A null entry keeps its place in the list as an empty handle, so the four JSON entries give
    // four handles and the positions still match the text.
    ASSERT_EQ(early->list.size(), 4u);
    EXPECT_EQ(early->list[0].Get(), &root);
    EXPECT_EQ(early->list[1].Get(), root.Find("Early"));
    EXPECT_EQ(early->list[2].Get(), root.Find("Late/Deep"));
    EXPECT_FALSE(early->list[3]) << "null stays empty";
    EXPECT_EQ(late->target.Get(), root.Find("Late"));
    EXPECT_EQ(late->peer.Get(), early) << "backward reference to an earlier sibling";
}

// Each fault is one log line with the template name and the place, and no tree anywhere.
TEST(TemplateLoader, FaultsGiveOneLineWithThePlaceAndNoTree) {
    struct Case {
        const char* name;
        const char* json;
        const char* line;  // the whole line, or its beginning for parser messages
    };
    // The expected lines show how a place is written. A node with a usable name appears by its
    // path, as in Root/A, and one without appears by its position in the parent, as in
    // Root/children[1], or as (root) at the top. Component faults add the position on the node,
    // and the type once it is known: "components[0] (Probe)". Positions count from 0, so the
    // second component is components[1].
    const Case cases[] = {
        {"malformed JSON", R"({"name": "Root", "children": [)", "Template: [Game] malformed JSON: [json.exception.parse_error.101]"},
        {"missing name", R"({"name": "Root", "children": [{"name": "UI"}, {"active": true}]})",
         "Template: [Game] Root/children[1]: missing \"name\""},
        {"name not a string", R"({"name": 5})", "Template: [Game] (root): field \"name\": expected a non-empty string, got a number"},
        {"slash in a name", R"({"name": "A/B"})", "Template: [Game] (root): field \"name\": \"A/B\" cannot be used in node paths"},
        {"unknown component type",
         R"({"name": "Game", "children": [{"name": "UI", "children": [{"name": "HintButton", "components": [{"type": "Probe"}, {"type": "Buton"}]}]}]})",
         "Template: [Game] Game/UI/HintButton: components[1]: unknown component type \"Buton\""},
        {"missing component type", R"({"name": "Root", "components": [{"count": 1}]})",
         "Template: [Game] Root: components[0]: missing \"type\""},
        {"wrong field type", R"({"name": "Root", "components": [{"type": "Probe", "count": "three"}]})",
         "Template: [Game] Root: components[0] (Probe): field \"count\": expected an integer, got string \"three\""},
        {"unknown component field", R"({"name": "Root", "components": [{"type": "Probe", "colour": [1, 1, 1]}]})",
         "Template: [Game] Root: components[0] (Probe): unknown field \"colour\""},
        {"unknown node field", R"({"name": "Root", "children": [{"name": "A", "postion": [1, 2]}]})",
         "Template: [Game] Root/A: unknown field \"postion\""},
        {"wrong node field", R"({"name": "Root", "active": "no"})",
         "Template: [Game] Root: field \"active\": expected true or false, got string \"no\""},
        {"unknown rect field", R"({"name": "Root", "rect": {"sizeDelta": [1, 1]}})", "Template: [Game] Root: unknown field \"rect.sizeDelta\""},
        {"position beside rect", R"({"name": "Root", "rect": {}, "position": [1, 1]})",
         "Template: [Game] Root: field \"position\": a node with \"rect\" is placed by \"rect.position\""},
        {"children not an array", R"({"name": "Root", "children": {}})",
         "Template: [Game] Root: field \"children\": expected an array of node objects, got an object"},
        {"dangling reference", R"({"name": "Root", "children": [{"name": "List", "components": [{"type": "Probe", "target": "Viewport/Content"}]}]})",
         "Template: [Game] Root/List: components[0] (Probe): field \"target\": no node at \"Viewport/Content\""},
        {"reference above the root", R"({"name": "Root", "components": [{"type": "Probe", "target": "../Camera"}]})",
         "Template: [Game] Root: components[0] (Probe): field \"target\": no node at \"../Camera\""},
        {"component reference to a node without it", R"({"name": "Root", "components": [{"type": "Probe", "peer": "Plain"}], "children": [{"name": "Plain"}]})",
         "Template: [Game] Root: components[0] (Probe): field \"peer\": \"Plain\" has no Probe"},
        {"unknown sprite", R"({"name": "Root", "children": [{"name": "Bg", "components": [{"type": "Probe", "sprite": "kuroha_bg_tpo"}]}]})",
         "Template: [Game] Root/Bg: components[0] (Probe): field \"sprite\": unknown sprite \"kuroha_bg_tpo\""},
        {"include without resolver", R"({"name": "Root", "children": [{"include": "row"}]})",
         "Template: [Game] Root/children[0] (include row): includes are not available here"},
    };
    // One engine and one parent serve all the cases, so anything a refused template left behind
    // would still be there when the next case runs.
    Engine engine;
    Node* parent = engine.CreateNode("Container");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted after the engine and the container exist, so they are part of the base number.
        // The comparison at the end of the loop runs while result is still alive, which means a
        // failed result may not hold on to parts of the tree either.
        std::uint32_t objectsBefore = engine::LiveObjectCount();
        engine::LogCapture log;
        auto result = TemplateLoader(TestOptions()).InstantiateText(c.json, *parent, "Game");
        EXPECT_FALSE(result);
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        // rfind with position 0 can match only at the very start, so this is a "begins with" test.
        // The malformed JSON case needs it, because the rest of that line is the JSON parser's own
        // wording.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.line, 0), 0u) << log.Lines()[0].text;
        // EXPECT_FALSE above does not end the test, so the error text is read only if there really
        // is an error.
        if (!result) {
            EXPECT_EQ(result.ErrorText(), log.Lines()[0].text);
        }
        EXPECT_EQ(parent->ChildCount(), 0u) << "nothing was attached";
        EXPECT_EQ(engine::LiveObjectCount(), objectsBefore) << "no node or component of the partial tree survives";
    }
}

// Switching logErrors off changes only who reports: the result carries the same full text,
// template name and place included, and the log stays empty.
TEST(TemplateLoader, ErrorsCanBeLeftToTheCallerToReport) {
    TemplateOptions options = TestOptions();
    options.logErrors = false;
    engine::LogCapture log;
    auto result = TemplateLoader(options).Load(R"({"name": 1})", "quiet");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.ErrorText(), "Template: [quiet] (root): field \"name\": expected a non-empty string, got a number");
    EXPECT_TRUE(log.Lines().empty());
}

// With allowMissingSprites an unknown sprite no longer fails the load. The field gets a sprite
// that carries the requested name, and the missing names of the whole tree are gathered into one
// line: "a" on the root and "b" on its child give "2 missing sprite(s)" followed by "a b".
TEST(TemplateLoader, AllowedMissingSpritesKeepTheirNamesAndAreListedOnce) {
    TemplateOptions options = TestOptions();
    options.allowMissingSprites = true;
    engine::LogCapture log;
    auto built = TemplateLoader(options).Load(R"({"name": "R", "components": [{"type": "Probe", "sprite": "a"}],
                                                  "children": [{"name": "C", "components": [{"type": "Probe", "sprite": "b"}]}]})",
                                              "spare_01");
    ASSERT_TRUE(built) << built.ErrorText();
    EXPECT_EQ((*built)->GetComponent<Probe>()->sprite->name, "a");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Template: [spare_01] 2 missing sprite(s) left without a picture: a b");
}

// Awake runs once the whole tree hangs under the live parent, with every reference already set.
TEST(TemplateLoader, InstantiatingUnderALiveParentWakesAfterTheWholeTreeIsAttached) {
    // Declared outside the inner block, so the engine and its probes are destroyed while the
    // journal still exists.
    Lines journal;
    g_journal = &journal;
    {
        Engine engine;
        Node* container = engine.CreateNode("Container");
        // The root's probe wakes first and watches for Last, the final child, by its full path
        // from the scene. It can report "found" only if the whole tree already hangs under
        // Container at the first Awake.
        Json tree = Json::parse(R"({
            "name": "gimmick001",
            "components": [{"type": "Probe", "label": "root", "target": "Last", "watch": "Container/gimmick001/Last"}],
            "children": [
                {"name": "First", "components": [{"type": "Probe", "label": "first", "peer": "../Last"}]},
                {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "hidden"}]},
                {"name": "Last", "components": [{"type": "Probe", "label": "last", "target": ".."}]}
            ]})");
        auto result = engine::InstantiateTemplate(tree, *container, "gimmick001", TestOptions());
        ASSERT_TRUE(result) << result.ErrorText();
        EXPECT_EQ((*result)->Parent(), container);
        EXPECT_EQ(journal, (Lines{"root.Awake target=Last watch found", "first.Awake peer=last", "last.Awake target=gimmick001"}))
            << "hierarchy order; the inactive node waits";
        (*result)->Find("Hidden")->SetActive(true);
        // Hidden was left out of the journal while inactive. Activating it runs its Awake at that
        // point, so its line is the newest one.
        EXPECT_EQ(journal.back(), "hidden.Awake");
    }
    g_journal = nullptr;
}

TEST(TemplateLoader, ASceneTemplatesChildrenBecomeTheSceneRootsBeforeAnyWakes) {
    Lines journal;
    g_journal = &journal;
    {
        Engine engine;
        // The node "Game" only groups the roots and does not enter the scene itself, so the
        // watched path is "GameController" without a "Game/" in front. The ui probe wakes first
        // and still finds that later root, which shows that the roots are attached before any of
        // them wakes. The path "../UI" still goes up through the template's root, as in any other
        // template.
        Json tree = Json::parse(R"({"name": "Game", "children": [
            {"name": "UI", "components": [{"type": "Probe", "label": "ui", "watch": "GameController"}]},
            {"name": "Parked", "active": false},
            {"name": "GameController", "components": [{"type": "Probe", "label": "gc", "target": "../UI"}]}]})");
        auto count = TemplateLoader(TestOptions()).BuildScene(tree, engine.SceneRoot(), "Game");
        ASSERT_TRUE(count) << count.ErrorText();
        // Inactive roots count too: UI, Parked and GameController make 3.
        EXPECT_EQ(*count, 3u);
        EXPECT_EQ(journal, (Lines{"ui.Awake watch found", "gc.Awake target=UI"}));
        ASSERT_NE(engine.Find("Parked"), nullptr);
        EXPECT_FALSE(engine.Find("Parked")->IsActiveSelf()) << "inactive roots stay inactive";
        EXPECT_TRUE(engine.Find("UI")->IsActiveInHierarchy());

        engine::LogCapture log;
        // The top node of a scene template is not kept, so a component on it would have no node to
        // live on. The build is refused, and the three roots from before stay as they were.
        auto refused = TemplateLoader(TestOptions()).BuildScene(Json::parse(R"({"name": "Home", "components": [{"type": "Probe"}]})"),
                                                                engine.SceneRoot(), "Home");
        EXPECT_FALSE(refused);
        EXPECT_EQ(OnlyLine(log), "Template: [Home] Home: a scene's root holds no components; put them on a child");
        EXPECT_EQ(engine.SceneRoot().ChildCount(), 3u);
    }
    g_journal = nullptr;
}

// A scene built from its text again (a return to the title) is a fresh scene from the same
// layout, parsed once; a malformed scene text fails every time and builds nothing.
TEST(TemplateLoader, ASceneTextBuildsTheSameFreshSceneEachTime) {
    const std::string text = R"({"name": "Game", "children": [{"name": "UI", "components": [{"type": "Probe", "count": 5}]}]})";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Each round has its own engine and its own loader, so the second scene shares nothing
        // with the first but the text.
        Engine engine;
        auto count = TemplateLoader(TestOptions()).BuildSceneText(text, engine.SceneRoot(), "Game");
        ASSERT_TRUE(count) << count.ErrorText();
        EXPECT_EQ(*count, 1u);
        ASSERT_NE(engine.Find("UI"), nullptr);
        EXPECT_EQ(engine.Find("UI")->GetComponent<Probe>()->count, 5);
        // If this rename reached a kept layout, the second round would find no node called "UI".
        engine.Find("UI")->SetName("Renamed");  // the built scene is the engine's own
    }
    // Both tries use the same engine, so a root left behind by the first would show up in the
    // second count as well.
    Engine engine;
    for (int i = 0; i < 2; ++i) {
        engine::LogCapture log;
        EXPECT_FALSE(TemplateLoader(TestOptions()).BuildSceneText(R"({"name": "Game", "children": [)", engine.SceneRoot(), "Game"))
            << "try " << i;
        EXPECT_EQ(engine.SceneRoot().ChildCount(), 0u);
    }
}

TEST(TemplateLoader, IncludesBuildAnotherTemplateWithOverrides) {
    // The include resolver below captures this map by reference, so it is declared before the
    // options and the loader and outlives both. "row" is a normal part, "loop" includes itself,
    // and "broken" has a fault of its own that must be reported through the including template.
    std::map<std::string, std::string, std::less<>> templates{
        {"row", R"({"name": "Row", "rect": {"position": [0, 0], "size": [700, 100]},
                    "children": [{"name": "TitleText", "components": [{"type": "Probe", "label": "title", "target": "../.."}]}]})"},
        {"loop", R"({"name": "Loop", "children": [{"include": "loop"}]})"},
        {"broken", R"({"name": "Broken", "components": [{"type": "Probe", "count": "x"}]})"},
    };
    TemplateOptions options = TestOptions();
    // Returning nullopt means the name is not known, which becomes the "unknown template" error.
    // That differs from having no resolver at all, where includes are reported as not available.
    options.includes = [&](std::string_view name) -> std::optional<std::string> {
        auto it = templates.find(name);
        if (it == templates.end()) return std::nullopt;
        return it->second;
    };
    TemplateLoader loader(options);
    // Keys beside "include" replace those of the included root. Row's root has a rect, so
    // "position" here sets the rect's position, and its size stays [700, 100] because nothing
    // replaces it.
    auto built = loader.Load(R"({"name": "List", "children": [
        {"include": "row", "name": "Row0", "position": [0, -50]},
        {"include": "row", "name": "Row1", "active": false}]})",
                             "hint_list");
    ASSERT_TRUE(built) << built.ErrorText();
    Node* row0 = (*built)->Find("Row0");
    ASSERT_NE(row0, nullptr);
    EXPECT_EQ(row0->FindRect()->anchoredPosition, (Vec2{0, -50}));
    EXPECT_EQ(row0->FindRect()->sizeDelta, (Vec2{700, 100}));
    EXPECT_FALSE((*built)->Find("Row1")->IsActiveSelf());
    // From TitleText, "../.." leads to Row0 and then to List. That node exists only in the outer
    // template, so references are resolved in the joined tree and not inside each part.
    EXPECT_EQ(row0->Find("TitleText")->GetComponent<Probe>()->target.Get(), built->get()) << "paths may leave the included part";

    struct Case {
        const char* json;
        const char* line;
    };
    // A fault in the include entry itself is placed by its position, as in children[0] (include
    // nope). A fault inside the included text gets the include as a step in the path, as in
    // L/(include broken)/Broken. The loop is found when "loop" is met again inside itself, and
    // "layer" is not among the keys an include may replace.
    const Case faults[] = {
        {R"({"name": "L", "children": [{"include": "nope"}]})", "Template: [t] L/children[0] (include nope): unknown template \"nope\""},
        {R"({"name": "L", "children": [{"include": "loop"}]})",
         "Template: [t] L/(include loop)/Loop/children[0] (include loop): includes itself through a chain of includes"},
        {R"({"name": "L", "children": [{"include": "broken"}]})",
         "Template: [t] L/(include broken)/Broken: components[0] (Probe): field \"count\": expected an integer, got string \"x\""},
        {R"({"name": "L", "children": [{"include": "row", "layer": "UI"}]})", "Template: [t] L/children[0] (include row): unknown field \"layer\""},
    };
    for (const Case& c : faults) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        EXPECT_FALSE(loader.Load(c.json, "t"));
        EXPECT_EQ(OnlyLine(log), c.line);
    }
}

TEST(TemplateLoader, NodesNestedTooDeeplyAreRefused) {
    Json tree = {{"name", "n"}};
    // Builds from the inside out: each round makes the tree so far the single child of a new node.
    // After 100 rounds there are 101 levels, well past the limit of 64. Json::array states
    // outright that the child list is an array.
    for (int i = 0; i < 100; ++i) tree = Json{{"name", "n"}, {"children", Json::array({tree})}};
    engine::LogCapture log;
    EXPECT_FALSE(TemplateLoader(TestOptions()).Build(tree, "deep"));
    EXPECT_NE(log.Joined().find("nodes nest deeper than 64 levels"), std::string::npos) << log.Joined();
}

}  // namespace
