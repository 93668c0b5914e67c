/*
 * Ties each puzzle number to its component types, so that puzzle templates can name them and fill
 * their fields. RegisterPuzzleComponents goes through the puzzles in turn, and the function
 * templates above it register a manager and a controller for number N, each with a function that
 * takes its fields from a FieldReader. The numbered names come from one table, which
 * GimmickManagerOf and GimmickControllerOf also return from TypeName, so the two agree. Failures
 * are gathered into one result and do not end the run.
 */
#include "puzzles/puzzle_components.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/component_registry.h"
#include "platform/node.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "puzzles/gimmick_click_detector.h"
#include "puzzles/spare_controller020.h"
#include "puzzles/spare_controller041.h"

namespace kuroha {
namespace {

using engine::FieldReader;

// Slot 0 stays empty in both arrays, so a puzzle number is its own index and a number out of range
// still has a string to return.
struct TypeNames {
    std::array<std::string, kGimmickCount + 1> managers, controllers;
    TypeNames() {
        for (int n = 1; n <= kGimmickCount; ++n) {
            char name[48];
            // Pads to three digits: number 8 gives 008. The result is 26 characters, which fits
            // the buffer with its terminator.
            std::snprintf(name, sizeof name, "kurohaGimmickController%03d", n);
            controllers[static_cast<std::size_t>(n)] = name;
            managers[static_cast<std::size_t>(n)] = std::string(name) + "Manager";
        }
    }
};

const TypeNames& Names() {
    // Built at the first call and kept until the program ends, so the char pointers handed out
    // below stay valid.
    static const TypeNames names;
    return names;
}

// Out of range goes to 0, not to the nearest puzzle: 17 and -1 both lead to the empty slot.
int ClampNumber(int number) { return number < 1 || number > kGimmickCount ? 0 : number; }

// "OnButtonClick" is operation 0; "OnButtonClickK" is K, accepted for K in 1..maxNumbered.
void ReadOnClick(FieldReader& fields, int& out, int maxNumbered) {
    // When the field is absent, out keeps its value, which is the controller's default 0; picture
    // dials do not accept that as an operation.
    std::string name;
    if (!fields.Read("onClick", name) || name.empty()) return;  // absent: OnButtonClick
    constexpr std::string_view kBase = "OnButtonClick";
    // The plain name is valid just where there are no numbered operations. With maxNumbered above
    // 0 it goes on to the parser, finds no digits and fails.
    if (name == kBase && maxNumbered == 0) {
        out = 0;
        return;
    }
    int k = 0;
    // A name without the prefix is kept whole here and refused by the prefix test below.
    const std::string_view rest = std::string_view(name).substr(name.starts_with(kBase) ? kBase.size() : 0);
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), k);
    // The number must use up the rest of the text: with maxNumbered 4, OnButtonClick3 gives 3,
    // while OnButtonClick5 and OnButtonClick3x fail. With maxNumbered 0 no number fits.
    if (name.starts_with(kBase) && error == std::errc() && end == rest.data() + rest.size() && k >= 1 && k <= maxNumbered) {
        out = k;
        return;
    }
    fields.Fail("onClick", maxNumbered == 0 ? "this puzzle's buttons take only \"OnButtonClick\", got \"" + name + "\""
                                            : "expected OnButtonClick1 to OnButtonClick" + std::to_string(maxNumbered) +
                                                  ", got \"" + name + "\"");
}

// The buttons are not a field here, because the manager collects them from the root's children
// when it wakes.
template <class Manager>
bool RegisterManager(engine::ComponentRegistry& registry, int number) {
    return registry.RegisterType<Manager>(GimmickManagerTypeName(number), [](Manager& manager, FieldReader& fields) {
        fields.ReadComponentRef("resetButton", manager.resetButton, "Button");
    });
}

