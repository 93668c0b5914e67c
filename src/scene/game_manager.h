#pragma once
// The game scene's controller: owns the player's progress, the popup stack and the running object
// actions, and runs everything the player does in the scene. One class, its work spread over one
// source file per area (game_manager_<area>.cpp) and its state private, grouped per area in small
// classes of their own (inventory_state.h, popup_state.h, title_state.h, touch_state.h,
// shell_state.h, scene_refs.h), so that no file needs the whole class in mind. Its public section
// is what the scene's other parts, the automation commands and the tests call: the host
// interfaces, the component lifecycle and the game's operations. Tools read the game through
// GameProbe (game_probe.h) and change it only through these operations:
//   bootstrap and title view      game_manager_title.cpp
//   progress (load, save, reset)  game_manager_progress.cpp
//   room navigation               game_manager_navigation.cpp
//   room content refresh          game_manager_room_refresh.cpp
//   popup stack and dialogs       game_manager_popups.cpp
//   story scenes                  game_manager_story.cpp
//   sound                         game_manager_sound.cpp
//   touch dispatch                game_manager_touch.cpp (the gesture relay: game_gesture_manager.h)
//   object actions                game_manager_object_actions.cpp
//   inventory                     game_manager_inventory.cpp
//   item list display             game_manager_item_list.cpp (its components: item_list_components.h)
//   item combination              game_manager_combination.cpp
//   message log                   game_manager_log.cpp
//   key events                    key_event_dispatch.cpp (the id table), the rows of keyevents.tsv
//                                 (data/key_event_table), key_event_patterns.cpp, key_events_<group>.cpp
//   hints                         game_manager_hints.cpp (the list itself: narrative/select_hint_controller)
//   endings                       game_manager_endings.cpp (the rules: narrative/endings)
//   menu, share, review, report   game_manager_shell.cpp (the menu's pages: shell/menu_controller)
//   adverts                       game_manager_adverts.cpp (the rules: shell/ad_placements)
//   puzzles (the solved report)   game_manager_puzzles.cpp
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_records.h"
#include "data/save_data.h"
#include "platform/component.h"
#include "platform/gesture_input.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"
#include "boot/interstitial_host.h"
#include "narrative/endings.h"
#include "narrative/select_hint_controller.h"
#include "narrative/story_host.h"
#include "puzzles/puzzle_host.h"
#include "scene/action_item.h"
#include "scene/inventory_state.h"
#include "scene/popup_item.h"
#include "scene/popup_state.h"
#include "scene/scene_refs.h"
#include "scene/scene_singleton.h"
#include "scene/shell_state.h"
#include "scene/title_state.h"
#include "scene/touch_event.h"
#include "scene/touch_state.h"
#include "shell/ad_placements.h"
#include "shell/menu_controller.h"

