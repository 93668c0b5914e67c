// Bootstrap and the title view: the controller's creation and its steps before the first frame,
// the title buttons with the start-over question, the start of play, and the per-frame duties (the
// touch lock after popups, the curtain-covered transitions and the back key).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/bgm_manager.h"
#include "audio/sound_setting.h"
#include "boot/content_package_manager.h"
#include "data/app_property.h"
#include "data/saver.h"
#include "effects/blinkers.h"
#include "effects/fade_controller.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/gesture_input.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/game_gesture_manager.h"
#include "scene/room_manager.h"
#include "scene/scene_nodes.h"

namespace kuroha {
namespace {

// Start reads this key as an int and sets it through SetBool, so the two must agree that true is
// kept as 1; otherwise the mark would be written again on each start.
constexpr const char* kPlayedKey = "kurohaPLY";
// StartProcess gives the first monologues only while this is the current room.
constexpr const char* kFirstRoomId = "bg_game01_01";
constexpr const char* kInitLabelPath = "Container/ConstInitLabel";
constexpr const char* kStartOverQuestionJP = "セーブデータを削除して\n最初からやり直しますか？";
constexpr const char* kStartOverQuestionEN = "Would you like to delete the save data and start over from the beginning?";

// The flags the first start of play sets besides "keop1".
constexpr const char* kFirstStartFlags[] = {"keop1", "ke005S", "ke006S", "ke018S", "ke021S",
                                            "ke023S", "ke024S", "ke025S", "ke029"};

// The player's first thoughts in the side chamber, given in this order and so read last first.
// The same Japanese texts in every language.
const std::vector<std::string>& FirstRoomMonologues() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<std::string> monologues = {
        "一刻も早く夫を見つけ出してこの施設から脱出しよう", "まずは拘束具を外して、周囲を詳しく調べる必要がある",
        "おそらくここは日本のお寺だろうが、見覚えはない", "両足が固定されている……"};
    return monologues;
}

bool IsJapanese() { return engine::Device::LanguageName() == "Japanese"; }

// Stops the blink before starting it, so a blink already running begins afresh. An arrow that is
// hidden, itself or through a parent, is skipped; the area holding the arrows must therefore be
// shown before this is called.
void RestartArrowBlink(const engine::Handle<engine::Node>& arrow) {
    engine::Node* node = arrow.Get();
    ArrowBlinker* blinker = node ? node->GetComponent<ArrowBlinker>() : nullptr;
    if (!blinker || !node->IsActiveInHierarchy()) return;
    blinker->stopBlick();
    blinker->startBlick();
}

}  // namespace

// ---------------------------------------------------------------- creation and first frame

void GameManager::Awake() {
    SetInstance(this);
    // Added to the controller's own node only when none is found, so a scene that already has one
    // does not get a second.
    if (!GameGestureManager::FindInstance()) Owner().AddComponent<GameGestureManager>();
    if (DebugMode || AppProperty::Define::adTestMode) {
        // The interstitial area holds only the interstitial advert's component.
        if (engine::Node* area = refs.InterAdArea.Get()) {
            // The components are disabled one by one and the node itself stays active.
            for (const auto& component : area->Components()) component->SetEnabled(false);
        }
    }
    // The camera must be stored before StableAspect and the curtain scaling, which both work on
    // refs.mainCamera. StableAspect must in turn run before the scaling, because the stretch is
    // measured from the orthographic size it sets.
    refs.mainCamera = engine::Camera::Main();
    StableAspect();
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine::Node* curtainNode = engine->Find("Curtain");
        refs.curtain = curtainNode ? curtainNode->GetComponent<engine::Animation>() : nullptr;
        // The curtain is drawn for the design frame; a taller screen shows more world above and
        // below, a wider one more at the sides, and the curtain must cover (and, open, clear) that
        // too. It grows evenly (its crest stays round) by the larger of the two stretches; its halves'
        // positions scale with it, so the open halves also leave the wider view.
        if (curtainNode && refs.mainCamera) {
            // How far the view has grown over the design height. On a screen 1.25 times taller in
            // proportion than the design, StableAspect has enlarged the size by 1.25, so stretchY
            // is 1.25 while the visible width is still the design width and stretchX is 1. On one
            // 1.5 times wider in proportion the size is unchanged, so stretchY is 1 and stretchX
            // is 1.5.
            const float stretchY = refs.mainCamera->orthographicSize / (height * 0.5f / pixelPerUnit);
            const engine::Vec2 screen = engine->ScreenSize();
            // A screen height of 0 gives a half width of 0 instead of a division by zero, and the
            // lower bound on the next line then makes stretchX 1.
            const float visibleHalfWidth = screen.y > 0 ? refs.mainCamera->orthographicSize * screen.x / screen.y : 0;
            const float stretchX = std::max(1.0f, visibleHalfWidth / (width * 0.5f / pixelPerUnit));
            const float stretch = std::max(stretchX, stretchY);
            curtainNode->SetLocalScale({stretch, stretch, 1.0f});
        }
    }
    SetActive(refs.topView, true);
    RefreshEndingButtonImages();
    RefreshSoundButtons();
    PlaySoundEffect("se_curtain");
    LoadProcess();
}