template <class Controller>
bool RegisterController(engine::ComponentRegistry& registry, int number, int maxNumbered) {
    return registry.RegisterType<Controller>(
        GimmickControllerTypeName(number), [maxNumbered](Controller& controller, FieldReader& fields) {
            fields.ReadComponentRef("buttonText", controller.buttonText, "Text");
            fields.ReadComponentRef("buttonImage", controller.buttonImage, "Image");
            ReadOnClick(fields, controller.onClick, maxNumbered);
            // Decided at compile time, because the plain GimmickController has no such members and
            // the lines would not compile for it.
            if constexpr (std::is_base_of_v<ColourTileController, Controller>) {
                fields.Read("buttonIndex", controller.buttonIndex);
                fields.ReadComponentRef("tileFace", controller.tileFace, "Image");
            }
        });
}

template <int N, class Manager, class Controller>
bool RegisterPuzzle(engine::ComponentRegistry& registry, int maxNumbered = 0) {
    bool ok = RegisterManager<GimmickManagerOf<N, Manager>>(registry, N);
    // The registration stands before ok, so the controller is registered even when the manager was
    // refused.
    return RegisterController<GimmickControllerOf<N, Controller>>(registry, N, maxNumbered) && ok;
}

// This puzzle is a single component without button controllers, so its blocks come from a node
// list in the template.
bool RegisterSlidingBlocks(engine::ComponentRegistry& registry) {
    return registry.RegisterType<kurohaGimmickController005>(
        "kurohaGimmickController005", [](kurohaGimmickController005& blocks, FieldReader& fields) {
            fields.ReadNodeRefList("buttonList", blocks.buttonList);
            fields.Read("intervalPositionY", blocks.intervalPositionY);
            fields.Read("speed", blocks.speed);
        });
}

}  // namespace

const char* GimmickManagerTypeName(int number) {
    return Names().managers[static_cast<std::size_t>(ClampNumber(number))].c_str();
}

const char* GimmickControllerTypeName(int number) {
    return Names().controllers[static_cast<std::size_t>(ClampNumber(number))].c_str();
}

// From the second registration on, ok stands last, so a name already taken does not keep the later
// types out; a single failure still makes the result false.
bool RegisterPuzzleComponents(engine::ComponentRegistry& registry) {
    bool ok = RegisterPuzzle<1, PressOrderManager, PressOrderController>(registry);
    ok = RegisterPuzzle<2, DigitDialManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<3, SymbolDialManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<4, SymbolDialManager, GimmickController>(registry) && ok;
    ok = RegisterSlidingBlocks(registry) && ok;
    ok = RegisterPuzzle<6, SymbolDialManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<7, SwitchManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<8, ColourTileManager, ColourTileController>(registry) && ok;
    ok = RegisterPuzzle<9, SymbolDialManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<10, SwitchManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<11, DigitDialManager, GimmickController>(registry) && ok;
    // The 4 lets these buttons name OnButtonClick1 to OnButtonClick4. The manager accepts
    // operations up to its number of lists, one per answer symbol, so this number and the answer's
    // length belong together.
    ok = RegisterPuzzle<12, PictureDialManager, GimmickController>(registry, 4) && ok;
    ok = RegisterPuzzle<13, DigitDialManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<14, SymbolDialManager, GimmickController>(registry) && ok;
    ok = RegisterPuzzle<15, PictureDialManager, GimmickController>(registry, 5) && ok;
    ok = RegisterPuzzle<16, PictureDialManager, GimmickController>(registry, 6) && ok;
    ok = registry.RegisterType<GimmickClickDetector>(GimmickClickDetector::kTypeName,
                                                     [](GimmickClickDetector&, FieldReader&) {}) && ok;
    ok = RegisterSpareController020(registry) && ok;
    ok = RegisterSpareController041(registry) && ok;
    return ok;
}

void RegisterPuzzleComponents() {
    static bool registered = false;
    if (registered) return;
    // Keeps a second call from offering names that are already taken. The result is dropped below;
    // a caller who needs it uses the overload that takes a registry.
    registered = true;
    RegisterPuzzleComponents(engine::GetComponentRegistry());
}

}  // namespace kuroha
