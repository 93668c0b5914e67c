// The key events that follow one of the common patterns, as data. Read a row as: the selected item
// (and whether it goes now or with its group), the touched object, further flags; then the sound
// and message of success, the flags written (the row's own flag is always set), the scene steps
// (at once in row order, or after a delay), and what a refusal shows.
#include "scene/key_event_rows.h"

#include <algorithm>

namespace kuroha::key_events {
namespace {

using O = ObjectCheck;
using R = RefusalKind;
using S = Step;

// Every field keeps its default, so the kind is Silent and there is no text or sound: a refused
// touch gives the player no response at all.
constexpr Refusal kSilent{};
// Carries no text of its own. What appears is the touched object's description, and an object
// without one shows nothing.
constexpr Refusal kDescription{R::Description};
// Filled by position: the three empty braces skip text, whenItem and itemText so that the string
// lands in sound. A field added to Refusal before sound would shift it. The locked-door sound
// plays first, then the door's description appears.
constexpr Refusal kLockedDoor{R::Description, {}, {}, {}, "se_doorlocked"};

// ---------------------------------------------------------------- the first room (bg_game01_01)

constexpr TimedStep kFadeAndPlaceKey[] = {{0, S::FadeOutObject}, {0, S::PlaceKey}};
// Alpha 0 takes effect at once, unlike FadeOutObject, which needs 2.5 s. Both steps have delay 0,
// so row order applies and the object is hidden before the room is rebuilt.
constexpr TimedStep kHideAndRefresh[] = {{0, S::Alpha0Object}, {0, S::Refresh}};
// The touched node is itself the picture of the thing being placed; it turns opaque instead of
// disappearing. Used by ke018, where the battery appears on the statue's base.
constexpr TimedStep kShowAndRefresh[] = {{0, S::Alpha1Object}, {0, S::Refresh}};
// The rebuild does not wait for the fade: the room is refreshed at the touch while the object
// keeps fading for 2.5 s.
constexpr TimedStep kFadeAndRefresh[] = {{0, S::FadeOutObject}, {0, S::Refresh}};

// Both candle rows name this same group, so either candle may be lit first. With ke003 set and
// ke004 still unset, item002 stays with the player; lighting the second completes the group and
// uses the item up.
constexpr std::string_view kCandles[] = {"ke003", "ke004"};
// The candle rows have no sound of their own, so the first thing heard is se_horror at 0.5 s. The
// fades start then too and would end at 3.0 s, so the refresh at 2.0 s comes while they are still
// running. Both rows can share the steps because the linked objects come from the event, not from
// here.
constexpr TimedStep kCandleSteps[] = {{0, S::Alpha1Linked1},
                                      {0.5f, S::Sound, "se_horror"},
                                      {0.5f, S::FadeOutLinked1},
                                      {0.5f, S::FadeOutLinked2},
                                      {2.0f, S::Refresh}};

// The false matters: FlagWrite defaults to true, and this row clears ke005S while its own flag
// ke005 is being set.
constexpr FlagWrite k005Sets[] = {{"ke005S", false}};
// The row's se_key1 sounds at the touch and se_barcode follows half a second later, together with
// the start of the object's fade, which therefore ends at 3.0 s. Linked 1 starts fading at once.
constexpr TimedStep k005Steps[] = {
    {0, S::FadeOutLinked1}, {0, S::Refresh}, {0.5f, S::Sound, "se_barcode"}, {0.5f, S::FadeOutObject}};

// ke006 asks for no item, so these flags are its gate besides the object id. ke005 is the flag of
// the row above, which makes the release device a precondition for removing the fetters.
constexpr std::string_view k006Needs[] = {"ke005", "ke006S", "gimmick001"};
// ke006S is both needed and cleared by this row. The needs must therefore be tested before the
// flags are written, and after one success the same test no longer passes unless something sets
// ke006S again.
constexpr FlagWrite k006Sets[] = {{"ke006S", false}};
// FadeOutBehindOrFetter lets the row work with or without an open close-up, since it falls back to
// the main room's own object. The refresh at 1.5 s falls inside both fades: the first pair runs
// until 2.5 s, the touched object from 0.5 s to 3.0 s.
constexpr TimedStep k006Steps[] = {{0, S::FadeOutLinked1},
                                   {0, S::FadeOutBehindOrFetter},
                                   {0.5f, S::Sound, "se_openfetters"},
                                   {0.5f, S::FadeOutObject},
                                   {1.5f, S::Refresh}};

// ---------------------------------------------------------------- locked doors of close-ups

constexpr FlagWrite k009Sets[] = {{"spare006"}};
// CloseDoor runs at 1.3 s and closes the close-up 3 s after that, so about 4.3 s after the touch,
// and only if spare006 is still showing. A player who has moved on to another close-up is not
// interrupted.
constexpr TimedStep k009Steps[] = {
    {0, S::PlaceKeyBehind}, {1.0f, S::Sound, "se_dooropen"}, {1.3f, S::CloseDoor, "spare006"}};
// The value is left out and so is true. The id must match the CloseDoor argument in the steps
// below; if one is changed alone, the flag and the closing would concern different close-ups.
constexpr FlagWrite k013Sets[] = {{"spare014"}};
// Same timing as k009Steps. The close-up's id sits inside the CloseDoor step, so each door needs
// an array of its own.
constexpr TimedStep k013Steps[] = {
    {0, S::PlaceKeyBehind}, {1.0f, S::Sound, "se_dooropen"}, {1.3f, S::CloseDoor, "spare014"}};
constexpr FlagWrite k038Sets[] = {{"spare040"}};
// The door sound comes at 1.3 s, together with CloseDoor, rather than at 1.0 s as for the two
// doors above. The row's own se_saw already plays at the touch.
constexpr TimedStep k038Steps[] = {
    {0, S::PlaceKeyBehind}, {1.3f, S::Sound, "se_dooropen"}, {1.3f, S::CloseDoor, "spare040"}};
constexpr FlagWrite k042Sets[] = {{"spare055"}};
constexpr TimedStep k042Steps[] = {{0, S::PlaceKeyBehind},
                                   {1.0f, S::Sound, "se_dooropen"},
                                   {1.3f, S::Sound, "se_dooropen"},
                                   {1.3f, S::CloseDoor, "spare055"}};
// Holds just the shared English half; the rows take its en member next to their own Japanese text.
// Do not use it as a message by itself: jp is empty, so Empty() answers true.
constexpr Text kDoorEN{"", "You unlocked the door."};

// ---------------------------------------------------------------- the ossuary and the main hall

constexpr std::string_view kScrews[] = {"ke012A", "ke012B", "ke012C", "ke012D"};
// The screw is switched off at once, without a fade, and its place key is written from the same
// node. The four screw rows share these steps. When the last of the four flags is set, ke012 is
// set through groupFlag first and then item011 is used up.
constexpr TimedStep kScrewSteps[] = {{0, S::HideObject}, {0, S::PlaceKey}};
constexpr Text kScrewMessage{"ネジを外した！", "You removed a screw."};

// The touched object and its counterpart in the room behind the close-up are both hidden before
// the rebuild, so the two views agree.
constexpr TimedStep k014Steps[] = {{0, S::Alpha0Object}, {0, S::Alpha0Behind}, {0, S::Refresh}};
// There is no Refresh here, so Alpha0Behind is the step that brings the room behind the close-up
// into line. It vanishes at once while the touched object fades over 2.5 s.
constexpr TimedStep k015Steps[] = {{0, S::FadeOutObject}, {0, S::Alpha0Behind}, {0, S::PlaceKey}};

// One item works both sensors, in either order, on two different objects. It is used up when the
// second of the two flags is set.
constexpr std::string_view kSensors[] = {"ke016", "ke017"};
// The refresh is held back to 1.5 s, so the old picture has mostly faded by then, though its 2.5 s
// fade is not yet over.
constexpr TimedStep k017Steps[] = {{0, S::FadeOutObject}, {0, S::PlaceKey}, {1.5f, S::Refresh}};

// ---------------------------------------------------------------- the temple yard

constexpr FlagWrite k021Sets[] = {{"ke021S", false}};
// The room is rebuilt at once, but the touched object stays visible for another second and
// vanishes together with se_tv.
constexpr TimedStep k022Steps[] = {{0, S::Refresh}, {1.0f, S::Sound, "se_tv"}, {1.0f, S::Alpha0Object}};
constexpr FlagWrite k023Sets[] = {{"ke023S", false}};
// se_key1 answers the key at the touch; se_gondola a second later is the noise from behind that
// the message speaks of.
constexpr TimedStep k023Steps[] = {{0, S::Alpha0Object}, {0, S::Refresh}, {1.0f, S::Sound, "se_gondola"}};
// With k024SSets this makes a two-way switch. Each row sets its own flag and clears the other's:
// after ke024 runs, ke024 is true and ke024S false; after ke024S runs, the reverse. Dropping
// either write would leave both flags set.
constexpr FlagWrite k024Sets[] = {{"ke024S", false}};
constexpr FlagWrite k024SSets[] = {{"ke024", false}};
// The switch rows touch no node directly; the rebuild from the flags is their whole scene change.
constexpr TimedStep kRefreshOnly[] = {{0, S::Refresh}};
// The sickle cuts both the vine and the branch, so item026 stays until both flags are set,
// whichever comes first.
constexpr std::string_view kCuts[] = {"ke026", "ke027"};

// ---------------------------------------------------------------- the graves

constexpr Text kWrongFlower{"うまく挿すことができない。ここに挿すべきは、この色の花ではないようだ"};
// Shown for any selection other than the opposite flower, including none. ke030 expects item030
// and treats item029 as the wrong flower; ke031 swaps the two. Selecting item029 at ke030's stand
// thus gives kWrongFlower, and an empty hand gives this text.
constexpr Text kFlowerStand{"花立てがある。お供えする花でもあれば……"};
// Both flowers must be in place before the sap is poured. Here the refusal's whenItem is the row's
// own item028: holding the sap too early says that flowers come first, while any other selection
// gets the plain description of the basin.
constexpr std::string_view k032Needs[] = {"ke030", "ke031"};
// The four fades start together and the rebuild follows in the same moment, without waiting for
// the 2.5 s to pass.
constexpr TimedStep k032Steps[] = {{0, S::FadeOutObject},
                                   {0, S::FadeOutLinked1},
                                   {0, S::FadeOutLinked2},
                                   {0, S::FadeOutLinked3},
                                   {0, S::Refresh}};

// ---------------------------------------------------------------- the basement

constexpr TimedStep k041Steps[] = {{0.5f, S::FadeInLinked1}, {1.0f, S::Sound, "se_horror"}};

// Designated initialisers must follow the field order of KeyEventRow; fields left out keep their
// defaults, so a row without item or objectId asks for neither. Spans point at the arrays above,
// which live as long as the program. With O::First a different object is refused silently, before
// the row's own refusal can apply; with O::Requirement a mismatch leads to that refusal. Refusals
// written in place are positional: kind, text, whenItem, itemText. Keep ids unique, because the
// lookup stops at the first match.
constexpr KeyEventRow kRows[] = {
    {.id = "ke001", .objectId = "object009", .objectCheck = O::Requirement, .sound = "se_horror",
     .message = {"経机掛け（きょうづくえかけ）をめくった"}, .steps = kFadeAndPlaceKey, .refusal = kSilent},
    {.id = "ke002", .item = "item001", .use = Use::Now, .objectId = "object006", .objectCheck = O::Requirement,
     .sound = "se_key1", .message = {"左側の燭台（しょくだい）にろうそくを立てた"}, .steps = kHideAndRefresh,
     .refusal = kSilent},
    {.id = "ke003", .item = "item002", .use = Use::WithGroup, .objectId = "object005",
     .objectCheck = O::Requirement, .message = {"左側のろうそくに火を点けた！"}, .group = kCandles,
     .steps = kCandleSteps, .refusal = kSilent},
    {.id = "ke004", .item = "item002", .use = Use::WithGroup, .objectId = "object005",
     .objectCheck = O::Requirement, .message = {"右側のろうそくに火を点けた！"}, .group = kCandles,
     .steps = kCandleSteps, .refusal = kSilent},
    {.id = "ke005", .item = "item005", .use = Use::Now, .objectId = "object011", .objectCheck = O::Requirement,
     .sound = "se_key1", .message = {"解除装置を起動した！"}, .sets = k005Sets, .steps = k005Steps,
     .refusal = kDescription},
    {.id = "ke006", .objectId = "object010", .objectCheck = O::Requirement, .needFlags = k006Needs,
     .sound = "se_key1", .message = {"拘束具を外した！"}, .sets = k006Sets, .steps = k006Steps,
     .refusal = kDescription},
    {.id = "ke007", .objectId = "object001", .objectCheck = O::Requirement, .sound = "se_opendrawer",
     .message = {"経机（きょうづくえ）の引き出しを開けた"}, .steps = kFadeAndPlaceKey, .refusal = kSilent},
    {.id = "ke008", .objectId = "object012", .objectCheck = O::Requirement, .sound = "se_opendrawer",
     .message = {"座布団を動かした！"}, .steps = kFadeAndPlaceKey, .refusal = kSilent},
    {.id = "ke009", .item = "item007", .use = Use::Now, .objectId = "object044", .objectCheck = O::Requirement,
     .sound = "se_key2", .message = {"物置の扉のカギを開けた", kDoorEN.en}, .sets = k009Sets, .steps = k009Steps,
     .refusal = kLockedDoor},
    {.id = "ke010", .item = "item010", .use = Use::Now, .sound = "se_key1",
     .message = {"金庫のカギを開けた", "You unlocked safe."}, .refusal = kSilent},
    {.id = "ke011", .item = "item008", .use = Use::Now, .objectId = "object057", .objectCheck = O::Requirement,
     .sound = "se_manhole", .message = {"木材を使って鐘を倒した！"}, .steps = kFadeAndPlaceKey,
     .refusal = kDescription},
    {.id = "ke012A", .item = "item011", .use = Use::WithGroup, .objectId = "object016",
     .objectCheck = O::Requirement, .sound = "se_screw", .message = kScrewMessage, .group = kScrews,
     .groupFlag = "ke012", .steps = kScrewSteps, .refusal = kDescription},
    {.id = "ke012B", .item = "item011", .use = Use::WithGroup, .objectId = "object016",
     .objectCheck = O::Requirement, .sound = "se_screw", .message = kScrewMessage, .group = kScrews,
     .groupFlag = "ke012", .steps = kScrewSteps, .refusal = kDescription},
    {.id = "ke012C", .item = "item011", .use = Use::WithGroup, .objectId = "object016",
     .objectCheck = O::Requirement, .sound = "se_screw", .message = kScrewMessage, .group = kScrews,
     .groupFlag = "ke012", .steps = kScrewSteps, .refusal = kDescription},
    {.id = "ke012D", .item = "item011", .use = Use::WithGroup, .objectId = "object016",
     .objectCheck = O::Requirement, .sound = "se_screw", .message = kScrewMessage, .group = kScrews,
     .groupFlag = "ke012", .steps = kScrewSteps, .refusal = kDescription},
    {.id = "ke013", .item = "item012", .use = Use::Now, .objectId = "object023", .objectCheck = O::Requirement,
     .sound = "se_key2", .message = {"納骨堂の扉のカギを開けた", kDoorEN.en}, .sets = k013Sets, .steps = k013Steps,
     .refusal = kLockedDoor},
    {.id = "ke014", .item = "item013", .use = Use::Now, .objectId = "object033", .objectCheck = O::Requirement,
     .sound = "se_key1", .message = {"引き出しに錆びた取っ手を取り付けた！"}, .steps = k014Steps,
     .refusal = kDescription},
    {.id = "ke015", .item = "item016", .use = Use::Now, .objectId = "object034", .objectCheck = O::Requirement,
     .sound = "se_brush", .message = {"凝固して黒ずんだ血痕を削った！"}, .steps = k015Steps,
     .refusal = kDescription},
    {.id = "ke016", .item = "item017", .use = Use::WithGroup, .objectId = "object040",
     .objectCheck = O::Requirement, .sound = "se_barcode", .message = {"位牌の奥の仕切りが開いた！"},
     .group = kSensors, .steps = kFadeAndPlaceKey, .refusal = kDescription},
    {.id = "ke017", .item = "item017", .use = Use::WithGroup, .objectId = "object073",
     .objectCheck = O::Requirement, .sound = "se_barcode",
     .message = {"絵の内容が変化した！　これは液晶モニターだったようだ"}, .group = kSensors, .steps = k017Steps,
     .refusal = kDescription},
    {.id = "ke018", .item = "item020", .use = Use::Now, .objectId = "object018", .objectCheck = O::Requirement,
     .sound = "se_putstep", .message = {"仏像の土台に「バッテリー」をセットした！"}, .steps = kShowAndRefresh,
     .refusal = kDescription},
    {.id = "ke021", .objectId = "object091", .objectCheck = O::Requirement, .sound = "se_brush",
     .message = {"蛇口のハンドルをひねって水を出した！"}, .sets = k021Sets, .steps = kFadeAndRefresh,
     .refusal = kSilent},
    {.id = "ke022", .item = "item024", .use = Use::Now, .objectId = "object077", .objectCheck = O::First,
     .sound = "se_horror", .message = {"賽銭箱に千円札を投げ入れた！"}, .steps = k022Steps,
     .refusal = {R::Text, {"……もはや神頼み、いや、仏頼みか。お札（さつ）でもあればいいのだけれど"}}},
    {.id = "ke023", .item = "item022", .use = Use::Now, .objectId = "object079", .objectCheck = O::First,
     .sound = "se_key1", .message = {"ディンプルキーを挿し込むと、背後から音が聞こえた！"}, .sets = k023Sets,
     .steps = k023Steps, .refusal = kDescription},
    {.id = "ke024", .sound = "se_switch1", .message = {"スイッチを入れた！"}, .sets = k024Sets,
     .steps = kRefreshOnly, .refusal = kSilent},
    {.id = "ke024S", .sound = "se_switch1", .message = {"スイッチを切った！"}, .sets = k024SSets,
     .steps = kRefreshOnly, .refusal = kSilent},
    {.id = "ke026", .item = "item026", .use = Use::WithGroup, .objectId = "object106", .objectCheck = O::First,
     .sound = "se_brush", .message = {"鎌を使ってツルを切った！"}, .group = kCuts, .steps = kFadeAndRefresh,
     .refusal = kDescription},
    {.id = "ke027", .item = "item026", .use = Use::WithGroup, .objectId = "object111", .objectCheck = O::First,
     .sound = "se_brush", .message = {"鎌を使って枝を切った！"}, .group = kCuts, .steps = kFadeAndRefresh,
     .refusal = kDescription},
    {.id = "ke030", .item = "item030", .use = Use::Now, .objectId = "object100", .objectCheck = O::First,
     .message = {"お墓に白菊を供えた"}, .steps = kHideAndRefresh,
     .refusal = {R::ItemTextElseText, kFlowerStand, "item029", kWrongFlower}},
    {.id = "ke031", .item = "item029", .use = Use::Now, .objectId = "object101", .objectCheck = O::First,
     .message = {"お墓に黄菊を供えた"}, .steps = kHideAndRefresh,
     .refusal = {R::ItemTextElseText, kFlowerStand, "item030", kWrongFlower}},
    {.id = "ke032", .item = "item028", .use = Use::Now, .objectId = "object108", .objectCheck = O::First,
     .needFlags = k032Needs, .sound = "se_water_on", .message = {"水鉢（みずばち）に赤い樹液を注いだ"},
     .steps = k032Steps,
     .refusal = {R::ItemTextElseText, {"水鉢（みずばち）がある。水などを入れることができる"}, "item028",
                 {"先に花を供える必要があるようだ"}}},
    {.id = "ke035", .item = "item032", .use = Use::Now, .objectId = "object123", .objectCheck = O::First,
     .sound = "se_putstep", .message = {"ネズミの群れにエサを与えた！"}, .steps = kFadeAndRefresh,
     .refusal = {R::AnyItemTextElseDescription, {}, {}, {"今は使う必要がなさそうだ"}}},
    {.id = "ke036", .item = "item033", .use = Use::Now, .objectId = "object124", .objectCheck = O::First,
     .sound = "se_spray", .message = {"ネズミの群れに殺鼠剤を撒いた！"}, .steps = kFadeAndRefresh,
     .refusal = kDescription},
    {.id = "ke037", .item = "item034", .use = Use::Now, .sound = "se_key1",
     .message = {"ロッカーのカギを開けた", "You unlocked locker."}, .refusal = kSilent},
    {.id = "ke038", .item = "item035", .use = Use::Now, .objectId = "object125", .objectCheck = O::Requirement,
     .sound = "se_saw", .message = {"鎖を断ち切って扉を開けた！", kDoorEN.en}, .sets = k038Sets,
     .steps = k038Steps, .refusal = kLockedDoor},
    {.id = "ke039", .item = "item042", .use = Use::Now, .objectId = "object019", .objectCheck = O::Requirement,
     .sound = "se_key1", .message = {"黒い玉を取り付けた！"}, .steps = kHideAndRefresh, .refusal = kSilent},
    {.id = "ke040", .item = "item043", .use = Use::Now, .objectId = "object020", .objectCheck = O::Requirement,
     .sound = "se_key1", .message = {"白い玉を取り付けた！"}, .steps = kHideAndRefresh, .refusal = kSilent},
    {.id = "ke041", .item = "item038", .use = Use::Now, .sound = "se_coins",
     .message = {"投入口に百円玉を入れた！", "You put a coin into the slot."}, .steps = k041Steps,
     .refusal = {R::Text, {"投入口がある。コインでもあれば……"}}},
    {.id = "ke042", .item = "item037", .use = Use::Now, .objectId = "object135", .objectCheck = O::Requirement,
     .sound = "se_key2", .message = {"地下室（奥）の扉を開けた！", kDoorEN.en}, .sets = k042Sets,
     .steps = k042Steps, .refusal = kLockedDoor},
};

}  // namespace

// A view of the static table, not a copy: it stays valid for the whole run and lists the rows in
// the order written above.
std::span<const KeyEventRow> Rows() { return kRows; }

// Matches the whole id exactly, so ke024 and ke024S are different rows, and ke012 finds nothing
// because it is a group flag and not a row id. The result points into the static table; callers
// must not free it.
const KeyEventRow* FindRow(std::string_view id) {
    const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [&](const KeyEventRow& r) { return r.id == id; });
    // The end position is no row and must not be read, so it becomes nullptr, which callers have
    // to test before use.
    return row == std::end(kRows) ? nullptr : row;
}

}  // namespace kuroha::key_events
