/*
 * Builds packages from real files in a temporary folder and judges what BuildPackage leaves on
 * disk, its summary and its error text. A test writes sources with Source, passes the returned
 * paths to Options, may change those options, and then builds. A finished package is read back
 * through engine::PackageRegistry or compared byte for byte with another. A refused build is
 * judged by its message and, in some tests, also by the output file being absent or unchanged.
 * Sources and output of one test share the fixture's folder, so writing the same relative path
 * again replaces the earlier source.
 */
#include "packer/package_builder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "unit/platform/zip_writer_test_util.h"

namespace kuroha::packer {
namespace {

// A source tree laid out like the repository's: <root>/content/... files, packages written to
// <root>/out/Android/.
class PackageBuilderTest : public ::testing::Test {
protected:
    // Returns the full path, which is the form PackOptions::files takes here. The write is checked
    // with EXPECT, so after a failed write the test still goes on with the path.
    std::string Source(const std::string& relative, std::string_view bytes) {
        std::string path = folder.File("content/" + relative);
        EXPECT_TRUE(test_util::WriteBytes(path, test_util::Bytes(bytes)));
        return path;
    }

    // The output file gets the package's own name because BuildPackage refuses a mismatch; a test
    // that wants the mismatch overwrites outPath afterwards.
    PackOptions Options(std::string packageName, std::vector<std::string> files) {
        PackOptions options;
        options.packageName = packageName;
        options.outPath = folder.File("out/Android/" + packageName);
        options.files = std::move(files);
        // The root is the folder above content/, which is why the expected error texts start with
        // "content/".
        options.sourceRoot = folder.Path();
        // Templates in these tests may name just these sprites and the clip below. A near miss
        // such as "kuroha_bg_tpo" must therefore fail, and a new template using another sprite
        // needs it added here.
        options.known.sprites = {"kuroha_bg_top", "Sprites/bt_sound_on"};
        options.known.clips = {"Audio/SE/se_button1"};
        return options;
    }

    // GoogleTest makes a new fixture object for every test, so each test has its own TempFolder.
    test_util::TempFolder folder;
};

// A room that passes the checks, with a sprite taken from the known names in Options. It is also
// the expected text when the package is read back, so its spacing and line breaks count.
constexpr const char* kRoom = R"({
  "name": "bg_game01_01", "layer": "MainRoom",
  "children": [{"name": "bg_game01_01", "children": [
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "renderMode": "World"}],
     "children": [{"name": "Image", "rect": {}, "components": [{"type": "Image", "sprite": "kuroha_bg_top"}]}]},
    {"name": "EventArea"}]}]
})";

TEST_F(PackageBuilderTest, PackageReadsBackWithEveryAsset) {
    // The rooms row has six tabs and so the seven cells the table needs. Its link cells are empty,
    // because a link to a room without a row would be refused.
    PackOptions options = Options("ab_kuroha_room", {Source("templates/room/bg_game01_01.json", kRoom),
                                                     Source("tables/rooms.tsv", "bg_game01_01\t\t\t\t\t脇の間\tSide Chamber\n")});
    engine::Result<PackSummary> summary = BuildPackage(options);
    ASSERT_TRUE(summary) << summary.ErrorText();
    EXPECT_EQ(summary->assetCount, 2u);
    EXPECT_EQ(summary->archiveBytes, std::filesystem::file_size(options.outPath));
    // No side file named after the output plus ".new" may remain once the build has succeeded.
    EXPECT_FALSE(std::filesystem::exists(options.outPath + ".new"));

    engine::PackageRegistry registry;
    std::shared_ptr<engine::Package> package = registry.LoadFromFile(options.outPath);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->Name(), "ab_kuroha_room");
    EXPECT_EQ(package->AssetNames(), (std::vector<std::string>{"bg_game01_01", "rooms"}));
    // The template comes back character for character, not parsed and written out again.
    EXPECT_EQ(package->FindTemplate("bg_game01_01"), kRoom);
    registry.UnloadAll(true);
}

