// Every key event of the catalogue on a small view built in the test: the first touch works
// (sounds, message, flags, items, place key, what the scene shows once the delayed steps have
// run), and a second touch with the same item is refused with its refusal and uses nothing.
#include <string>
#include <utility>
#include <vector>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "unit/scene/key_event_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha::test {
namespace {

// What a picture must look like once the delayed steps are over. Any is not checked, Gone means
// switched off, Clear means still switched on with alpha 0, and Opaque means switched on with
// alpha 1. Build starts the pictures at alpha 0.5, so neither Clear nor Opaque can pass on a
// picture that was left alone.
enum class End { Any, Gone, Clear, Opaque };

// One row of the catalogue: the scene before the touch and all that is expected after it. Defaults
// differ in meaning. An empty atOnce, later, message, refusal or refusalSound is a firm claim that
// nothing is heard or shown, while an empty sets, gives or placeKey and an End::Any simply leave
// that point unchecked.
struct Case {
    // Serves as the event id of the touch and also as the name of the generated test, so it has to
    // be unique and made of letters, digits and underscores.
    const char* id;
    const char* spare = "";  // the close-up holding the object; "" = the main room
    // Empty selects a stand-by doorway picture, which is allowed in the main room only. A close-up
    // row needs a name ending in a state letter, as Build cuts off the last character to name the
    // room's picture.
    const char* sprite = "";
    const char* item = "";   // held once and selected
    // Flags switched on before the touch, for events that depend on earlier ones: ke032, for
    // example, starts with ke030 and ke031 set.
    std::vector<const char*> before = {};
    std::vector<std::string> atOnce = {};  // sounds right at the touch
    // Compared in order after the sounds of atOnce, and the whole list has to match. A sound heard
    // twice is listed twice, as the two se_dooropen of ke042, and an unlisted sound makes the row
    // fail.
    std::vector<std::string> later = {};   // further sounds within five seconds
    float laterSeconds = 0;  // when the first of them is heard after the touch; 0 = not checked
    const char* message = "";
    // Flags with the value they must have directly after the touch, before any frame has run. A
    // flag that was never written reads as false, so a false entry proves a reset only where
    // before had switched the flag on, as for ke006S in ke006.
    std::vector<std::pair<const char*, bool>> sets = {};
    // With an item, true expects a count of 0 after the touch and false expects the one piece to
    // be still there. Without an item it has no effect.
    bool used = false;
    const char* gives = "";
    // The flag key of the picture's place: room or close-up, spot, node and sprite. The sprite
    // stands without its state letter, so kuroha_object016a in spare018 gives a key ending in
    // kuroha_object016. The doors of close-ups use the key of the room object at Event20 instead.
    const char* placeKey = "";
    bool spotGone = false;  // the touched object's spot is switched off (a door of a close-up)
    End object = End::Any;
    End linked1 = End::Any;
    bool linkedApart = false;  // linked 1 is another spot's picture, not a part of the object
    End behind = End::Any;
    // When false, a close-up row also checks that the spare dialog is still open. Rows of the main
    // room skip the check either way.
    bool closesCloseUp = false;
    bool repeatable = false;     // a second touch is not refused
    // Texts such as 説明44 are the Japanese descriptions of the fixture's object rows, whose number
    // carries no leading zeros. The other texts are spelled out in full in the row.
    const char* refusal = "";    // the second touch's message; "" = none
    const char* refusalSound = "";
};

// GoogleTest prints the parameter of a failing test through this operator, so the output shows the
// event id instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.id; }

// Heard on the second touch of the four doors ke009, ke013, ke038 and ke042.
const char* const kDoorLocked = "se_doorlocked";

// The table is built at the first call and then shared by reference, so the instantiation at the
// end of the file can use it during start-up without depending on the order in which globals are
// set up.
const std::vector<Case>& Cases() {
    // Designated initialisers have to follow the order of the fields in Case. Events that share an
    // item show in their rows when it is used up: ke012A, ke012B and ke012C each leave item011 in
    // the inventory, while ke012D starts with those three flags set, expects ke012 to become true
    // and uses the item. In the same way item017 survives ke016 and goes with ke017, and item026
    // survives ke026 and goes with ke027.
    static const std::vector<Case> cases = {
        {.id = "ke001", .sprite = "kuroha_object009", .atOnce = {"se_horror"}, .message = "経机掛け（きょうづくえかけ）をめくった",
         .sets = {{"ke001", true}}, .placeKey = "bg_game01_01 Event1 Object kuroha_object009", .object = End::Gone},
        {.id = "ke002", .sprite = "kuroha_object006", .item = "item001", .atOnce = {"se_key1"},
         .message = "左側の燭台（しょくだい）にろうそくを立てた", .sets = {{"ke002", true}}, .used = true, .object = End::Clear},
        {.id = "ke003", .sprite = "kuroha_object005", .item = "item002", .before = {"ke002"}, .later = {"se_horror"}, .laterSeconds = 0.5f,
         .message = "左側のろうそくに火を点けた！", .sets = {{"ke003", true}}, .linked1 = End::Gone},
        {.id = "ke004", .sprite = "kuroha_object005", .item = "item002", .later = {"se_horror"}, .laterSeconds = 0.5f,
         .message = "右側のろうそくに火を点けた！", .sets = {{"ke004", true}}, .linked1 = End::Gone},
        {.id = "ke005", .spare = "spare002", .sprite = "kuroha_object011a", .item = "item005", .atOnce = {"se_key1"},
         .later = {"se_barcode"}, .laterSeconds = 0.5f, .message = "解除装置を起動した！", .sets = {{"ke005", true}, {"ke005S", false}},
         .used = true, .object = End::Gone, .linked1 = End::Gone, .refusal = "説明11"},
        {.id = "ke006", .spare = "spare002", .sprite = "kuroha_object010a", .before = {"ke005", "ke006S", "gimmick001"},
         .atOnce = {"se_key1"}, .later = {"se_openfetters"}, .laterSeconds = 0.5f, .message = "拘束具を外した！",
         .sets = {{"ke006", true}, {"ke006S", false}}, .object = End::Gone, .linked1 = End::Gone, .behind = End::Gone,
         .refusal = "説明10"},
        {.id = "ke007", .sprite = "kuroha_object001", .atOnce = {"se_opendrawer"}, .message = "経机（きょうづくえ）の引き出しを開けた",
         .sets = {{"ke007", true}}, .placeKey = "bg_game01_01 Event1 Object kuroha_object001", .object = End::Gone},
        {.id = "ke008", .sprite = "kuroha_object012", .atOnce = {"se_opendrawer"}, .message = "座布団を動かした！",
         .sets = {{"ke008", true}}, .placeKey = "bg_game01_01 Event1 Object kuroha_object012", .object = End::Gone},
        {.id = "ke009", .spare = "spare006", .sprite = "kuroha_object044a", .item = "item007", .atOnce = {"se_key2"},
         .later = {"se_dooropen"}, .laterSeconds = 1.0f, .message = "物置の扉のカギを開けた", .sets = {{"spare006", true}, {"ke009", true}},
         .used = true, .placeKey = "bg_game01_01 Event20 Object kuroha_object044", .spotGone = true,
         .behind = End::Gone, .closesCloseUp = true, .refusal = "説明44", .refusalSound = kDoorLocked},
        {.id = "ke010", .sprite = "kuroha_object054", .item = "item010", .atOnce = {"se_key1"}, .message = "金庫のカギを開けた",
         .sets = {{"ke010", true}}, .used = true},
        {.id = "ke011", .sprite = "kuroha_object057", .item = "item008", .atOnce = {"se_manhole"},
         .message = "木材を使って鐘を倒した！", .sets = {{"ke011", true}}, .used = true,
         .placeKey = "bg_game01_01 Event1 Object kuroha_object057", .object = End::Gone, .refusal = "説明57"},
        {.id = "ke012A", .spare = "spare018", .sprite = "kuroha_object016a", .item = "item011", .atOnce = {"se_screw"},
         .message = "ネジを外した！", .sets = {{"ke012A", true}, {"ke012", false}},
         .placeKey = "spare018 Event1 Object kuroha_object016", .object = End::Gone, .refusal = "説明16"},
        {.id = "ke012B", .spare = "spare018", .sprite = "kuroha_object016a", .item = "item011", .atOnce = {"se_screw"},
         .message = "ネジを外した！", .sets = {{"ke012B", true}}, .placeKey = "spare018 Event1 Object kuroha_object016",
         .object = End::Gone, .refusal = "説明16"},
        {.id = "ke012C", .spare = "spare018", .sprite = "kuroha_object016a", .item = "item011", .atOnce = {"se_screw"},
         .message = "ネジを外した！", .sets = {{"ke012C", true}}, .placeKey = "spare018 Event1 Object kuroha_object016",
         .object = End::Gone, .refusal = "説明16"},
        {.id = "ke012D", .spare = "spare018", .sprite = "kuroha_object016a", .item = "item011",
         .before = {"ke012A", "ke012B", "ke012C"}, .atOnce = {"se_screw"}, .message = "ネジを外した！",
         .sets = {{"ke012D", true}, {"ke012", true}}, .used = true, .placeKey = "spare018 Event1 Object kuroha_object016",
         .object = End::Gone, .refusal = "説明16"},
        {.id = "ke013", .spare = "spare014", .sprite = "kuroha_object023a", .item = "item012", .atOnce = {"se_key2"},
         .later = {"se_dooropen"}, .message = "納骨堂の扉のカギを開けた", .sets = {{"spare014", true}, {"ke013", true}},
         .used = true, .placeKey = "bg_game01_01 Event20 Object kuroha_object023", .spotGone = true,
         .behind = End::Gone, .closesCloseUp = true, .refusal = "説明23", .refusalSound = kDoorLocked},
        {.id = "ke014", .spare = "spare015", .sprite = "kuroha_object033a", .item = "item013", .atOnce = {"se_key1"},
         .message = "引き出しに錆びた取っ手を取り付けた！", .sets = {{"ke014", true}}, .used = true, .object = End::Clear,
         .behind = End::Clear, .refusal = "説明33"},
        {.id = "ke015", .spare = "spare017", .sprite = "kuroha_object034a", .item = "item016", .atOnce = {"se_brush"},
         .message = "凝固して黒ずんだ血痕を削った！", .sets = {{"ke015", true}}, .used = true,
         .placeKey = "spare017 Event1 Object kuroha_object034", .object = End::Gone, .behind = End::Clear,
         .refusal = "説明34"},
        {.id = "ke016", .spare = "spare019", .sprite = "kuroha_object040a", .item = "item017", .atOnce = {"se_barcode"},
         .message = "位牌の奥の仕切りが開いた！", .sets = {{"ke016", true}}, .placeKey = "spare019 Event1 Object kuroha_object040",
         .object = End::Gone, .refusal = "説明40"},
        {.id = "ke017", .spare = "spare020", .sprite = "kuroha_object073a", .item = "item017", .before = {"ke016"},
         .atOnce = {"se_barcode"}, .message = "絵の内容が変化した！　これは液晶モニターだったようだ",
         .sets = {{"ke017", true}}, .used = true, .placeKey = "spare020 Event1 Object kuroha_object073",
         .object = End::Gone, .refusal = "説明73"},
        {.id = "ke018", .spare = "spare013", .sprite = "kuroha_object018a", .item = "item020", .atOnce = {"se_putstep"},
         .message = "仏像の土台に「バッテリー」をセットした！", .sets = {{"ke018", true}}, .used = true,
         .object = End::Opaque, .refusal = "説明18"},
        {.id = "ke019", .spare = "spare022", .sprite = "kuroha_object032a", .item = "item019", .atOnce = {"se_putstep"},
         .message = "四角形の鏡を取り付けた！", .sets = {{"ke019", true}, {"ke019C", true}}, .used = true},
        {.id = "ke019S", .spare = "spare022", .sprite = "kuroha_object032a", .before = {"ke019", "ke019C"},
         .atOnce = {"se_putstep"}, .message = "鏡の角度を変えた……", .sets = {{"ke019C", false}, {"ke019B", true}},
         .repeatable = true},
        {.id = "ke020", .spare = "spare023", .sprite = "kuroha_object031a", .item = "item018", .atOnce = {"se_putstep"},
         .message = "円形の鏡を取り付けた！", .sets = {{"ke020", true}, {"ke020C", true}}, .used = true},
        {.id = "ke020S", .spare = "spare023", .sprite = "kuroha_object031a", .before = {"ke020", "ke020C"},
         .atOnce = {"se_putstep"}, .message = "鏡の角度を変えた……", .sets = {{"ke020C", false}, {"ke020B", true}},
         .repeatable = true},
        {.id = "ke021", .spare = "spare025", .sprite = "kuroha_object091a", .atOnce = {"se_brush"},
         .message = "蛇口のハンドルをひねって水を出した！", .sets = {{"ke021", true}, {"ke021S", false}}, .object = End::Gone},
        {.id = "ke022", .spare = "spare029", .sprite = "kuroha_object077a", .item = "item024", .atOnce = {"se_horror"},
         .later = {"se_tv"}, .laterSeconds = 1.0f, .message = "賽銭箱に千円札を投げ入れた！", .sets = {{"ke022", true}}, .used = true,
         .object = End::Clear, .refusal = "……もはや神頼み、いや、仏頼みか。お札（さつ）でもあればいいのだけれど"},
        {.id = "ke023", .spare = "spare029", .sprite = "kuroha_object079a", .item = "item022", .atOnce = {"se_key1"},
         .later = {"se_gondola"}, .laterSeconds = 1.0f, .message = "ディンプルキーを挿し込むと、背後から音が聞こえた！",
         .sets = {{"ke023", true}, {"ke023S", false}}, .used = true, .object = End::Clear, .refusal = "説明79"},
        {.id = "ke024", .sprite = "kuroha_object116", .atOnce = {"se_switch1"}, .message = "スイッチを入れた！",
         .sets = {{"ke024", true}, {"ke024S", false}}},
        {.id = "ke024S", .sprite = "kuroha_object116", .before = {"ke024"}, .atOnce = {"se_switch1"},
         .message = "スイッチを切った！", .sets = {{"ke024S", true}, {"ke024", false}}},
        {.id = "ke026", .spare = "spare032", .sprite = "kuroha_object106a", .item = "item026", .atOnce = {"se_brush"},
         .message = "鎌を使ってツルを切った！", .sets = {{"ke026", true}}, .object = End::Gone, .refusal = "説明106"},
        {.id = "ke027", .spare = "spare033", .sprite = "kuroha_object111a", .item = "item026", .before = {"ke026"},
         .atOnce = {"se_brush"}, .message = "鎌を使って枝を切った！", .sets = {{"ke027", true}}, .used = true,
         .object = End::Gone, .refusal = "説明111"},
        {.id = "ke028", .spare = "spare033", .sprite = "kuroha_object117a", .item = "item027", .sets = {{"ke028", true}},
         .used = true, .gives = "item028", .refusal = "真赤な樹液が流れている……"},
        {.id = "ke030", .spare = "spare036", .sprite = "kuroha_object100a", .item = "item030",
         .message = "お墓に白菊を供えた", .sets = {{"ke030", true}}, .used = true, .object = End::Clear,
         .refusal = "花立てがある。お供えする花でもあれば……"},
        {.id = "ke031", .spare = "spare036", .sprite = "kuroha_object101a", .item = "item029",
         .message = "お墓に黄菊を供えた", .sets = {{"ke031", true}}, .used = true, .object = End::Clear,
         .refusal = "花立てがある。お供えする花でもあれば……"},
        {.id = "ke032", .spare = "spare036", .sprite = "kuroha_object108a", .item = "item028", .before = {"ke030", "ke031"},
         .atOnce = {"se_water_on"}, .message = "水鉢（みずばち）に赤い樹液を注いだ", .sets = {{"ke032", true}},
         .used = true, .object = End::Gone, .linked1 = End::Gone, .linkedApart = true, .refusal = "先に花を供える必要があるようだ"},
        {.id = "ke033", .spare = "spare036", .sprite = "kuroha_object107a", .before = {"ke030", "ke031", "ke032"},
         .atOnce = {"se_switch2"}, .later = {"se_breakwall"}, .laterSeconds = 0.5f, .message = "中央のお墓が動いた……",
         .sets = {{"ke033", true}, {"spare036", true}}, .linked1 = End::Gone, .closesCloseUp = true},
        {.id = "ke034", .sprite = "kuroha_object121", .item = "item021", .atOnce = {"se_hook", "se_horror"},
         .message = "なんて酷い……。目もあてられないほどの光景だ。ここでは何が行われているのだろう",
         .sets = {{"ke034S", true}, {"ke034X", true}, {"ke034", false}}, .used = true, .repeatable = true},
        {.id = "ke035", .spare = "spare038", .sprite = "kuroha_object123a", .item = "item032", .atOnce = {"se_putstep"},
         .message = "ネズミの群れにエサを与えた！", .sets = {{"ke035", true}}, .used = true, .object = End::Gone,
         .refusal = "今は使う必要がなさそうだ"},
        {.id = "ke036", .spare = "spare038", .sprite = "kuroha_object124a", .item = "item033", .atOnce = {"se_spray"},
         .message = "ネズミの群れに殺鼠剤を撒いた！", .sets = {{"ke036", true}}, .used = true, .object = End::Gone,
         .refusal = "説明124"},
        {.id = "ke037", .sprite = "kuroha_object126", .item = "item034", .atOnce = {"se_key1"},
         .message = "ロッカーのカギを開けた", .sets = {{"ke037", true}}, .used = true},
        {.id = "ke038", .spare = "spare040", .sprite = "kuroha_object125a", .item = "item035", .atOnce = {"se_saw"},
         .later = {"se_dooropen"}, .laterSeconds = 1.3f, .message = "鎖を断ち切って扉を開けた！", .sets = {{"spare040", true}, {"ke038", true}},
         .used = true, .placeKey = "bg_game01_01 Event20 Object kuroha_object125", .spotGone = true,
         .behind = End::Gone, .closesCloseUp = true, .refusal = "説明125", .refusalSound = kDoorLocked},
        {.id = "ke039", .spare = "spare051", .sprite = "kuroha_object019a", .item = "item042", .atOnce = {"se_key1"},
         .message = "黒い玉を取り付けた！", .sets = {{"ke039", true}}, .used = true, .object = End::Clear},
        {.id = "ke040", .spare = "spare051", .sprite = "kuroha_object020a", .item = "item043", .atOnce = {"se_key1"},
         .message = "白い玉を取り付けた！", .sets = {{"ke040", true}}, .used = true, .object = End::Clear},
        {.id = "ke041", .sprite = "kuroha_object130", .item = "item038", .atOnce = {"se_coins"}, .later = {"se_horror"}, .laterSeconds = 1.0f,
         .message = "投入口に百円玉を入れた！", .sets = {{"ke041", true}}, .used = true, .linked1 = End::Opaque,
         .refusal = "投入口がある。コインでもあれば……"},
        {.id = "ke042", .spare = "spare055", .sprite = "kuroha_object135a", .item = "item037", .atOnce = {"se_key2"},
         .later = {"se_dooropen", "se_dooropen"}, .laterSeconds = 1.0f, .message = "地下室（奥）の扉を開けた！",
         .sets = {{"spare055", true}, {"ke042", true}}, .used = true,
         .placeKey = "bg_game01_01 Event20 Object kuroha_object135", .spotGone = true, .behind = End::Gone,
         .closesCloseUp = true, .refusal = "説明135", .refusalSound = kDoorLocked},
        {.id = "ke043", .sprite = "kuroha_object075", .item = "item036", .atOnce = {"se_putstep"},
         .sets = {{"ke043S", true}, {"ke043", false}}, .used = true, .repeatable = true},
        {.id = "ke044", .sprite = "kuroha_object059", .item = "item036", .atOnce = {"se_putstep"},
         .sets = {{"ke044S", true}}, .used = true, .repeatable = true},
        {.id = "ke045", .sprite = "kuroha_object115", .item = "item036", .atOnce = {"se_putstep"},
         .sets = {{"ke045S", true}}, .used = true, .repeatable = true},
        {.id = "ke046", .sprite = "kuroha_object014", .item = "item036", .atOnce = {"se_putstep"},
         .sets = {{"ke046S", true}}, .used = true, .repeatable = true},
        {.id = "ke047", .sprite = "kuroha_object076", .item = "item036", .atOnce = {"se_putstep"},
         .sets = {{"ke047S", true}}, .used = true, .repeatable = true},
        {.id = "ke048", .sprite = "kuroha_object098", .item = "item036", .atOnce = {"se_putstep"},
         .sets = {{"ke048S", true}}, .used = true, .repeatable = true},
        {.id = "ke049", .before = {"ke042"}, .atOnce = {"se_move_main"}, .sets = {{"ke049", false}}, .repeatable = true},
    };
    return cases;
}

// Turns one Case into a scene through the helpers of KeyEventTest and keeps hold of the nodes that
// are checked later.
class KeyEventCatalogueTest : public KeyEventTest, public ::testing::WithParamInterface<Case> {
protected:
    // The touched object at Event1, linked 1 on it ("Part"), linked 2 and 3 beside it, and for a
    // close-up the room object behind it at the main room's Event20.
    void Build(const Case& c) {
        // The close-up decides three things below: the area that takes the spots, whether pictures
        // are UI images or sprite components, and whether there is a room object behind.
        const bool closeUp = *c.spare != '\0';
        engine::Node* area = closeUp ? OpenCloseUp(c.spare) : mainArea;
        object = AddObject(area, "Event1", *c.sprite ? c.sprite : "kuroha_doorway1", closeUp);
        engine::Node* part = object->CreateChild("Part");
        auto* partImage = part->AddComponent<engine::Image>();
        partImage->sprite = KeyEventSprite("kuroha_part1");
        // Half transparent like the pictures from AddObject, so that a fade to either end is
        // visible in the final alpha.
        partImage->color = {1, 1, 1, 0.5f};
        // By default linked 1 is the child of the touched object. Its own active switch is what
        // gets checked, so hiding the object alone does not make the part count as gone. With
        // linkedApart, used by ke032, it becomes the picture of a spot of its own at Event7, and
        // the child is created but not linked.
        linked1 = c.linkedApart ? AddObject(area, "Event7", "kuroha_part1a", closeUp) : part;
        event.eventLinkedObject1 = linked1;
        // Linked 2 and 3 give the event a complete set of links. The test keeps no handle on them
        // and checks nothing about them.
        event.eventLinkedObject2 = AddObject(area, "Event8", "kuroha_part2a", closeUp);
        event.eventLinkedObject3 = AddObject(area, "Event9", "kuroha_part3a", closeUp);
        if (closeUp) {
            std::string roomSprite = c.sprite;
            // The room shows the same object without the state letter: kuroha_object044a in the
            // close-up becomes kuroha_object044 at Event20, the very name in the place key of
            // ke009.
            roomSprite.pop_back();
            behind = AddRoomObject("Event20", roomSprite);
            // Records the room object as the one the open close-up belongs to, which gives the
            // event a way from the dialog to the picture behind it.
            Inside(game).popup.linkedBackgroundObjectForPopup = behind;
        }
        for (const char* flag : c.before) game->SetFlag(flag, true);
        // Exactly one piece is held, which is why the count after the touch can only be expected
        // as 0 or 1. A row without an item makes no selection.
        if (*c.item) {
            Hold(c.item);
            Select(c.item);
        }
    }