void GameManager::Start() {
    PlayMusic("bgm_main");
    engine::Prefs& prefs = engine::GetPrefs();
    if (prefs.GetInt(kPlayedKey) != 1) {
        engine::PrefsArrays::SetBool(prefs, kPlayedKey, true);
        // Saved at once, so the mark does not depend on a later save of the prefs.
        prefs.Save();
    }
    ApplySoundSettingToMusic();
    // Kept after ApplySoundSettingToMusic so that the zero is the last volume written here.
    if (DebugSoundOff) {
        if (BgmManager* bgm = BgmManager::Instance()) bgm->SetCurrentVolume(0.0f);
    }
    SetupBannerAdverts();
}

// The saver's listeners are registered outside this object and must go before it does. An id of 0
// means nothing is registered, and clearing both ids makes a second call remove nothing.
void GameManager::OnDestroy() {
    DestroyAdverts();
    if (saverListenerIds[0] != 0) Saver::RemoveOnSaved(saverListenerIds[0]);
    if (saverListenerIds[1] != 0) Saver::RemoveOnLoaded(saverListenerIds[1]);
    saverListenerIds[0] = saverListenerIds[1] = 0;
}

// The handles are listed by hand: one added to refs reaches the visitor only once it is named here
// too.
void GameManager::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>* node :
         {&refs.HeaderArea, &refs.FooterArea, &refs.popupBackground, &refs.popupDialog1, &refs.popupDialog2,
          &refs.popupDialog3, &refs.MessageArea, &refs.CloseButton, &refs.fadeDialog1, &refs.soundButtonForMenu,
          &refs.topView, &refs.initDialog, &refs.finishDialog, &refs.reviewDialog, &refs.EndingDialog, &refs.StoryDialog,
          &refs.MenuDialog, &refs.HintDialog, &refs.arrowLeft, &refs.arrowRight, &refs.soundButton,
          &refs.headerScrollContent, &refs.content, &refs.LeftButton, &refs.BackButton, &refs.RightButton,
          &refs.InterAdArea, &refs.HeaderAdArea, &refs.FooterAdArea, &refs.MenuAdArea,
          &popup.linkedBackgroundObjectForPopup, &popup.linkedBackgroundItemForPopup}) {
        visitor.Visit(*node);
    }
    visitor.Visit(refs.RoomNameText);
    visitor.Visit(refs.mainCamera);
    visitor.Visit(refs.effectCamera);
    visitor.Visit(refs.tapEffect);
    visitor.Visit(refs.newItemEffect);
    visitor.Visit(refs.curtain);
    touch.VisitReferences(visitor);
    // Running actions keep handles to scene objects as well; RemoveActionItemFromId uses them to
    // put the objects back in their default places.
    for (ActionItem& action : actionItems) {
        visitor.Visit(action.actionObject);
        visitor.Visit(action.actionCollider);
    }
}

// Fits the camera to the screen so that the design width is never cut off. A taller screen gets a
// larger orthographic size, which shows more above and below; a wider one keeps the design height
// and shows more at the sides.
void GameManager::StableAspect() {
    engine::Camera* camera = refs.mainCamera.Get();
    engine::Engine* engine = engine::Engine::Current();
    if (!camera) return;
    // An orthographic size is half the visible height in world units, hence the half and the
    // division by pixelPerUnit.
    float size = height * 0.5f / pixelPerUnit;
    // Without an engine the design size stands in for the screen, the two ratios are equal and the
    // size stays as computed.
    const engine::Vec2 screen = engine ? engine->ScreenSize() : engine::Vec2{width, height};
    if (screen.x > 0 && screen.y > 0) {
        const float screenRatio = screen.y / screen.x;
        const float designRatio = height / width;
        if (screenRatio >= designRatio) {
            // With a design ratio of 1.5 and a screen ratio of 2.0 the size grows by 2.0 / 1.5,
            // about 1.33. The visible width is the height divided by the screen ratio, so it comes
            // out the same as in the design.
            size *= screenRatio / designRatio;
            camera->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
        }
    }
    camera->orthographicSize = size;
}

