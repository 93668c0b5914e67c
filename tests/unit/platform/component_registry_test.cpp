/*
 * Checks how typed values are read out of a JSON object, how node paths are resolved and how
 * component factories are registered by name. The reader tests build a ReaderFixture from a JSON
 * literal, read fields into local variables, then compare those values and the error text held by
 * the context. Reader and context share state: a failed read returns false and stores its message
 * in the context, which keeps the first one. CheckAllFieldsRead has to follow the reads, because
 * it reports keys that nothing has asked for. The path and registry tests need no reader and work
 * directly on a small node tree and a registry.
 */
#include "platform/component_registry.h"

#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/node.h"
#include "platform/sprite.h"

using engine::Color;
using engine::FieldReader;
using engine::Handle;
using engine::Node;
using engine::TemplateBuildContext;
using engine::Vec2;
using engine::Vec3;
using Json = nlohmann::json;

namespace {

enum class Anchor { UpperLeft, MiddleCenter, LowerRight };

// A reader over one object, with the context that collects its errors.
struct ReaderFixture {
    // The defaults give an empty resolver and treat missing sprites as errors, so only the sprite
    // tests pass more than the JSON. The last reader argument is the place text that appears in
    // front of each expected error message.
    explicit ReaderFixture(Json json, engine::SpriteResolver sprites = {}, bool allowMissing = false)
        : object(std::move(json)), context("T", std::move(sprites), allowMissing), reader(context, object, holder, "Node: components[0] (Thing)") {}
    // Members are initialised in declaration order, whatever the initialiser list says. The reader
    // is built from the context, the object and the holder, so it has to stay declared after all
    // three.
    Json object;
    Node holder{"Holder"};
    TemplateBuildContext context;
    FieldReader reader;
};

TEST(FieldReader, AbsentKeysKeepTheDefaultsAndPresentOnesAreRead) {
    ReaderFixture f(Json::parse(R"({"flag": true, "count": 7, "speed": 4.5, "label": "鍵", "offset": [1, 2],
                                     "where": [1, 2, 3], "flat": [4, 5], "tint": [1, 0, 0, 0.5], "names": ["a", "b"],
                                     "steps": [1.5, 2], "marks": [true, false], "whole": 3.0})"));
    // The targets for absent keys start with values that differ from a zeroed variable (true, 42,
    // "keep"), so a read that wrongly stored a default would be noticed.
    bool flag = false, missingFlag = true;
    int count = 0, whole = 0, missingCount = 42;
    float speed = 0;
    std::string label, missingLabel = "keep";
    Vec2 offset;
    // The 9s in flat matter: [4, 5] has to give z = 0, and a reader that wrote only x and y would
    // leave z at 9.
    Vec3 where, flat{9, 9, 9};
    Color tint;
    std::vector<std::string> names;
    std::vector<float> steps;
    std::vector<bool> marks;
    EXPECT_TRUE(f.reader.Read("flag", flag));
    EXPECT_TRUE(f.reader.Read("count", count));
    EXPECT_TRUE(f.reader.Read("whole", whole));
    EXPECT_TRUE(f.reader.Read("speed", speed));
    EXPECT_TRUE(f.reader.Read("label", label));
    EXPECT_TRUE(f.reader.Read("offset", offset));
    EXPECT_TRUE(f.reader.Read("where", where));
    EXPECT_TRUE(f.reader.Read("flat", flat));
    EXPECT_TRUE(f.reader.Read("tint", tint));
    EXPECT_TRUE(f.reader.Read("names", names));
    EXPECT_TRUE(f.reader.Read("steps", steps));
    EXPECT_TRUE(f.reader.Read("marks", marks));
    // An absent key also returns true. False is kept for a value that is present but wrong, so
    // callers can treat fields as optional without asking Has first.
    EXPECT_TRUE(f.reader.Read("noFlag", missingFlag));
    EXPECT_TRUE(f.reader.Read("noCount", missingCount));
    EXPECT_TRUE(f.reader.Read("noLabel", missingLabel));
    // Passes because each key of the literal was read above; adding a key there without a matching
    // read makes this line fail.
    EXPECT_TRUE(f.reader.CheckAllFieldsRead());
    EXPECT_FALSE(f.context.Failed()) << f.context.ErrorText();

    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(whole, 3) << "a float with an integral value is an integer";
    EXPECT_FLOAT_EQ(speed, 4.5f);
    EXPECT_EQ(label, "鍵");
    EXPECT_EQ(offset, (Vec2{1, 2}));
    EXPECT_EQ(where, (Vec3{1, 2, 3}));
    EXPECT_EQ(flat, (Vec3{4, 5, 0})) << "two numbers give z = 0";
    EXPECT_EQ(tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(steps, (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(missingFlag);
    EXPECT_EQ(missingCount, 42);
    EXPECT_EQ(missingLabel, "keep");
}

// Every wrong value names the place and the field, and leaves the target as it was.
TEST(FieldReader, WrongTypesAreErrorsThatNameTheField) {
    // One row of the table: the lambda picks the Read overload through the type of its own local
    // target, and expected is a part of the message, not the whole text.
    struct Case {
        const char* name;
        const char* json;
        std::function<bool(FieldReader&)> read;
        const char* expected;
    };
    // The rows separate failures that look alike. 1.5 is not an integer at all, while 1e12 is a
    // whole number but exceeds the int range, so each has its own message. For lists the message
    // also gives the index of the bad element: in ["a", 2] that is [1].
    const Case cases[] = {
        {"bool from string", R"({"v": "yes"})", [](FieldReader& r) { bool b = false; return r.Read("v", b); },
         "field \"v\": expected true or false, got string \"yes\""},
        {"int from fraction", R"({"v": 1.5})", [](FieldReader& r) { int i = 0; return r.Read("v", i); },
         "field \"v\": expected an integer, got number 1.5"},
        {"int out of range", R"({"v": 1e12})", [](FieldReader& r) { int i = 0; return r.Read("v", i); },
         "field \"v\": integer 1000000000000.0 is out of range"},
        {"float from null", R"({"v": null})", [](FieldReader& r) { float f = 0; return r.Read("v", f); },
         "field \"v\": expected a number, got null"},
        {"string from number", R"({"v": 3})", [](FieldReader& r) { std::string s; return r.Read("v", s); },
         "field \"v\": expected a string, got number 3"},
        {"vec2 of three", R"({"v": [1, 2, 3]})", [](FieldReader& r) { Vec2 v; return r.Read("v", v); },
         "field \"v\": expected [x, y], got an array of 3"},
        {"vec3 of strings", R"({"v": ["a", "b"]})", [](FieldReader& r) { Vec3 v; return r.Read("v", v); },
         "field \"v\": expected [x, y] or [x, y, z], got an array of 2"},
        {"list element", R"({"v": ["a", 2]})", [](FieldReader& r) { std::vector<std::string> v; return r.Read("v", v); },
         "field \"v\": [1] expected a string, got number 2"},
        {"list from object", R"({"v": {}})", [](FieldReader& r) { std::vector<int> v; return r.Read("v", v); },
         "field \"v\": expected an array, got an object"},
        {"colour in 0..255", R"({"v": [255, 0, 0]})", [](FieldReader& r) { Color c; return r.Read("v", c); },
         "field \"v\": colour channels are 0..1, got [255,0,0]"},
        {"colour hex too short", R"({"v": "#FFF"})", [](FieldReader& r) { Color c; return r.Read("v", c); },
         "field \"v\": expected \"#RRGGBB\" or \"#RRGGBBAA\", got string \"#FFF\""},
        {"colour of two", R"({"v": [1, 1]})", [](FieldReader& r) { Color c; return r.Read("v", c); },
         "expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", got an array of 2"},
        {"enum unknown", R"({"v": "Middle"})",
         [](FieldReader& r) {
             // ReadEnum gets the accepted names from the caller, and its message lists them in the
             // order given here. LowerRight is left out of this table and therefore does not
             // appear in the expected text.
             Anchor a = Anchor::UpperLeft;
             return r.ReadEnum("v", a, {{"UpperLeft", Anchor::UpperLeft}, {"MiddleCenter", Anchor::MiddleCenter}});
         },
         "field \"v\": expected one of UpperLeft, MiddleCenter, got string \"Middle\""},
        {"node path from number", R"({"v": 4})", [](FieldReader& r) { Handle<Node> h; return r.ReadNodeRef("v", h); },
         "field \"v\": expected a node path"},
        {"node path list element", R"({"v": ["A", 1]})",
         [](FieldReader& r) { std::vector<Handle<Node>> h; return r.ReadNodeRefList("v", h); },
         "field \"v[1]\": expected a node path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new fixture, since the context keeps its first error and a shared one
        // would answer later rows with the message of the first.
        ReaderFixture f(Json::parse(c.json));
        EXPECT_FALSE(c.read(f.reader));
        EXPECT_TRUE(f.context.Failed());
        // The place is checked apart from the row's text, so rows need not repeat it and may leave
        // out the field name, as the two-number colour does.
        EXPECT_NE(f.context.ErrorText().find("Node: components[0] (Thing): "), std::string::npos) << f.context.ErrorText();
        EXPECT_NE(f.context.ErrorText().find(c.expected), std::string::npos) << f.context.ErrorText();
    }
}

TEST(FieldReader, ColoursComeAsNumbersOrHex) {
    struct Case {
        const char* json;
        Color expected;
    };
    // Three numbers or six hex digits give alpha 1. Hex digits may be lower case, and each pair is
    // divided by 255: 80 is 128, so alpha becomes 128 / 255, about 0.502.
    const Case cases[] = {
        {R"([0, 0.5, 1])", {0, 0.5f, 1, 1}},
        {R"([1, 1, 1, 0])", {1, 1, 1, 0}},
        {R"("#FF0000")", {1, 0, 0, 1}},
        {R"("#00ff0080")", {0, 1, 0, 128.0f / 255.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The nested braces make nlohmann::json build an object with the single key "c" from the
        // name and value pair, so each row only has to hold the bare colour.
        ReaderFixture f(Json{{"c", Json::parse(c.json)}});
        // Starting every channel at 0.1 exposes a channel that is never written, above all the
        // alpha that the short forms leave out.
        Color color{0.1f, 0.1f, 0.1f, 0.1f};
        ASSERT_TRUE(f.reader.Read("c", color)) << f.context.ErrorText();
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, c.expected.a);
    }
}

TEST(FieldReader, EnumsAreReadByName) {
    ReaderFixture f(Json::parse(R"({"alignment": "LowerRight"})"));
    Anchor a = Anchor::UpperLeft, untouched = Anchor::MiddleCenter;
    // The element type is spelled out because auto can deduce an initializer_list only from
    // elements that already have one type; bare braces would not compile here, though they do as a
    // direct argument.
    auto names = {engine::EnumName<Anchor>{"UpperLeft", Anchor::UpperLeft}, engine::EnumName<Anchor>{"MiddleCenter", Anchor::MiddleCenter},
                  engine::EnumName<Anchor>{"LowerRight", Anchor::LowerRight}};
    EXPECT_TRUE(f.reader.ReadEnum("alignment", a, names));
    // An absent enum key follows the same rule as the other reads: success, with the target left
    // alone.
    EXPECT_TRUE(f.reader.ReadEnum("other", untouched, names));
    EXPECT_EQ(a, Anchor::LowerRight);
    EXPECT_EQ(untouched, Anchor::MiddleCenter);
}

TEST(FieldReader, AnUnreadKeyIsAnUnknownFieldButCommentsAreAllowed) {
    // The value of "colour" is valid, but a key counts as known only once something reads it. The
    // "//" key is passed over by the check, so the reported error is about "colour".
    ReaderFixture f(Json::parse(R"({"known": 1, "//": "a note for authors", "colour": [1, 1, 1]})"));
    int known = 0;
    f.reader.Read("known", known);
    EXPECT_FALSE(f.reader.CheckAllFieldsRead());
    EXPECT_EQ(f.context.ErrorText(), "Node: components[0] (Thing): unknown field \"colour\"");
}

// Objects with many keys take another lookup path inside the reader; it must behave the same.
TEST(FieldReader, LargeObjectsAreReadAndCheckedLikeSmallOnes) {
    Json object = Json::object();
    for (int i = 0; i < 24; ++i) object["k" + std::to_string(i)] = i;
    object["extra"] = true;
    ReaderFixture f(object);
    int sum = 0;
    for (int i = 0; i < 24; ++i) {
        // An index that was not read would add -1 instead of its own number and spoil the sum 0 +
        // 1 + ... + 23 = 276.
        int v = -1;
        EXPECT_TRUE(f.reader.Read("k" + std::to_string(i), v));
        f.reader.Read("k" + std::to_string(i), v);  // a second read of a key counts once
        sum += v;
    }
    EXPECT_EQ(sum, 276);
    // Has only asks whether a key exists and does not mark it as read; the check below still
    // reports "extra" after this call.
    EXPECT_TRUE(f.reader.Has("extra"));
    EXPECT_FALSE(f.reader.Has("k99"));
    EXPECT_FALSE(f.reader.CheckAllFieldsRead());
    EXPECT_EQ(f.context.ErrorText(), "Node: components[0] (Thing): unknown field \"extra\"");
}

TEST(FieldReader, OnlyTheFirstErrorIsKept) {
    // Both values are wrong, and the second read still runs after the first has failed. Its
    // message is dropped, so the text points at the earliest problem.
    ReaderFixture f(Json::parse(R"({"a": "x", "b": "y"})"));
    int a = 0, b = 0;
    f.reader.Read("a", a);
    f.reader.Read("b", b);
    EXPECT_NE(f.context.ErrorText().find("field \"a\""), std::string::npos);
    EXPECT_EQ(f.context.ErrorText().find("field \"b\""), std::string::npos);
}

TEST(FieldReader, NestedObjectsReportTheirKeysWithThePathInside) {
    ReaderFixture f(Json::parse(R"({"clips": {"open": {"frames": ["a"], "loop": true}, "shut": {"frames": [], "lop": 1}},
                                     "keys": [{"time": 0}, {"time": "late"}]})"));
    std::vector<std::string> seen;
    // The callback never calls CheckAllFieldsRead, yet the misspelt "lop" is reported:
    // ForEachMember checks each nested reader itself. The nested readers write to the same context
    // and put the outer keys in front, which gives clips.shut.lop.
    f.reader.ForEachMember("clips", [&](std::string_view name, FieldReader& clip) {
        seen.emplace_back(name);
        std::vector<std::string> frames;
        bool loop = false;
        clip.Read("frames", frames);
        clip.Read("loop", loop);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "shut"}));
    EXPECT_EQ(f.context.ErrorText(), "Node: components[0] (Thing): unknown field \"clips.shut.lop\"");

    // A second fixture is needed because f already holds its first error and would not show this
    // one. Array elements are counted from 0, so the bad time in the second object is
    // keys[1].time.
    ReaderFixture g(Json::parse(R"({"keys": [{"time": 0}, {"time": "late"}]})"));
    g.reader.ForEachObject("keys", [](FieldReader& key, std::size_t) {
        float time = 0;
        key.Read("time", time);
        return true;
    });
    EXPECT_EQ(g.context.ErrorText(), "Node: components[0] (Thing): field \"keys[1].time\": expected a number, got string \"late\"");
}

TEST(FieldReader, SpritesResolveThroughTheCallersResolver) {
    auto bg = std::make_shared<engine::Sprite>();
    bg->name = "kuroha_bg_top";
    // The transparent comparator std::less<> lets find take the string_view directly, without
    // building a std::string for each lookup.
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites{{"kuroha_bg_top", bg}};
    // Captures the map by reference, so the map has to outlive each fixture that receives this
    // resolver.
    engine::SpriteResolver resolver = [&](std::string_view name) -> std::shared_ptr<engine::Sprite> {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    };

    ReaderFixture found(Json::parse(R"({"sprite": "kuroha_bg_top", "none": null})"), resolver);
    // Starts out holding bg so that the null in the JSON has something to clear. For a sprite null
    // is a valid value, whereas a float field rejects it.
    std::shared_ptr<engine::Sprite> sprite, cleared = bg;
    EXPECT_TRUE(found.reader.ReadSprite("sprite", sprite));
    EXPECT_TRUE(found.reader.ReadSprite("none", cleared));
    EXPECT_EQ(sprite, bg);
    EXPECT_EQ(cleared, nullptr) << "null clears the sprite";

    // With allowMissing left at false, a name for which the resolver returns nullptr makes the
    // read fail.
    ReaderFixture unknown(Json::parse(R"({"sprite": "kuroha_bg_tpo"})"), resolver);
    EXPECT_FALSE(unknown.reader.ReadSprite("sprite", sprite));
    EXPECT_EQ(unknown.context.ErrorText(), "Node: components[0] (Thing): field \"sprite\": unknown sprite \"kuroha_bg_tpo\"");

    // Allowed missing sprites still carry their name: code reads which picture a node shows.
    ReaderFixture allowed(Json::parse(R"({"sprites": ["kuroha_bg_top", "item_key"]})"), resolver, true);
    std::vector<std::shared_ptr<engine::Sprite>> list;
    EXPECT_TRUE(allowed.reader.ReadSpriteList("sprites", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], bg);
    EXPECT_EQ(list[1]->name, "item_key");
    EXPECT_FALSE(list[1]->HasTexture());
    // Only the name that did not resolve is recorded; kuroha_bg_top was found and stays out of the
    // list.
    EXPECT_EQ(allowed.context.MissingSprites(), (std::vector<std::string>{"item_key"}));
}

TEST(FieldReader, ASpriteWithoutAResolverIsAnError) {
    ReaderFixture f(Json::parse(R"({"sprite": "a"})"));
    // The target points to a const Sprite here, unlike the test above, so ReadSprite has to accept
    // both kinds of pointer.
    std::shared_ptr<const engine::Sprite> sprite;
    EXPECT_FALSE(f.reader.ReadSprite("sprite", sprite));
    EXPECT_NE(f.context.ErrorText().find("no sprite resolver"), std::string::npos);
}

TEST(FindRelativeNode, WalksPathsInsideTheTemplateOnly) {
    // The tree is Root with the children A and Sibling, and B below A. Root also serves as the
    // template root, the upper limit for each lookup.
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = a->CreateChild("B");
    Node* sibling = root.CreateChild("Sibling");
    struct Case {
        const char* path;
        Node* from;
        Node* expected;
    };
    // A path starts at the given node unless it begins with "/", which starts at the root. From B,
    // "../../Sibling" goes to A, to Root and down to Sibling. "../../.." needs one step more than
    // the tree has, and leaving the root gives nullptr, just like a name that is not found.
    const Case cases[] = {
        {".", b, b},          {"..", b, a},           {"B", a, b},
        {"A/B", &root, b},    {"../Sibling", a, sibling}, {"../../Sibling", b, sibling},
        {"./B", a, b},        {"/", b, &root},        {"/A/B", sibling, b},
        {"..", &root, nullptr}, {"../../..", b, nullptr}, {"Missing", a, nullptr},
        {"A/B/C", &root, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine::FindRelativeNode(*c.from, c.path, root), c.expected);
    }
}

TEST(ComponentRegistry, KeepsTheFirstRegistrationOfAName) {
    engine::ComponentRegistry registry;
    // Returns nullptr because this test never builds a component; it only looks at the names the
    // registry keeps.
    auto factory = [](Node&, FieldReader&) -> engine::Component* { return nullptr; };
    EXPECT_TRUE(registry.Register("Zeta", factory));
    EXPECT_TRUE(registry.Register("Alpha", factory));
    // Capturing starts after the two accepted registrations, so the two lines counted below belong
    // to the duplicate and the empty name.
    engine::LogCapture log;
    EXPECT_FALSE(registry.Register("Alpha", factory));
    EXPECT_FALSE(registry.Register("", factory));
    // A fatal assertion, since the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Components: [Alpha] is registered already; the first registration stays");
    // Zeta was registered first but is listed last: the names come back sorted, not in
    // registration order.
    EXPECT_EQ(registry.TypeNames(), (std::vector<std::string>{"Alpha", "Zeta"}));
    EXPECT_TRUE(registry.Has("Zeta"));
    EXPECT_TRUE(registry.Unregister("Zeta"));
    EXPECT_FALSE(registry.Has("Zeta"));
    EXPECT_FALSE(registry.Unregister("Zeta"));
}

}  // namespace