namespace engine {
class Animation;
class Camera;
class Image;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace kuroha {

class RoomManager;
class StoryController;

// Lets the puzzles find the live game scene controller as their host (game_manager_puzzles.cpp).
void InstallGameAsPuzzleHost();

class GameManager final : public engine::ComponentOf<GameManager>,
                          public SceneSingleton<GameManager>,
                          // hints, endings and the app shell (see the block below)
                          public HintHost,
                          public EndingHost,
                          public MenuHost,
                          public StoryHost,
                          public InterstitialAdHost,
                          public PuzzleHost {  // puzzles: see the "puzzles" block below
public:
    static constexpr const char* kTypeName = "GameManager";
    const char* TypeName() const override { return kTypeName; }

    // ------------------------------------------------------------------ constants
    static constexpr const char* TITLE_ID = "kuroha";
    static constexpr const char* TITLE_PREFIX = "kuroha_";
    static constexpr float width = 750.0f;
    static constexpr float height = 1334.0f;
    static constexpr float pixelPerUnit = 133.4f;
    static constexpr float spaceLimitTime = 0.3f;

    enum FadeAnimation : int32_t {
        FADE_IN = 0,
        FADE_OUT = 1,
        FADE_OUT_IN = 2,
        FADE_IN_IM = 3,
        FADE_OUT_IM = 4,
        FADE_IN_SL = 5,
        FADE_OUT_SL = 6,
    };

    // The per-area state's types (their headers say what each holds).
    using ActionItem = kuroha::ActionItem;
    using SceneRefs = kuroha::SceneRefs;
    using PopupState = kuroha::PopupState;

    // ------------------------------------------------------------------ lifecycle
    void Awake() override;   // the creation steps (title view, sound buttons, LoadProcess)
    void Start() override;   // title music, "kurohaPLY", music volume, banners
    void Update() override;  // touch lock, curtain transitions, back key
    void OnDestroy() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

    // ------------------------------------------------------------------ bootstrap and title (title.cpp)
    void ButtonClickForStart();
    void ButtonClickForContinue();
    void ButtonClickForInitOk();
    void ButtonClickForInitCancel();
    void StableAspect();
    void StartFadeAnimation(int32_t fadeAnimation);
    // A timed routine on this controller that calls action once after waitTime seconds.
    void DelayMethod(float waitTime, std::function<void()> action);
    void RestrictTouch() { restrictTouchFlag = true; }
    void ReleaseTouch() { restrictTouchFlag = false; }
    // Whether progress is written after each change (benches and tests turn it off).
    void SetAutoSave(bool autoSave) { AutoSave = autoSave; }

    // ------------------------------------------------------------------ progress (progress.cpp)
    void SaveProcess(bool allInitProcess);
    void SaveProcessAtFirst();
    void AllInitProcess();
    bool CheckSaveDataExist() const;
    // Flag access through the dictionary rules: an absent flag reads false and is added as false.
    // Takes any key text, the KeyEvent:: constants (key_event.h) as they are included.
    bool GetFlag(std::string_view key);
    void SetFlag(std::string_view key, bool value);

    // ------------------------------------------------------------------ navigation (navigation.cpp)
    engine::Node* CreateRoom(const std::string& roomId);
    void MoveMainRoom(const std::string& eventId);
    void MoveSubRoom(const std::string& eventId);
    bool CheckAvailableToMove(const std::string& fromRoomId, const std::string& toRoomId);
    void DisplayMessageAboutMove();
    void RefreshMoveButtons();
    void CloseAllMoveButtons();
    void SaveRoomManagerItem();
    void ButtonClickForLeft();
    void ButtonClickForBack();
    void ButtonClickForRight();
    // The room name of a row in the player's language.
    std::string RoomName(const RoomItem& room) const;
    RoomManager* Rooms() const;

    // ------------------------------------------------------------------ room content refresh (room_refresh.cpp)
    void RefreshItemAndObjectInRoom(engine::Node* baseParent);
    bool CheckAndSetupExceptedObject(std::string keyName, const std::string& roomId, engine::Node* exObject);
    bool CheckAndSetupExceptedItem(const std::string& keyName, const std::string& roomId, engine::Node* itemObject);
    void ChangeColorForImageAndSprite(bool available, engine::Node* receivedObject);

    // ------------------------------------------------------------------ popups (popups.cpp)
    void CreatePopupItem(bool multiLines, bool createNew, int32_t type, const std::string& message, bool getNewItem,
                         bool synthFlag, const KeyItem* keyItem, const SpareItem* spareItem,
                         const GimmickItem* gimmickItem, const std::string& stateCode);
    void OpenPopupArea();
    void RefreshForPopupContents(bool removeFlag);
    void CreateAndOpenMessages(int32_t type, const std::vector<std::string>& messages);
    void PrepareOpenItemInPopupDialog1(const KeyItem* item, bool getEvent, bool synthFlag);
    void PrepareOpenItemInPopupDialog2(const std::string& spareId);
    void PrepareOpenItemInPopupDialog3(const std::string& gimmickId);
    void ChangeItemInPopupDialog1(const std::string& imageName);
    void ChangeItemInPopupDialog2(const std::string& imageName);
    void ChangeItemInPopupDialog3(const std::string& imageName);
    bool ChangeStateOfItemInPopupDialog1(const EventItem& receivedEventItem);
    bool ChangeStateOfObjectInPopupDialog2(const std::string& receivedRequirementId,
                                           const std::string& receivedEventIdSuffix);
    void AutoClosePopupDialog2(const std::string& spareId, float time);
    void RemovePopupItem1InForeground();
    bool RemoveMessageOnlyItemInForegroundPopup(bool checkOnly);
    int32_t GetItemTypeInForegroundPopup() const;
    void CloseAllPopupItems();
    void ButtonClickForClose();
    void ChangeMessageBackgroundImage(int32_t type);
    // The new-item entry's second step on the next touch outside the interface.
    void TurnNewItemEntryIntoPlainEntry();

    // ------------------------------------------------------------------ story (story.cpp)
    void DisplayStory(const std::string& storyId, const std::string& backgroundImageId);
    void ClosePopupDialogStory(const std::string& storyId);

    // ------------------------------------------------------------------ sound (sound.cpp)
    void PlaySoundEffect(std::string_view name) override;
    void PlaySoundEffectLoop(std::string_view name);
    void StopSoundEffect(std::string_view name);
    void ButtonClickForSound();

    // ------------------------------------------------------------------ touch dispatch (touch.cpp)
    // Gestures arrive through the scene's relay, GameGestureManager.
    void OnGestureDown(const engine::GestureInfo& info);
    void OnGestureUp(const engine::GestureInfo& info);
    void OnGestureDrag(const engine::GestureInfo&) {}
    void OnGestureFlick(const engine::GestureInfo&) {}
    static constexpr std::size_t kMaxTouchHits = 5;  // colliders collected under one touch
    // The layer whose spots a touch reaches now, and whether touches on the room are held off
    // (the lock, a story, the title, the menu, the hints); the random-touch soak aims by them.
    std::string_view TouchLayerNow() const;
    bool IsTouchBlockedNow() const;
    // The per-room touch rules; a refusal with a text shows it as a message.
    bool CheckAvailableToTouch(const std::string& roomId, engine::Node* spot, const EventItem& eventItem);

    // ------------------------------------------------------------------ object actions (object_actions.cpp)
    void RemoveAllActionItems();

    // ------------------------------------------------------------------ inventory (inventory.cpp)
    static constexpr int32_t kItemSlotCount = 20;   // slots of the item list
    static constexpr int32_t kVisibleItemSlots = 5;  // slots the list shows at once
    // Adds one piece of the table item eventId and queues its new-item entry; false when it cannot be shown.
    bool AddKeyItem(const std::string& eventId, bool allRefresh, bool synthFlag);
    // Takes one piece of keyId away and logs the use; false (nothing changed) when it is not held.
    bool RemoveKeyItem(const std::string& keyId);
    // A touch on slot index of the item list: select, open, close.
    void TouchItemInList(int32_t index);
    // Hides every occupied slot's frame and clears the selection.
    void ResetSelectedStatusForItemList();
    // The same as ResetSelectedStatusForItemList (kept for the callers that name it so).
    void CancelItemSelection() { ResetSelectedStatusForItemList(); }
    // The inventory record of keyId, or nullptr. Borrowed until the inventory changes.
    KeyItem* FindHeldItem(std::string_view keyId);
    // The record's slot, or -1 when it is not held.
    int32_t HeldItemIndex(std::string_view keyId) const;
    // The number of slots the item list has (kItemSlotCount for a scene without a list).
    int32_t ItemSlotCapacity() const;

    // ------------------------------------------------------------------ item list display (item_list.cpp)
    // Redraws all slots, raises one count or fills the first free slot; answers the icon image of
    // the slot showing item (borrowed for the call), or nullptr (no such slot, or no free slot).
    engine::Image* RefreshItemListDisplay(bool allRefresh, bool alreadyExist, const KeyItem* item);
    void OnChangedScrollByScroll(int32_t position);
    void AnimationForGetNewItemInItemList(int32_t index);
    // The first visible slot of the list as its content stands now.
    int32_t FirstVisibleItemSlot() const;
    // Moves the list so that slot first is the first visible one, and sets the arrows.
    void ScrollItemListTo(int32_t first);
    // The arrows' page buttons: the list moves a page (five slots) that way, as far as it goes.
    static constexpr const char* kItemListPageButton = "PageButton";  // child of each arrow
    void ButtonClickForItemListLeft();
    void ButtonClickForItemListRight();

    // ------------------------------------------------------------------ item combination (combination.cpp)
    bool CheckAndSynthesizeItemInPopupDialog1();
    bool CheckAndChangeItemInPopupDialog1(const std::string& receivedRequiredItemId, const std::string& receivedItemId);
    bool CheckAndDisassembleItemInPopupDialog1(const std::string& receivedItemId);

    // ------------------------------------------------------------------ message log (log.cpp)
    // Appends one line to saveData->logDatas under the log rules (kinds 0, 1, 4, 5; no repeat of
    // the newest line; at most MAX_COUNT_FOR_LOGS lines).
    void CreateNewLog(int32_t type, const std::string& message);

    // Fills the menu's log page from the saved log.
    void InitializeLogViewList();

    // ================================================================== hints, endings, app shell
    // game_manager_hints.cpp, game_manager_endings.cpp, game_manager_shell.cpp, game_manager_adverts.cpp
    // Hints: the dialog and the hint list's host.
    void ButtonClickForHint();
    void ButtonClickForHintClose();
    SelectHintController* HintList();  // the list on the hint dialog, connected to this controller
    std::vector<HintItem>* HintRecords() override;
    void SaveHintsNow() override;
    bool ShowSharedMessage(const std::string& text) override;
    void CloseHintDialog() override { ButtonClickForHintClose(); }
    // Endings: the title's buttons, the records, the replay.
    void ButtonClickForTrueEnd();
    void ButtonClickForNormalEnd();
    void ButtonClickForBadEnd();
    void RecordEnding(const std::string& storyId);
    void WatchEnding();
    bool ReadFlag(const std::string& key) override { return GetFlag(key); }
    std::vector<KeyItem> HeldItems() override;
    void OpenEndingStory(const EndingInfo& ending) override;
    // Menu, sharing, review, report, links, leaving play.
    void ButtonClickForMenu();
    void ButtonClickForMenuClose();
    void ButtonClickForPR();
    void ButtonClickForShare();
    void ButtonClickForReview();
    void ButtonClickForReport();
    void ButtonClickForMoreApps();
    void ButtonClickForHome();
    void ButtonClickForGameHome();
    void ButtonClickForLog();
    void ButtonClickForFinishOk();
    void ButtonClickForFinishCancel();
    void ButtonClickForReviewOk();
    void ButtonClickForReviewCancel();
    MenuController* Menu();   // the menu's pages, connected to this controller
    void CloseMenuDialog() override { ButtonClickForMenuClose(); }
    void RefreshAdverts() override { RefreshAdView(); }
    const std::vector<LogItem>* LogRecords() override;
    // Story viewer's host.
    void CloseStory(const std::string& storyId) override { ClosePopupDialogStory(storyId); }
    // Adverts.
    bool HasInterstitialArea() const override { return static_cast<bool>(refs.InterAdArea); }
    void SetTimeForDisplayInterAd(float seconds) override { shell.interstitial.timeForDisplayInterAd = seconds; }
    // ================================================================== end of hints, endings, app shell

    // ------------------------------------------------------------------ key events (key_event_*.cpp, key_events_*.cpp)
    // Picks the handler of the event's key-event id: false when the key event handled the touch,
    // true when it did not apply (unknown ids and "ke029" leave the touch to the next spot).
    bool CallKeyEvent(const EventItem& thisEventItem, engine::Node* objectNode);
    // The handlers, one per key-event id of key_event_names.h; each answers true when it did its
    // work. The ROW ones run their row of the keyevents table; the mirrors, graves' switch,
    // toggles, ke028 and the ending are code.
#define KUROHA_KEY_EVENT_HANDLER_ROW(suffix) bool CallKeyEvent##suffix(const EventItem& e, engine::Node* o);
#define KUROHA_KEY_EVENT_HANDLER_CODE(suffix) bool CallKeyEvent##suffix(const EventItem& e, engine::Node* o);
#define KUROHA_KEY_EVENT_HANDLER_NONE(suffix)
#define KUROHA_KEY_EVENT(suffix, kind) KUROHA_KEY_EVENT_HANDLER_##kind(suffix)
#include "data/key_event_names.h"
#undef KUROHA_KEY_EVENT_HANDLER_ROW
#undef KUROHA_KEY_EVENT_HANDLER_CODE
#undef KUROHA_KEY_EVENT_HANDLER_NONE
    // The ending's hand-over, called 7 s after the last door's key event (key_event_ending.cpp).
    void GoEnding();
    // ------------------------------------------------------------------ puzzles (puzzles.cpp)
    // The solved-puzzle report of the puzzle open in the third popup dialog: its flag, the puzzle
    // closed, its unlock message, its extra effects, the room refreshed, the save. Does nothing
    // unless that dialog is shown and the touch that opened the puzzle is remembered.
    // (PuzzleHost's PlaySoundEffect is the sound block's.)
    void UnlockItem() override;
    // ------------------------------------------------------------------ end of puzzles

    // ------------------------------------------------------------------ scene wiring and observers
    // The scene's nodes, found by the wiring (game_controller.cpp) before "ClassKeeper" is activated.
    void ConnectScene(const SceneRefs& sceneRefs) { refs = sceneRefs; }
    // Hears every sound effect the scene asks for, played or not (sound off, headless runs).
    void ObserveSoundEffects(std::function<void(std::string_view name)> observer) {
        soundEffectObserver = std::move(observer);
    }
    // Hears every text the popups log.
    void ObservePopupLog(std::function<void(int32_t type, const std::string& text)> observer) {
        popup.logObserver = std::move(observer);
    }
    // The popups that follow are opened from spot (its "Object" and "Item" children are what a
    // solved puzzle or a close-up changes); none when spot is nullptr.
    void LinkPopupToSpot(engine::Node* spot);
    // The puzzle about to open was opened by entry index of events (a puzzle opened by a command
    // rather than a touch); its solved report finishes that entry.
    void RememberPuzzleOpener(engine::Handle<TouchEvent> events, int32_t index) {
        touch.RememberPuzzleOpener(events, index);
    }
    // Appends one record to the saved log as it is, without the log rules of CreateNewLog.
    void AddLogRecord(const LogItem& record);
    // Takes record as the player's progress as it stands, as a load does, and redraws nothing (the
    // benches set up a full item list or a long log this way).
    void ReplaceProgress(SaveData record) { saveData = std::move(record); }

private:
    friend class GameProbe;               // the read-only view tools and automation read (game_probe.h)
    friend struct GameManagerTestAccess;  // the unit tests' set-up (tests/unit/scene/game_manager_access.h)
    // The helpers of game_manager_popups.cpp and game_manager_progress.cpp, defined there.
    struct PopupSteps;
    struct ProgressSteps;

    // ------------------------------------------------------------------ steps the class alone calls
    // bootstrap and title (title.cpp)
    void StartProcess();
    // Requests curtain transition 1 (enter play) when none is pending.
    void BeginTransitionToPlay();
    // Requests transition 2 (title), 3 (home) or 4 (ending); 2 and 3 only when none is pending.
    void RequestTransition(int32_t index);
    // progress (progress.cpp)
    void LoadProcess();
    void RefreshItemInfo();
    // The save storage's "saved" and "loaded" notifications; registered once per controller, they do nothing.
    static void Saver_OnSaved(const std::any& record);
    static void Saver_OnLoaded(const std::any& record);
    // sound (sound.cpp)
    // Both sound buttons show "Sprites/bt_sound_off" when sound is off, else "Sprites/bt_sound_on".
    void RefreshSoundButtons();
    // Gets the music kuroha_<baseName> from the music package and switches to it at once.
    void PlayMusic(const std::string& baseName);
    // touch dispatch (touch.cpp)
    // Runs the events of touch.currentTouchEvent on spot; false tells the caller to try no further spot.
    bool CheckAndGoTouchEvent(engine::Node* spot);
    // A room rule that would refuse the event lets it pass, like a locked event, when the player
    // has the rule's item selected (the touch goes on to the spot under it).
    bool IsPassedOverByTouchRule(const std::string& roomId, const EventItem& eventItem);
    // Shows the object row's description of the spot's "Object"; always false.
    bool DisplayObjectMessage(engine::Node* spot);
    // object actions (object_actions.cpp)
    // Plays the action eventItem.eventId on the spot's object and collider; false when it cannot.
    bool ObjectActionPlay(const EventItem& eventItem, engine::Node* objectNode, engine::Node* colliderNode);
    void RemoveActionItemFromId(const std::string& actionId);
    // navigation (navigation.cpp): the end of a main move, 0.1 seconds after it began.
    void FinishMainMove(const engine::Handle<engine::Node>& destination, const std::string& eventId);
    // inventory (inventory.cpp)
    // Hides the frame of slot index and clears the selection.
    void CancelSelectedItemInList(int32_t index);
    // item list display (item_list.cpp)
    void ResetItemListDisplay();
    void OnChangedScrollByGetItem(int32_t position);
    // Shows or hides the selection frame of slot index (a slot the list lacks is left alone).
    void SetItemSlotFrame(int32_t index, bool shown);
    // hints, endings, app shell
    void ResetHintView();  // ButtonClickForBack, the two scroll resets, ResetUnlockDataForParentList
    void CreateSelectHintButtons();
    void RefreshEndingButtonImages();
    // The ending dialog shows this ending: its picture, its name and its line, in the player's language.
    void ShowEndingOnDialog(const EndingInfo& ending);
    void PressEndingButton(Ending ending);  // a title ending button: replay a recorded ending
    void ButtonClickForFinish();
    // The back key (back_key.cpp): presses the close or back button of what is in front (false
    // when nothing is open), else on the title view asks whether to finish. Every frame.
    bool PressFrontCloseButton();
    void RunBackKey();
    void RequestReview();
    void ReviewPromptStep();  // the step RequestReview runs after two seconds
    void CloseAllAdView();
    void RefreshAdView();
    void SetupBannerAdverts();
    void DestroyAdverts();
    void RunInterstitialCountdown();  // every frame

    // ------------------------------------------------------------------ settings
    bool AutoSave = true;
    bool DebugAllInit = false;
    bool DebugMode = false;
    bool DebugSoundOff = false;

    // ------------------------------------------------------------------ state, per area
    SceneRefs refs;
    std::optional<SaveData> saveData;  // empty only before the first LoadProcess
    bool createHintButtonOnceFlag = false;
    int saverListenerIds[2] = {0, 0};  // OnSaved, OnLoaded; 0 = not registered
    TitleState title;
    bool restrictTouchFlag = true;  // touches on the room are ignored while set
    bool spaceFlag = false;         // touch lock after the last popup closed
    float spaceTime = 0.0f;
    bool fadeAnimation = false;  // a room move is under way
    PopupState popup;
    std::vector<ActionItem> actionItems;
    TouchState touch;
    InventoryState inventory;
    ShellState shell;
    std::function<void(std::string_view name)> soundEffectObserver;

    // Touch dispatch steps (touch_events.cpp).
    void RunTouchEvent(const EventItem& event, engine::Node* spot, bool& answer, bool& stop);
    bool PickUpItem(const EventItem& event, engine::Node* spot);
    void WriteTakenItemPlaceKeys(engine::Node& spot, engine::Node& object);
    // Combination steps (combination.cpp).
    std::string FindSynthesisProduct(const KeyItem& open, const KeyItem& selected) const;
    void LogUsedItem(const KeyItem& item);
    bool TakeOnePiece(const std::string& keyId);
    // Item list steps (inventory.cpp).
    void TouchSelectedItemAgain(const KeyItem& touched);
    bool ShowInItemList(bool allRefresh, bool alreadyExist, const KeyItem& record);
    // Whether the list has room for the new kinds among addedIds once one piece of each of usedIds is gone.
    bool HasRoomAfterUse(const std::vector<std::string>& usedIds, const std::vector<std::string>& addedIds) const;
    void ApplyHeldUpItemRule(const KeyItem& touched);
    void RunTouchLock();
    void RunPendingTransition();
    void CarryOutTransition(int32_t index);
};

}  // namespace kuroha