// Both the package name and the order of the input files differ between the two builds, so neither
// may influence the archive's bytes.
TEST_F(PackageBuilderTest, RebuildingTheSameSourcesGivesTheSameBytes) {
    std::string table = Source("tables/spares.tsv", "spare001\tA\tB\n");
    std::string room = Source("templates/room/bg_game01_01.json", kRoom);
    std::string png = folder.File("content/art/kuroha_bg_top.png");
    // The picture has to be a real PNG, since a file with a broken header stops the build.
    ASSERT_TRUE(test_util::WriteBytes(png, test_util::MakePng(2, 2)));

    PackOptions first = Options("ab_first", {table, room, png});
    PackOptions second = Options("ab_second", {png, room, table});
    ASSERT_TRUE(BuildPackage(first));
    // Source files touched later must not change the archive: no file times go into it.
    std::filesystem::last_write_time(room, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    ASSERT_TRUE(BuildPackage(second));
    // ReadFile gives an optional, and two empty ones would compare equal; the asserted builds
    // above are what make this a comparison of real contents.
    EXPECT_EQ(engine::ReadFile(first.outPath), engine::ReadFile(second.outPath));
}

// A package that fails its checks must leave the last good package in place, so the game in
// the build folder keeps working while the content is being fixed.
TEST_F(PackageBuilderTest, FaultLeavesThePreviousPackageAlone) {
    PackOptions options = Options("ab_kuroha_text", {Source("tables/spares.tsv", "spare001\tA\tB\n")});
    ASSERT_TRUE(BuildPackage(options));
    // Taken after the good build and before the source is spoiled, so it holds the bytes that must
    // survive.
    std::optional<std::string> before = engine::ReadFile(options.outPath);

    // Overwrites the source that options already lists. The row now has two cells where spares
    // needs three, so the second build fails in the table check.
    Source("tables/spares.tsv", "spare001\tA\n");
    EXPECT_FALSE(BuildPackage(options));
    EXPECT_EQ(engine::ReadFile(options.outPath), before);
}

// An empty outPath turns the build into a check: the assets are still examined and counted, but
// the archive size stays 0.
TEST_F(PackageBuilderTest, CheckOnlyWritesNothing) {
    PackOptions options = Options("ab_kuroha_room", {Source("templates/room/bg_game01_01.json", kRoom)});
    // Kept before outPath is cleared, so the test can still look where the package would have
    // gone.
    const std::string out = options.outPath;
    options.outPath.clear();
    engine::Result<PackSummary> summary = BuildPackage(options);
    ASSERT_TRUE(summary) << summary.ErrorText();
    EXPECT_EQ(summary->assetCount, 1u);
    EXPECT_EQ(summary->archiveBytes, 0u);
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Each fault stops the build with the file (relative to the source root), the place inside it
// and what is wrong, in one line. An expected text ending in "..." is compared up to there (the
// rest is the JSON library's wording).
TEST_F(PackageBuilderTest, FaultsNameTheFileAndThePlace) {
    // The file is given relative to content/, the text is its whole contents, and the error is the
    // complete expected message unless it ends in three dots.
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* error;
    };
    // Components are counted from 0, table rows and columns from 1. References are resolved from
    // the node that holds them: "../Picture" on g/Button0 looks for g/Picture, which does not
    // exist, while "/" is the root g, which exists but has no Image or Text.
    const Case cases[] = {
        {"unknown component type", "templates/room/r.json",
         R"({"name": "r", "children": [{"name": "Canvas", "components": [{"type": "Canvs"}]}]})",
         "content/templates/room/r.json: r/Canvas: components[0]: unknown component type \"Canvs\""},
        {"dangling reference", "templates/gimmick/g.json",
         R"({"name": "g", "rect": {}, "children": [{"name": "Button0", "rect": {}, "components": [
              {"type": "Image"}, {"type": "Button", "targetGraphic": "../Picture"}]}]})",
         "content/templates/gimmick/g.json: g/Button0: components[1] (Button): field \"targetGraphic\": no node at \"../Picture\""},
        {"reference to a node without the component", "templates/gimmick/g.json",
         R"({"name": "g", "rect": {}, "children": [{"name": "Button0", "rect": {}, "components": [
              {"type": "Button", "targetGraphic": "/"}]}]})",
         "content/templates/gimmick/g.json: g/Button0: components[0] (Button): field \"targetGraphic\": \"/\" has no Image or Text"},
        {"unknown sprite", "templates/item/i.json",
         R"({"name": "i", "rect": {}, "components": [{"type": "Image", "sprite": "kuroha_bg_tpo"}]})",
         "content/templates/item/i.json: i: components[0] (Image): field \"sprite\": unknown sprite \"kuroha_bg_tpo\""},
        {"unknown clip", "templates/spare/s.json",
         R"({"name": "s", "components": [{"type": "AudioSource", "clip": "Audio/SE/se_buton1"}]})",
         "content/templates/spare/s.json: s: components[0] (AudioSource): field \"clip\": unknown audio clip \"Audio/SE/se_buton1\""},
        {"unknown field", "templates/room/r.json", R"({"name": "r", "postion": [0, 0]})",
         "content/templates/room/r.json: r: unknown field \"postion\""},
        {"malformed JSON", "templates/room/r.json", R"({"name": "r",})",
         "content/templates/room/r.json: malformed JSON: [json.exception.parse_error.101] parse error at line 1, ..."},
        {"bad table", "tables/rooms.tsv", "bg_game01_01\t\t\t\ty\tA\tA\n",
         "content/tables/rooms.tsv: row 1, column 5 (subRoomFlag): \"y\" reads as a main room; write \"Y\" for a sub room or "
         "leave the cell empty"},
        {"table of an unknown name", "tables/room.tsv", "a\n",
         "content/tables/room.tsv: \"room\" is not a table the game reads (stories, items, rooms, spares, gimmicks, objects, "
         "hints, tutorial, texts, keyevents, roomrules, storyitems, touchrules)"},
        {"broken PNG", "art/kuroha_bg_top.png", "not a png", "content/art/kuroha_bg_top.png: not a readable PNG (broken header)"},
        {"broken Ogg", "music/kuroha_bgm_main.ogg", "RIFF", "content/music/kuroha_bgm_main.ogg: not an Ogg file"},
        {"unknown extension", "templates/room/r.yaml", "name: r",
         "content/templates/room/r.yaml: not a package asset (.tsv, .txt, .png, .json, .ogg, .wav)"},
    };
    // Several cases write the same path, such as templates/room/r.json, and replace the earlier
    // text. Files left by other cases do not matter, because only the case's own file is listed in
    // the options.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackOptions options = Options("ab_kuroha_test", {Source(c.file, c.text)});
        engine::Result<PackSummary> summary = BuildPackage(options);
        // ErrorText is needed next, so a case that builds by mistake ends the whole test here and
        // the later cases do not run.
        ASSERT_FALSE(summary);
        std::string expected = c.error;
        if (expected.ends_with("...")) {
            expected.resize(expected.size() - 3);
            // substr stops at the end of a shorter message, so too short an error shows up as a
            // mismatch and does not throw.
            EXPECT_EQ(summary.ErrorText().substr(0, expected.size()), expected);
        } else {
            EXPECT_EQ(summary.ErrorText(), expected);
        }
        EXPECT_FALSE(std::filesystem::exists(options.outPath));
    }
}