void GameManager::StartFadeAnimation(int32_t request) {
    engine::Node* overlay = refs.fadeDialog1.Get();
    FadeController* fader = overlay ? overlay->GetComponent<FadeController>() : nullptr;
    // The namespace is spelled out because the plain name would find this member function and not
    // the free one.
    if (fader) kuroha::StartFadeAnimation(*fader, request);
}

void GameManager::DelayMethod(float waitTime, std::function<void()> action) {
    // The base class is named explicitly; an unqualified call would come back to this function
    // without end.
    engine::Component::DelayMethod(waitTime, std::move(action));
}

// ---------------------------------------------------------------- title buttons

void GameManager::ButtonClickForStart() {
    // With a saved game the button only asks. Play then starts from ButtonClickForInitOk, which
    // does not come back here, so the question is not repeated.
    if (saveData && saveData->saved) {
        engine::Node* dialog = refs.initDialog.Get();
        if (!dialog) return;
        engine::Node* label = dialog->Find(kInitLabelPath);
        if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) {
            text->text = IsJapanese() ? kStartOverQuestionJP : kStartOverQuestionEN;
        }
        dialog->SetActive(true);
        return;
    }
    PlaySoundEffect("se_button1");
    BeginTransitionToPlay();
    StartProcess();
}

void GameManager::ButtonClickForContinue() {
    PlaySoundEffect("se_button1");
    // This only files the request; the view changes frames later, when the curtain has closed.
    // StartProcess runs right away, still under the title view.
    BeginTransitionToPlay();
    StartProcess();
}

void GameManager::ButtonClickForInitOk() {
    SetActive(refs.initDialog, false);
    // The order matters: the progress is reset first, then loaded again, and only then does
    // StartProcess read the flags to decide whether the opening is due.
    AllInitProcess();
    ResetItemListDisplay();
    PlaySoundEffect("se_button1");
    BeginTransitionToPlay();
    LoadProcess();
    StartProcess();
}

void GameManager::ButtonClickForInitCancel() { SetActive(refs.initDialog, false); }

void GameManager::BeginTransitionToPlay() {
    // A transition already waiting wins, so pressing again does not restart the curtain.
    if (title.PendingTransition() != 0) return;
    title.Request(1);
    engine::Time::SetTimeScale(1.0f);
    CloseAllAdView();
}

// Takes 2 (title view), 3 (home scene) and 4 (ending replay). Play, which is 1, goes through
// BeginTransitionToPlay, and any other number is ignored. Only 2 and 3 are held back here by a
// waiting transition; 4 is handed straight to RequestEnding.
void GameManager::RequestTransition(int32_t index) {
    if (index == 4) {
        title.RequestEnding();
        return;
    }
    if ((index != 2 && index != 3) || title.PendingTransition() != 0) return;
    title.Request(index);
}

void GameManager::StartProcess() {
    // "keop1" is itself in kFirstStartFlags, so the loop below closes this branch for later starts
    // on the same progress. The flags are set whether or not DisplayStory could open its dialog.
    if (!GetFlag("keop1")) {
        DisplayStory("story001", "bg_opening");
        for (const char* flag : kFirstStartFlags) SetFlag(flag, true);
    }
    RoomManager* rooms = Rooms();
    // In another room, or with no room manager, "keM01" stays unset and the monologues wait for a
    // later start in the first room.
    if (!GetFlag("keM01") && rooms && rooms->CurrentRoomItem.roomId == kFirstRoomId) {
        CreateAndOpenMessages(static_cast<int32_t>(PopupType::Monologue), FirstRoomMonologues());
        SetFlag("keM01", true);
    }
    ReleaseTouch();
}

// ---------------------------------------------------------------- every frame

void GameManager::Update() {
    RunTouchLock();
    RunPendingTransition();
    RunInterstitialCountdown();
    RunBackKey();
}

// The lock is timed only while both flags are set; restrictTouchFlag alone is not lifted here.
// With a limit of 0.5 seconds and frames of 0.2, the time reaches 0.6 on the third frame and touch
// is released then.
void GameManager::RunTouchLock() {
    if (!spaceFlag || !restrictTouchFlag) return;
    spaceTime += engine::Time::DeltaTime();
    if (spaceTime < spaceLimitTime) return;
    spaceFlag = false;
    spaceTime = 0.0f;
    restrictTouchFlag = false;
}

