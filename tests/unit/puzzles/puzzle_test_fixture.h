/*
 * Opens a puzzle view from its JSON text in a bare engine, clicks its buttons and reads back what
 * it shows, saves and reports. A view is built under a container node and stepped once; clicks
 * then go through the real button components to the puzzle, whose sounds and reports land in a
 * recording host. The free functions at the end turn a catalogue entry into click counts for the
 * tests. The catalogue, the preferences store and the host locator are shared by the whole
 * process, so fixtures must not overlap.
 */
#pragma once
// The puzzle views of the game (content/templates/generated/gimmick) built headless, without the game
// scene: a recording host in place of the game scene controller, a memory preferences store, and
// sprites that carry only their names (the name is what the puzzles read).
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "scene/scene_components.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "unit/shipped_tables.h"
#include "puzzles/colour_tiles.h"
#include "puzzles/gimmick_catalogue.h"
#include "puzzles/puzzle_components.h"
#include "puzzles/puzzle_host.h"

namespace kuroha::test {

// The build has to define KUROHA_SOURCE_DIR as a string literal, since the shipped views are read
// from the source tree.
inline const std::string kSourceDir = KUROHA_SOURCE_DIR;
// Turns seconds into engine frames; the delay tests hold only while one frame advances the
// engine's time by 1/60 of a second.
inline constexpr int kFramesPerSecond = 60;

// Takes the place of the game scene: unlocks counts the solved reports and sounds keeps the effect
// names in order. The names are copied, because a string_view may not outlive the call.
class RecordingHost final : public PuzzleHost {
public:
    int unlocks = 0;
    std::vector<std::string> sounds;
    void UnlockItem() override { ++unlocks; }
    void PlaySoundEffect(std::string_view name) override { sounds.emplace_back(name); }
};

// A file that cannot be opened gives an empty text and no failure here.
inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(kSourceDir + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ShippedViewText(int number) {
    return ReadSourceFile("content/templates/generated/gimmick/" + GimmickId(number) + ".json");
}

// One engine, one host and at most one open view. The view pointer is null while nothing is open,
// and the reading helpers then return null or a placeholder text, so a comparison fails instead of
// crashing.
struct PuzzleFixture {
    engine::Engine engine;
    RecordingHost host;
    engine::Node* container = nullptr;
    engine::Node* view = nullptr;

    PuzzleFixture() {
        test_util::LoadShippedGimmicks();
        // Every fixture starts with an empty store and so with no saved input. A test that needs
        // another store or stored values must set them up after construction and before Open.
        engine::InstallPrefs(engine::Prefs());
        // The component types must be registered before a view is built, because the JSON refers
        // to them by type name.
        engine::RegisterBuiltinComponents();
        RegisterPuzzleComponents();
        kuroha::RegisterSceneComponents();  // the views' signs in the player's language
        // The locator keeps this fixture's address, which is why copying is deleted and why the
        // destructor clears the locator before the host is gone.
        SetPuzzleHostLocator([this]() -> PuzzleHost* { return &host; });
        container = engine.CreateNode("Gimmicks");
    }
    ~PuzzleFixture() { SetPuzzleHostLocator({}); }
    PuzzleFixture(const PuzzleFixture&) = delete;
    PuzzleFixture& operator=(const PuzzleFixture&) = delete;

    // Created on first use and shared by all fixtures, so its options must not refer to any one of
    // them; the sprite function captures nothing.
    static engine::TemplateLoader& Loader() {
        static engine::TemplateLoader loader = [] {
            engine::TemplateOptions options;
            options.sprites = [](std::string_view name) {
                auto sprite = std::make_shared<engine::Sprite>();
                sprite->name = std::string(name);
                return sprite;
            };
            options.allowMissingSprites = true;
            return engine::TemplateLoader(options);
        }();
        return loader;
    }

    // Builds a view from JSON under the container and runs its first frame (Start).
    engine::Node* OpenText(const std::string& json, const std::string& name) {
        // Closing first keeps a single view open. Close runs one frame and the start below
        // another, so each opening advances the engine by two frames.
        Close();
        auto built = Loader().InstantiateText(json, *container, name);
        EXPECT_TRUE(built) << name << " did not build";
        // A view that fails to build leaves null here, and the next Click reports that as a
        // failure.
        view = built ? *built : nullptr;
        engine.Step();
        return view;
    }
    engine::Node* Open(int number) { return OpenText(ShippedViewText(number), GimmickId(number)); }

    void Close() {
        // The pointer is cleared right after Destroy, before the frame runs, so no helper can
        // reach the old node.
        if (view) view->Destroy();
        view = nullptr;
        engine.Step();
    }

    // A button's index is its child index in the view, which relies on the puzzle's buttons being
    // the first children.
    engine::Node* ButtonNode(std::size_t index) const { return view ? view->Child(index) : nullptr; }
    // Presses the button component directly, without pointer events. A failed ASSERT leaves only
    // this function, so the calling test carries on. With times at 0 only the button's existence
    // is checked.
    void Click(std::size_t index, int times = 1) {
        engine::Node* node = ButtonNode(index);
        ASSERT_NE(node, nullptr);
        engine::Button* button = node->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < times; ++i) button->Click();
    }
    void Reset() {
        // The reset button is found by path because it is no direct child of the view. Puzzle 5
        // has none, so this must not be called for it.
        engine::Node* reset = view ? view->Find("Frame/ResetButton") : nullptr;
        ASSERT_NE(reset, nullptr);
        reset->GetComponent<engine::Button>()->Click();
    }
    std::string TextOf(std::size_t index) const {
        engine::Node* label = ButtonNode(index) ? ButtonNode(index)->FindChild("Label") : nullptr;
        engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text>";
    }
    engine::Image* ImageOf(std::size_t index) const {
        return ButtonNode(index) ? ButtonNode(index)->GetComponent<engine::Image>() : nullptr;
    }
    std::string SpriteOf(std::size_t index) const {
        engine::Image* image = ImageOf(index);
        return image ? image->SpriteName() : "<no image>";
    }
    // What the button shows: its text, its sprite name or its colour's palette position.
    std::string Shown(int number, std::size_t index) const {
        switch (GimmickCatalogue(number).kind) {
        case GimmickKind::DigitDials:
        case GimmickKind::SymbolDials: return TextOf(index);
        case GimmickKind::ColourTiles: {
            // The state colour's palette position and the picture on the tile's face.
            engine::Image* image = ImageOf(index);
            std::string colour = "<not in the palette>";
            // A missing image ends the loop at once and keeps the placeholder; otherwise the first
            // matching palette entry wins.
            for (std::size_t p = 0; image && p < kGimmick008Palette.size(); ++p) {
                if (ColoursMatch(kGimmick008Palette[p], image->color)) {
                    colour = "palette " + std::to_string(p);
                    break;
                }
            }
            const auto* tile = ButtonNode(index) ? ButtonNode(index)->GetComponent<ColourTileController>() : nullptr;
            const engine::Image* face = tile ? tile->tileFace.Get() : nullptr;
            // Colour and face are joined so that one comparison catches a tile whose picture no
            // longer follows its colour. ExpectedAfter builds the same text.
            return colour + ", face " + (face ? face->SpriteName() : std::string("<none>"));
        }
        default: return SpriteOf(index);
        }
    }

    GimmickManager* Manager() const { return view ? view->GetComponent<GimmickManager>() : nullptr; }
    std::vector<std::int32_t> SavedInts(int number) const {
        return engine::PrefsArrays::GetIntArray(engine::GetPrefs(), GimmickSaveKey(number));
    }
    std::vector<bool> SavedBools(int number) const {
        return engine::PrefsArrays::GetBoolArray(engine::GetPrefs(), GimmickSaveKey(number));
    }
    bool HasSaved(int number) const { return engine::GetPrefs().HasKey(GimmickSaveKey(number)); }
    // Adding 0.5 before the cut rounds to the nearest frame, so a product such as 62.9999 still
    // gives 63.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }
};

// The answer of a dial, switch or tile puzzle as clicks per button from the initial state.
inline std::vector<int> AnswerClicks(int number) {
    const GimmickEntry& entry = GimmickCatalogue(number);
    std::vector<int> clicks;
    switch (entry.kind) {
    case GimmickKind::DigitDials:
    case GimmickKind::ColourTiles:
        // These buttons start at 0, so the stored number is itself the click count: a digit of 3
        // needs three clicks, and a tile's number is its palette position.
        for (std::int32_t value : entry.answerNumbers) clicks.push_back(value);
        break;
    case GimmickKind::SymbolDials:
    case GimmickKind::PictureDials:
        for (const std::string& symbol : entry.answerSymbols) {
            // Searches for the symbol's first position in the list. A symbol that is not there
            // ends at the list's size, a full cycle that would leave the dial on its first symbol.
            int position = 0;
            while (static_cast<std::size_t>(position) < entry.symbols.size() && entry.symbols[static_cast<std::size_t>(position)] != symbol) ++position;
            clicks.push_back(position);
        }
        break;
    case GimmickKind::Switches:
        for (bool on : entry.answerSwitches) clicks.push_back(on ? 1 : 0);
        break;
    // Press order and sliding blocks are not solved by a click count per button, so they give an
    // empty list.
    default: break;
    }
    return clicks;
}

// How many clicks bring a button of the puzzle back to its first symbol.
inline int CycleLength(int number) {
    const GimmickEntry& entry = GimmickCatalogue(number);
    switch (entry.kind) {
    case GimmickKind::DigitDials: return 10;
    case GimmickKind::ColourTiles: return static_cast<int>(kGimmick008Palette.size());
    case GimmickKind::Switches: return 2;
    // For symbol and picture dials this is the length of the list. Puzzles 1 and 5 have no symbols
    // and give 0, so the result must not be used as a divisor for them.
    default: return static_cast<int>(entry.symbols.size());
    }
}

// The fourteen puzzles played by clicking one button at a time (all but 001 and 005).
inline std::vector<int> ClickedPuzzles() { return {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}; }

}  // namespace kuroha::test
