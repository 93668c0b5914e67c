#pragma once
// The puzzles' component types under the names the templates use: per puzzle NNN a manager
// "kurohaGimmickControllerNNNManager" on the root and a controller "kurohaGimmickControllerNNN"
// per button (puzzle 005: only "kurohaGimmickController005" on the root); the diagnostic
// "GimmickClickDetector"; the two animated close-ups "kurohaSpareController020" and "...041".
//
// Template fields:
//   managers     resetButton (a node with a Button, not a direct child of the root)
//   controllers  buttonText (digit and symbol dials: a child node with a Text) or buttonImage (the
//                button's own Image), onClick ("OnButtonClick"; picture dials "OnButtonClick1" ...
//                up to their number of buttons), and for puzzle 008 buttonIndex (int, unused)
//   005          buttonList (the six stones), intervalPositionY (world units), speed
//   020 / 041    pictureList (nodes with an Image); 041 also spaceSpan (seconds)
#include "platform/component.h"
#include "puzzles/colour_tiles.h"
#include "puzzles/digit_dials.h"
#include "puzzles/gimmick001.h"
#include "puzzles/gimmick005.h"
#include "puzzles/gimmick_catalogue.h"
#include "puzzles/picture_dials.h"
#include "puzzles/switches.h"
#include "puzzles/symbol_dials.h"

namespace engine {
class ComponentRegistry;
}

namespace kuroha {

// "kurohaGimmickController003Manager" / "kurohaGimmickController003" for number 3.
const char* GimmickManagerTypeName(int number);
const char* GimmickControllerTypeName(int number);

// Puzzle N's manager: its kind's rules over its catalogue entry.
template <int N, class Kind>
class GimmickManagerOf final : public engine::ComponentOf<GimmickManagerOf<N, Kind>, Kind> {
public:
    GimmickManagerOf() : engine::ComponentOf<GimmickManagerOf<N, Kind>, Kind>(GimmickCatalogue(N)) {}
    const char* TypeName() const override { return GimmickManagerTypeName(N); }
};

template <int N, class Kind = GimmickController>
class GimmickControllerOf final : public engine::ComponentOf<GimmickControllerOf<N, Kind>, Kind> {
public:
    const char* TypeName() const override { return GimmickControllerTypeName(N); }
};

using kurohaGimmickController001Manager = GimmickManagerOf<1, PressOrderManager>;
using kurohaGimmickController001 = GimmickControllerOf<1, PressOrderController>;
using kurohaGimmickController002Manager = GimmickManagerOf<2, DigitDialManager>;
using kurohaGimmickController002 = GimmickControllerOf<2>;
using kurohaGimmickController003Manager = GimmickManagerOf<3, SymbolDialManager>;
using kurohaGimmickController003 = GimmickControllerOf<3>;
using kurohaGimmickController004Manager = GimmickManagerOf<4, SymbolDialManager>;
using kurohaGimmickController004 = GimmickControllerOf<4>;
using kurohaGimmickController006Manager = GimmickManagerOf<6, SymbolDialManager>;
using kurohaGimmickController006 = GimmickControllerOf<6>;
using kurohaGimmickController007Manager = GimmickManagerOf<7, SwitchManager>;
using kurohaGimmickController007 = GimmickControllerOf<7>;
using kurohaGimmickController008Manager = GimmickManagerOf<8, ColourTileManager>;
using kurohaGimmickController008 = GimmickControllerOf<8, ColourTileController>;
using kurohaGimmickController009Manager = GimmickManagerOf<9, SymbolDialManager>;
using kurohaGimmickController009 = GimmickControllerOf<9>;
using kurohaGimmickController010Manager = GimmickManagerOf<10, SwitchManager>;
using kurohaGimmickController010 = GimmickControllerOf<10>;
using kurohaGimmickController011Manager = GimmickManagerOf<11, DigitDialManager>;
using kurohaGimmickController011 = GimmickControllerOf<11>;
using kurohaGimmickController012Manager = GimmickManagerOf<12, PictureDialManager>;
using kurohaGimmickController012 = GimmickControllerOf<12>;
using kurohaGimmickController013Manager = GimmickManagerOf<13, DigitDialManager>;
using kurohaGimmickController013 = GimmickControllerOf<13>;
using kurohaGimmickController014Manager = GimmickManagerOf<14, SymbolDialManager>;
using kurohaGimmickController014 = GimmickControllerOf<14>;
using kurohaGimmickController015Manager = GimmickManagerOf<15, PictureDialManager>;
using kurohaGimmickController015 = GimmickControllerOf<15>;
using kurohaGimmickController016Manager = GimmickManagerOf<16, PictureDialManager>;
using kurohaGimmickController016 = GimmickControllerOf<16>;

class kurohaGimmickController005 final : public engine::ComponentOf<kurohaGimmickController005, SlidingBlocks> {
public:
    const char* TypeName() const override { return "kurohaGimmickController005"; }
};

// Registers every type above in the process-wide registry; later calls do nothing.
void RegisterPuzzleComponents();
// The same into any registry; false when a name was taken already (the first one stays).
bool RegisterPuzzleComponents(engine::ComponentRegistry& registry);

}  // namespace kuroha