// Runs each frame while a request waits: the first pass starts the curtain, and the change is made
// on the frame RunCurtain reports true, so the player does not see the views switch.
void GameManager::RunPendingTransition() {
    const int32_t index = title.PendingTransition();
    if (index < 1 || index > 4) return;
    // Keeps the sound and the animation to one start per transition. Without a curtain animation
    // the title state still counts the time, so the transition goes through all the same.
    if (!title.IsCurtainStarted()) {
        PlaySoundEffect("se_curtain");
        if (engine::Animation* curtain = refs.curtain.Get()) curtain->Play("CurtainClosure");
        title.StartCurtain();
    }
    if (title.RunCurtain(engine::Time::DeltaTime())) CarryOutTransition(index);
}

void GameManager::CarryOutTransition(int32_t index) {
    // Ended before the work below, so the next frame does not carry out the same request again.
    // Case 4 still reads SelectedEnding afterwards, so ending a transition must leave that choice
    // alone.
    title.EndTransition();
    engine::Animation* curtain = refs.curtain.Get();
    // The title state is told of the opening even when there is no curtain to animate.
    auto openCurtain = [this, curtain] {
        if (curtain) curtain->Play("CurtainOpen");
        title.OpenCurtain();
    };
    // The story dialog is left out on purpose of order: StartProcess may have opened the first
    // story before the curtain closed, and it has to outlast the change to play.
    auto closeDialogs = [this] {
        SetActive(refs.MenuDialog, false);
        SetActive(refs.HintDialog, false);
        SetActive(refs.EndingDialog, false);
    };
    if (index == 1) {
        SetActive(refs.topView, false);
        closeDialogs();
        ReleaseTouch();
        for (auto* area : {&refs.HeaderArea, &refs.FooterArea, &refs.HeaderAdArea, &refs.FooterAdArea}) SetActive(*area, true);
        RefreshMoveButtons();
        RefreshAdView();
        PlayMusic("bgm_game01");
        openCurtain();
        // The areas were shown only a moment ago, so the canvases are brought up to date before
        // the item list is moved.
        if (engine::Engine* engine = engine::Engine::Current()) engine::UpdateCanvases(*engine);
        if (engine::Node* list = refs.headerScrollContent.Get()) {
            // Back to the first slot: only the horizontal offset is reset, and the list keeps its
            // height.
            list->SetAnchoredPosition({0.0f, list->Rect().anchoredPosition.y});
        }
        // For position 0 the left arrow turns transparent and the right one opaque, since 0 is
        // below 15. Only the alpha changes, so both nodes can still take the blink restart below.
        OnChangedScrollByScroll(0);
        RestartArrowBlink(refs.arrowLeft);
        RestartArrowBlink(refs.arrowRight);
    } else if (index == 2) {
        SetActive(refs.topView, true);
        RefreshEndingButtonImages();
        closeDialogs();
        RefreshAdView();
        PlayMusic("bgm_main");
        openCurtain();
    } else if (index == 3) {
        SetActive(refs.topView, true);
        closeDialogs();
        // The curtain is not opened in this case; it stays closed over the view that is being
        // left.
        if (engine::Engine* engine = engine::Engine::Current()) engine->LoadScene("Home");
    } else if (index == 4) {
        SetActive(refs.topView, false);
        closeDialogs();
        RestrictTouch();
        // DisplayStory hides these areas too, but it returns early when the story dialog or its
        // viewer is absent, so they are hidden here first.
        SetActive(refs.HeaderArea, false);
        SetActive(refs.FooterArea, false);
        CloseAllAdView();
        SetActive(refs.HeaderAdArea, false);
        SetActive(refs.FooterAdArea, false);
        CloseAllMoveButtons();
        PlayMusic("bgm_game02");
        openCurtain();
        StartFadeAnimation(FADE_OUT_IM);
        // 1 replays the true ending, 2 the normal one, any other number the bad one.
        const int32_t chosen = title.SelectedEnding();
        const EndingInfo& ending = EndingInfoFor(chosen == 1 ? Ending::True : chosen == 2 ? Ending::Normal : Ending::Bad);
        // The ending dialog is filled before the story starts, because ClosePopupDialogStory shows
        // that dialog as soon as an ending story closes.
        ShowEndingOnDialog(ending);
        DisplayStory(ending.storyId, kEndingStoryBackground);
    }
}

}  // namespace kuroha
