// The two mirrors: each is mounted once with its own item and then turned through three
// positions, held in three flags of which exactly one is set (C after mounting, then B, A, C ...).
// Every change reopens the mirror's close-up so that it shows the new position.
#include <string>

#include "scene/game_manager.h"
#include "scene/key_event_support.h"
#include "scene/code_items.h"

namespace kuroha {
namespace {

using key_events::Text;

struct Mirror {
    const char* flag;       // mounted
    const char* positions[3];  // A, B, C
    const char* item;       // the mirror that fits
    const char* otherItem;  // the other mirror, refused with a hint
    const char* closeUp;
    Text mountMessage;
};

constexpr Mirror kSquareMirror{"ke019", {"ke019A", "ke019B", "ke019C"}, code_items::kSquareMirror, code_items::kRoundMirror, "spare022",
                               {"四角形の鏡を取り付けた！"}};
constexpr Mirror kRoundMirror{"ke020", {"ke020A", "ke020B", "ke020C"}, code_items::kRoundMirror, code_items::kSquareMirror, "spare023",
                              {"円形の鏡を取り付けた！"}};
constexpr Text kWrongShape{"形が違うようだ……"};
constexpr Text kTurned{"鏡の角度を変えた……"};

// Puts the close-up in front again, freshly loaded from the flags.
void ReopenCloseUp(GameManager& game, const std::string& spareId) {
    game.RefreshForPopupContents(true);
    game.ChangeItemInPopupDialog2(spareId);
    game.PrepareOpenItemInPopupDialog2(spareId);
    game.OpenPopupArea();
}

bool Mount(GameManager& game, const Mirror& mirror, const EventItem& event) {
    const bool refused = game.GetFlag(mirror.flag) || !key_events::IsSelected(game, mirror.item) ||
                         !game.RemoveKeyItem(mirror.item);
    if (refused) {
        if (key_events::IsSelected(game, mirror.otherItem)) key_events::ShowMessage(game, kWrongShape);
        return false;
    }
    key_events::SetAlpha(game, event.eventLinkedObject1.Get(), true);
    game.SetFlag(mirror.flag, true);
    game.SetFlag(mirror.positions[2], true);
    ReopenCloseUp(game, mirror.closeUp);
    game.PlaySoundEffect("se_putstep");
    key_events::ShowMessage(game, mirror.mountMessage);
    key_events::RefreshMainRoom(game);
    return true;
}

bool Turn(GameManager& game, const Mirror& mirror) {
    if (!game.GetFlag(mirror.flag)) return false;
    const char* const* p = mirror.positions;  // A, B, C
    // C -> B -> A -> C, tested in the order C, B, A.
    const std::pair<const char*, const char*> turns[] = {{p[2], p[1]}, {p[1], p[0]}, {p[0], p[2]}};
    bool turned = false;
    for (const auto& [from, to] : turns) {
        if (!game.GetFlag(from)) continue;
        game.SetFlag(from, false);
        game.SetFlag(to, true);
        turned = true;
        break;
    }
    if (!turned) return false;
    ReopenCloseUp(game, mirror.closeUp);
    game.PlaySoundEffect("se_putstep");
    key_events::ShowMessage(game, kTurned);
    key_events::RefreshMainRoom(game);
    return true;
}

}  // namespace

bool GameManager::CallKeyEvent019(const EventItem& e, engine::Node*) { return Mount(*this, kSquareMirror, e); }
bool GameManager::CallKeyEvent019S(const EventItem&, engine::Node*) { return Turn(*this, kSquareMirror); }
bool GameManager::CallKeyEvent020(const EventItem& e, engine::Node*) { return Mount(*this, kRoundMirror, e); }
bool GameManager::CallKeyEvent020S(const EventItem&, engine::Node*) { return Turn(*this, kRoundMirror); }

}  // namespace kuroha