// Folders are not part of an asset's name, so room/ and old/ collide even though both files hold
// the same text. The file listed later is blamed and the earlier one is named as the owner.
TEST_F(PackageBuilderTest, RefusesTwoFilesForOneAsset) {
    PackOptions options = Options("ab_kuroha_room", {Source("templates/room/bg_game01_01.json", kRoom),
                                                     Source("templates/old/bg_game01_01.json", kRoom)});
    engine::Result<PackSummary> summary = BuildPackage(options);
    ASSERT_FALSE(summary);
    EXPECT_EQ(summary.ErrorText(),
              "content/templates/old/bg_game01_01.json: asset \"bg_game01_01\" comes from "
              "content/templates/room/bg_game01_01.json already");
}

// The game finds a package by its file name; a package written under another name would never
// be found.
TEST_F(PackageBuilderTest, RefusesAnOutputNamedLikeAnotherPackage) {
    PackOptions options = Options("ab_kuroha_room", {Source("templates/room/bg_game01_01.json", kRoom)});
    options.outPath = folder.File("out/Android/ab_kuroha_rooms");
    engine::Result<PackSummary> summary = BuildPackage(options);
    ASSERT_FALSE(summary);
    EXPECT_EQ(summary.ErrorText(),
              options.outPath + ": the game would know this file as package \"ab_kuroha_rooms\", not \"ab_kuroha_room\"");
}

// Templates of one package may include each other; a missing one is named.
TEST_F(PackageBuilderTest, IncludesResolveInsideThePackage) {
    std::string row = Source("templates/item/hint_row.json", R"({"name": "Row", "rect": {}})");
    // The include uses the asset name "hint_row", from the file name, and not "Row", the name of
    // that template's root node.
    std::string list = Source("templates/item/hint_list.json",
                              R"({"name": "List", "rect": {}, "children": [{"include": "hint_row", "name": "Row0"}]})");
    // The including file is listed before the one it includes, so the result must not depend on
    // the input order.
    EXPECT_TRUE(BuildPackage(Options("ab_kuroha_item", {list, row})));

    // hint_row.json is still on disk here. Only files listed in the options belong to the package,
    // so the include cannot be resolved.
    engine::Result<PackSummary> alone = BuildPackage(Options("ab_kuroha_item", {list}));
    ASSERT_FALSE(alone);
    EXPECT_EQ(alone.ErrorText(), "content/templates/item/hint_list.json: List/children[0] (include hint_row): unknown template \"hint_row\"");
}

// The game's own component types (registered by the game subsystems) are known to the checks.
TEST_F(PackageBuilderTest, KnowsTheGameComponentTypes) {
    // The root node "Home" differs from the file name "home", and the build has to accept that.
    std::string scene = Source("scenes/home.json", R"({"name": "Home", "children": [
        {"name": "SoundManager", "components": [{"type": "SeManager"}, {"type": "BgmManager"}]}]})");
    engine::Result<PackSummary> summary = BuildPackage(Options("ab_kuroha_test", {scene}));
    EXPECT_TRUE(summary) << summary.ErrorText();
}

}  // namespace
}  // namespace kuroha::packer