    // Takes a handle rather than a pointer, so that a node destroyed in the meantime is reported
    // as a failure instead of being read.
    static void ExpectEnd(End end, const engine::Handle<engine::Node>& node, const char* what) {
        SCOPED_TRACE(what);
        if (end == End::Any) return;
        // Leaves only this helper when it fails, so the remaining pictures of the row are still
        // checked. It also catches a row that expects something of behind in the main room, where
        // that handle stays empty.
        ASSERT_TRUE(node);
        if (end == End::Gone) {
            // Looks at the node's own switch and not at its parents. A closed dialog or a spot
            // that was switched off does not make the picture itself count as gone; those have
            // their own checks in the test.
            EXPECT_FALSE(node->IsActiveSelf());
        } else {
            EXPECT_TRUE(node->IsActiveSelf());
            // The alpha must have arrived at its end value, so a fade that is still under way
            // after the last frame fails too.
            EXPECT_FLOAT_EQ(Alpha(node.Get()), end == End::Clear ? 0.0f : 1.0f);
        }
    }

    // Carries the links set by Build. Touch works on a copy and fills in the type and id there, so
    // the same event serves both touches.
    EventItem event;
    // Handles to the pictures whose end state a row can state; behind is filled for close-ups
    // only.
    engine::Handle<engine::Node> object, linked1, behind;
};

TEST_P(KeyEventCatalogueTest, TheFirstTouchWorksAndTheSecondIsRefused) {
    const Case& c = GetParam();
    Build(c);
    // A result of false means that the key event dealt with the touch, and true, expected further
    // down, that it was refused.
    EXPECT_FALSE(Touch(c.id, object.Get(), event)) << "the key event should handle the touch";
    // Checked before any frame runs, so a sound that comes too early from a delayed step is caught
    // here. The same goes for the message, the flags and the item counts that follow.
    EXPECT_EQ(sounds, c.atOnce);
    EXPECT_EQ(messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    for (const auto& [flag, value] : c.sets) EXPECT_EQ(Flag(flag), value) << flag;
    if (*c.item) {
        EXPECT_EQ(Count(c.item), c.used ? 0 : 1) << c.item;
    }
    if (*c.gives) {
        EXPECT_EQ(Count(c.gives), 1) << c.gives;
    }
    if (*c.placeKey) {
        EXPECT_TRUE(Flag(c.placeKey)) << c.placeKey;
    }

    // Frame by frame: the first delayed sound is heard at the frame its stated time is reached
    // (60 frames a second), not a frame before or after.
    int heardAt = -1;
    // 302 frames are five seconds at 60 frames a second plus two spare frames. The frames run one
    // at a time so that the frame of the first additional sound can be noted; further sounds do
    // not change heardAt.
    for (int frame = 1; frame <= 302; ++frame) {
        eng->RunFrames(1);
        if (heardAt < 0 && sounds.size() > c.atOnce.size()) heardAt = frame;
    }
    if (c.laterSeconds > 0) {
        // 0.5 seconds gives frame 30, 1.0 gives 60 and 1.3 gives 78. Rounding keeps a product
        // slightly below a whole number from losing a frame. If no further sound was heard,
        // heardAt is still -1 and the check fails.
        EXPECT_EQ(heardAt, static_cast<int>(std::lround(c.laterSeconds * 60.0f))) << "the first delayed sound";
    }
    // The full record is compared once more, now with the delayed sounds. Rows such as ke013 list
    // a later sound without a time, so for them this is the only check on it.
    std::vector<std::string> all = c.atOnce;
    all.insert(all.end(), c.later.begin(), c.later.end());
    EXPECT_EQ(sounds, all);
    ExpectEnd(c.object, object, "object");
    ExpectEnd(c.linked1, linked1, "linked 1");
    ExpectEnd(c.behind, behind, "behind");
    if (c.spotGone) {
        // The object's parent is its spot. Switching off the spot leaves the object's own switch
        // untouched, which is why this is separate from the object's end state.
        EXPECT_FALSE(object->Parent()->IsActiveSelf());
    }
    if (*c.spare) {
        EXPECT_EQ(dialog2->IsActiveSelf(), !c.closesCloseUp);
    }
    // Nothing can be said about a refusal for these rows, for instance ke019S, whose mirror can be
    // turned again.
    if (c.repeatable) return;

    // The same touch again, with the item held and selected once more.
    ClearRecords();
    if (*c.item) {
        // A used item has to be handed out again, while a kept one is still there. Either way one
        // piece is held before the second touch, which shows that the refusal comes from the state
        // of the event and not from a missing item.
        if (Count(c.item) == 0) Hold(c.item);
        Select(c.item);
    }
    const int held = *c.item ? Count(c.item) : 0;
    // The touch goes straight to the key event, so the refusal can be tried even where the first
    // touch closed the dialog or switched off the spot.
    EXPECT_TRUE(Touch(c.id, object.Get(), event)) << "the second touch should be refused";
    if (*c.item) {
        EXPECT_EQ(Count(c.item), held) << "a refusal uses nothing";
    }
    // An empty refusalSound demands silence, so a refusal that repeats the sound of the first
    // touch fails here.
    EXPECT_EQ(sounds, *c.refusalSound ? std::vector<std::string>{c.refusalSound} : std::vector<std::string>{});
    EXPECT_EQ(messages, *c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
}

// Each row becomes a test of its own with the event id as its suffix, so a single event can be
// picked with a filter. GoogleTest needs these names to be unique, which rules out two rows with
// the same id.
INSTANTIATE_TEST_SUITE_P(EveryHandler, KeyEventCatalogueTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.id); });

}  // namespace
}  // namespace kuroha::test
