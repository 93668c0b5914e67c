// Wiring of the game scene: the controller is attached to "ClassKeeper" while the holder is
// inactive, every reference and button is found by path, and only then is the holder activated so
// the controller's creation sees a complete scene. A node the template lacks is skipped without a
// word: the scene then simply has no such control.
#include "scene/game_controller.h"

#include <memory>
#include <string_view>

#include "boot/content_package_manager.h"
#include "narrative/story_controller.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/room_manager.h"
#include "shell/settings_page.h"

namespace kuroha {
namespace {

// The package PackageSprite reads from: the title background and both curtain halves come from
// here, each by its texture name.
constexpr const char* kSpritePackage = "ab_kuroha_sprite";

using NodeRef = engine::Handle<engine::Node> GameManager::SceneRefs::*;

// One row ties a SceneRefs member to the path of its node. The member is a pointer-to-member, so
// WireReferences fills the whole table with one loop, and a new plain node reference needs only a
// field in SceneRefs and a row in the table.
struct NodeWiring {
    NodeRef field;
    const char* path;
};

// The controller's references to plain scene objects.
constexpr NodeWiring kNodeWiring[] = {
    {&GameManager::SceneRefs::HeaderArea, "UI/HeaderArea"},
    {&GameManager::SceneRefs::FooterArea, "UI/FooterArea"},
    {&GameManager::SceneRefs::popupBackground, "PopupCanvas/PopupBackground"},
    {&GameManager::SceneRefs::popupDialog1, "PopupCanvas/PopupDialog1"},
    {&GameManager::SceneRefs::popupDialog2, "PopupCanvas/PopupDialog2"},
    {&GameManager::SceneRefs::popupDialog3, "PopupCanvas/PopupDialog3"},
    {&GameManager::SceneRefs::MessageArea, "UI/FooterArea/MessageArea"},
    {&GameManager::SceneRefs::CloseButton, "UI/FooterArea/CloseButton"},
    {&GameManager::SceneRefs::fadeDialog1, "UI/FadeDialog1"},
    {&GameManager::SceneRefs::soundButtonForMenu, "WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Sound"},
    {&GameManager::SceneRefs::topView, "TopView"},
    {&GameManager::SceneRefs::initDialog, "DialogCanvas/InitDialog"},
    {&GameManager::SceneRefs::finishDialog, "DialogCanvas/FinishDialog"},
    {&GameManager::SceneRefs::reviewDialog, "DialogCanvas/ReviewDialogForAndroid"},
    {&GameManager::SceneRefs::EndingDialog, "WindowCanvas/PopupDialogEnding"},
    {&GameManager::SceneRefs::StoryDialog, "WindowCanvas/PopupDialogStory"},
    {&GameManager::SceneRefs::MenuDialog, "WindowCanvas/PopupDialogMenu"},
    {&GameManager::SceneRefs::HintDialog, "WindowCanvas/PopupDialogHint"},
    {&GameManager::SceneRefs::arrowLeft, "UI/HeaderArea/ArrowLeft"},
    {&GameManager::SceneRefs::arrowRight, "UI/HeaderArea/ArrowRight"},
    {&GameManager::SceneRefs::soundButton, "TopView/Canvas/SoundButton"},
    {&GameManager::SceneRefs::headerScrollContent, "UI/HeaderArea/ScrollView/Viewport/Content"},
    {&GameManager::SceneRefs::content, "UI/HeaderArea/ScrollView/Viewport/Content"},
    {&GameManager::SceneRefs::LeftButton, "UI/FooterArea/MoveButtons/LeftButton"},
    {&GameManager::SceneRefs::BackButton, "UI/FooterArea/MoveButtons/BackButton"},
    {&GameManager::SceneRefs::RightButton, "UI/FooterArea/MoveButtons/RightButton"},
    {&GameManager::SceneRefs::InterAdArea, "DialogCanvas/InterAdArea"},
    {&GameManager::SceneRefs::HeaderAdArea, "UI/AdArea1"},
    {&GameManager::SceneRefs::FooterAdArea, "UI/AdArea2"},
    {&GameManager::SceneRefs::MenuAdArea, "WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/RectAdArea"},
};

// This and the effect camera and emitter paths stay out of kNodeWiring because their fields take a
// component, not a node. WireReferences looks them up one by one, and WiredPaths has to name them
// itself.
constexpr const char* kRoomNameTextPath = "UI/HeaderArea/RoomNameText";
constexpr const char* kEffectCameraPath = "EffectCamera";
constexpr const char* kTapEffectPath = "TapEffect";
constexpr const char* kNewItemEffectPath = "NewItemEffect";
constexpr const char* kClassKeeperPath = "ClassKeeper";
constexpr const char* kRoomsPath = "Rooms";
constexpr const char* kTopBackgroundPath = "TopView/Canvas/BackgroundImage";
constexpr const char* kCommonEndingButtonPath = "TopView/Canvas/EndingButtons/CommonButton";
// These three are also rows of kButtonWiring: here they are listed for being shown, there for
// their clicks. A renamed button has to be changed in both places.
constexpr const char* kEndingButtonPaths[] = {"TopView/Canvas/EndingButtons/TrueButton",
                                              "TopView/Canvas/EndingButtons/NormalButton",
                                              "TopView/Canvas/EndingButtons/BadButton"};
constexpr const char* kMessageDialogPath = "DialogCanvas/MessageDialog";
// Relative to the message dialog's node, not to the scene root, like kMessageTextPath below. That
// is why neither appears in WiredPaths, which lists root paths.
constexpr const char* kMessageDialogCloseButton = "Container/CloseButton";
constexpr const char* kMessageTextPath = "Container/MessageBlock/Message";
constexpr const char* kStorySkipButtonPath = "WindowCanvas/PopupDialogStory/Container/SkipButton";
constexpr const char* kStoryTextPath = "WindowCanvas/PopupDialogStory/Container/StoryItems/Text";

// The operation is a GameManager method without arguments or result; a button whose click needs an
// argument, or that belongs to another class, is wired by hand, as the story's skip button and the
// message dialog's close button are.
struct ButtonWiring {
    std::string_view path;
    void (GameManager::*operation)();
};

// The menu entries share the menu view's path.
#define KUROHA_MENU_VIEW "WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/"
// Several buttons may share an operation: ButtonClickForSound has three rows, for the title, the
// menu view and the settings view. The menu rows join the macro's literal to their last part at
// compile time, which a constexpr variable could not do, hence the macro.
constexpr ButtonWiring kButtonWiring[] = {
    {"TopView/Canvas/StartButton", &GameManager::ButtonClickForStart},
    {"TopView/Canvas/ContinueButton", &GameManager::ButtonClickForContinue},
    {"TopView/Canvas/SoundButton", &GameManager::ButtonClickForSound},
    {"TopView/Canvas/PrButton", &GameManager::ButtonClickForPR},
    {"TopView/Canvas/MenuButtons/ShareButton", &GameManager::ButtonClickForShare},
    {"TopView/Canvas/MenuButtons/ReviewButton", &GameManager::ButtonClickForReview},
    {"TopView/Canvas/MenuButtons/ReportButton", &GameManager::ButtonClickForReport},
    {"TopView/Canvas/EndingButtons/TrueButton", &GameManager::ButtonClickForTrueEnd},
    {"TopView/Canvas/EndingButtons/NormalButton", &GameManager::ButtonClickForNormalEnd},
    {"TopView/Canvas/EndingButtons/BadButton", &GameManager::ButtonClickForBadEnd},
    {"UI/HeaderArea/HintButton", &GameManager::ButtonClickForHint},
    {"UI/HeaderArea/MenuButton", &GameManager::ButtonClickForMenu},
    {"UI/HeaderArea/ArrowLeft/PageButton", &GameManager::ButtonClickForItemListLeft},
    {"UI/HeaderArea/ArrowRight/PageButton", &GameManager::ButtonClickForItemListRight},
    {"UI/FooterArea/CloseButton", &GameManager::ButtonClickForClose},
    {"UI/FooterArea/MoveButtons/LeftButton", &GameManager::ButtonClickForLeft},
    {"UI/FooterArea/MoveButtons/BackButton", &GameManager::ButtonClickForBack},
    {"UI/FooterArea/MoveButtons/RightButton", &GameManager::ButtonClickForRight},
    {KUROHA_MENU_VIEW "Share", &GameManager::ButtonClickForShare},
    {KUROHA_MENU_VIEW "Review", &GameManager::ButtonClickForReview},
    {KUROHA_MENU_VIEW "Report", &GameManager::ButtonClickForReport},
    {KUROHA_MENU_VIEW "Moreapps", &GameManager::ButtonClickForMoreApps},
    {KUROHA_MENU_VIEW "Sound", &GameManager::ButtonClickForSound},
    {KUROHA_MENU_VIEW "Exit", &GameManager::ButtonClickForHome},
    {KUROHA_MENU_VIEW "Log", &GameManager::ButtonClickForLog},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/SettingsView/Sound", &GameManager::ButtonClickForSound},
    {"WindowCanvas/PopupDialogMenu/Container/Items/Close", &GameManager::ButtonClickForMenuClose},
    {"WindowCanvas/PopupDialogHint/Container/Items/Close", &GameManager::ButtonClickForHintClose},
    {"DialogCanvas/InitDialog/Container/Button1", &GameManager::ButtonClickForInitOk},
    {"DialogCanvas/InitDialog/Container/Button2", &GameManager::ButtonClickForInitCancel},
    {"DialogCanvas/FinishDialog/Container/Button1", &GameManager::ButtonClickForFinishOk},
    {"DialogCanvas/FinishDialog/Container/Button2", &GameManager::ButtonClickForFinishCancel},
    {"DialogCanvas/ReviewDialogForAndroid/Container/Button1", &GameManager::ButtonClickForReviewOk},
    {"DialogCanvas/ReviewDialogForAndroid/Container/Button2", &GameManager::ButtonClickForReviewCancel},
    {"WindowCanvas/PopupDialogEnding/Container/Items/FinishButton", &GameManager::ButtonClickForHome},
};
#undef KUROHA_MENU_VIEW

// The scene's labels, in the player's language (the template carries the Japanese ones).
struct Label {
    const char* path;
    // Both texts are shown as written, with \n as a line break; they don't pass through the text
    // package.
    const char* japanese;
    const char* english;
};
// Each path must lead to the node that holds the Text itself, usually a "Label" child and not the
// button above it. WiredPaths does not include these paths, so a check built on that list says
// nothing about them.
constexpr Label kLabels[] = {
    {"TopView/Canvas/StartButton/Label", "はじめから", "New Game"},
    {"TopView/Canvas/ContinueButton/Label", "つづきから", "Continue"},
    {"UI/HeaderArea/HintButton/Label", "ヒント", "Hint"},
    {"UI/HeaderArea/MenuButton/Label", "メニュー", "Menu"},
    {"DialogCanvas/InitDialog/Container/Button1/Label", "OK", "OK"},
    {"DialogCanvas/InitDialog/Container/Button2/Label", "キャンセル", "Cancel"},
    {"DialogCanvas/FinishDialog/Container/Button1/Label", "OK", "OK"},
    {"DialogCanvas/FinishDialog/Container/Button2/Label", "キャンセル", "Cancel"},
    {"DialogCanvas/ReviewDialogForAndroid/Container/ConstReviewLabel",
     "黒羽寺を遊んでいただき\nありがとうございました。\nよろしければ、レビューで\nご感想をお聞かせください。",
     "Thank you for playing Kuroha-ji!\nIf you enjoyed it, would you\nleave a review in the store?"},
    {"DialogCanvas/ReviewDialogForAndroid/Container/Button1/Label", "レビューする", "Review"},
    {"DialogCanvas/ReviewDialogForAndroid/Container/Button2/Label", "あとで", "Later"},
    {"DialogCanvas/MessageDialog/Container/CloseButton/Label", "閉じる", "Close"},
    {"WindowCanvas/PopupDialogStory/Container/SkipButton/Label", "スキップ", "Skip"},
    {"WindowCanvas/PopupDialogHint/Container/Items/Title", "ヒント", "Hints"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/Close/Label", "閉じる", "Close"},
    {"WindowCanvas/PopupDialogHint/Container/Items/Close/Label", "閉じる", "Close"},
    {"WindowCanvas/PopupDialogEnding/Container/Items/FinishButton/Label", "タイトルへ", "Back to Title"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Share/Label", "シェア", "Share"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Review/Label", "レビュー", "Review"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Report/Label", "不具合の報告", "Report a Problem"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Moreapps/Label", "ほかのアプリ", "More Apps"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Exit/Label", "タイトルへ", "Back to Title"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Log/Label", "メッセージログ", "Message Log"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/BackButton/Label", "戻る", "Back"},
    {"WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Settings/Label", "設定", "Settings"},
    {"WindowCanvas/PopupDialogHint/Container/Items/BackButton/Label", "戻る", "Back"},
    {"DialogCanvas/HintUnlockDialog/Container/Button1/Label", "OK", "OK"},
    {"DialogCanvas/HintUnlockDialog/Container/Button2/Label", "キャンセル", "Cancel"},
};

// Looks the path up from the scene root. Null means either that no engine is current or that the
// scene has no such node; callers treat both as "no such control".
engine::Node* FindNode(std::string_view path) {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->Find(path) : nullptr;
}

template <typename T>
T* FindComponent(std::string_view path) {
    engine::Node* node = FindNode(path);
    return node ? node->GetComponent<T>() : nullptr;
}

void SetActive(std::string_view path, bool active) {
    if (engine::Node* node = FindNode(path)) node->SetActive(active);
}

// The overload for references already held: an empty handle, such as one filled from a path the
// template lacks, is passed over like a missing path.
void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

// A package picture shown whole; nothing changes when the package lacks it.
std::shared_ptr<engine::Sprite> PackageSprite(std::string_view textureName, engine::Vec2 pivot, float pixelsPerUnit) {
    // A fresh Sprite is made on each call. Null tells the caller to leave the picture already on
    // its node, so callers test the result before setting it.
    std::shared_ptr<engine::Texture> texture = QX2::ContentPackageManager::GetTexture(kSpritePackage, textureName);
    if (!texture) return nullptr;
    return std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture), pivot, pixelsPerUnit));
}

// Gathers all references in a local SceneRefs and hands them over in one ConnectScene call, so the
// manager doesn't see a half-filled set.
void WireReferences(GameManager& manager) {
    GameManager::SceneRefs refs;
    // The row's member pointer picks the field: the first row stores the node at "UI/HeaderArea"
    // in refs.HeaderArea. A missing node stores null. The rows for headerScrollContent and content
    // name the same path, so both fields refer to one node.
    for (const NodeWiring& wiring : kNodeWiring) refs.*wiring.field = FindNode(wiring.path);
    refs.RoomNameText = FindComponent<engine::Text>(kRoomNameTextPath);
    refs.effectCamera = FindComponent<engine::Camera>(kEffectCameraPath);
    refs.tapEffect = FindComponent<engine::ParticleEmitter>(kTapEffectPath);
    refs.newItemEffect = FindComponent<engine::ParticleEmitter>(kNewItemEffectPath);
    manager.ConnectScene(refs);
}

void ShowTopBackground() {
    engine::Image* image = FindComponent<engine::Image>(kTopBackgroundPath);
    if (!image) return;
    // Pivot at the corner (0, 0) and 100 pixels per unit, unlike the curtain halves, which are
    // centred and use the game's own scale.
    if (std::shared_ptr<engine::Sprite> sprite = PackageSprite("kuroha_bg_top", {0.0f, 0.0f}, 100.0f)) image->SetSprite(sprite);
}

// What stays hidden until the player asks for it.
void HideDialogs(const GameManager& manager) {
    // Reads the references back from the manager, so WireReferences has to run first; before it
    // there would be no nodes here to hide.
    const GameManager::SceneRefs& refs = GameProbe(manager).Nodes();
    // finishDialog and reviewDialog are not in this list; Start hides those two itself after the
    // wiring. A new dialog that should begin hidden belongs here.
    for (const engine::Handle<engine::Node>* node :
         {&refs.popupBackground, &refs.popupDialog1, &refs.popupDialog2, &refs.popupDialog3, &refs.topView,
          &refs.initDialog, &refs.MenuDialog, &refs.HintDialog, &refs.StoryDialog, &refs.EndingDialog, &refs.MenuAdArea}) {
        SetActive(*node, false);
    }
    SetActive(kCommonEndingButtonPath, false);
    // The three separate ending buttons begin shown and the common one hidden, whatever state the
    // template saved them in.
    for (const char* path : kEndingButtonPaths) SetActive(path, true);
}

void WireButtons(GameManager& manager) {
    // The clicks hold a handle instead of a reference to the manager, because a button may outlive
    // it; a click that comes after the manager is gone then does nothing.
    engine::Handle<GameManager> target(&manager);
    for (const ButtonWiring& wiring : kButtonWiring) {
        engine::Button* button = FindComponent<engine::Button>(wiring.path);
        if (!button) continue;
        // Only the member pointer is copied into the click handler, not the whole row.
        auto operation = wiring.operation;
        button->AddOnClick([target, operation] {
            if (GameManager* game = target.Get()) (game->*operation)();
        });
    }
}

void ShowCurtainPictures() {
    constexpr struct {
        const char* path;
        const char* texture;
    } kHalves[] = {{"Curtain/Curt1", "kuroha_curtain01"}, {"Curtain/Curt2", "kuroha_curtain02"}};
    for (const auto& half : kHalves) {
        engine::SpriteRenderer* renderer = FindComponent<engine::SpriteRenderer>(half.path);
        if (!renderer) continue;
        // The pivot (0.5, 0.5) puts the middle of the picture on the node's position. Each half is
        // handled alone, so a missing texture for one still lets the other be set.
        if (auto sprite = PackageSprite(half.texture, {0.5f, 0.5f}, GameManager::pixelPerUnit)) renderer->SetSprite(sprite);
    }
}

void ApplyLanguageLabels() {
    // Any language name other than exactly "Japanese" gets the English labels. The language is
    // read once per Start, so a change made later doesn't reach labels already set.
    const bool japanese = engine::Device::LanguageName() == "Japanese";
    for (const Label& label : kLabels) {
        if (engine::Text* text = FindComponent<engine::Text>(label.path)) text->text = japanese ? label.japanese : label.english;
    }
}

// The story dialog's skip control ends the story shown by the viewer beside it.
void WireStorySkip() {
    engine::Button* skip = FindComponent<engine::Button>(kStorySkipButtonPath);
    engine::Handle<StoryController> viewer(FindComponent<StoryController>(kStoryTextPath));
    // Both ends are needed: without the button there is nothing to click, without the viewer
    // nothing to skip.
    if (!skip || !viewer) return;
    skip->AddOnClick([viewer] {
        if (StoryController* story = viewer.Get()) story->ButtonClickForSkipStory();
    });
}

}  // namespace

// Built from the same tables and constants the wiring uses, so a new table row is included by
// itself, while a path looked up by hand must be added to the list below.
std::vector<std::string> GameController::WiredPaths() {
    std::vector<std::string> paths;
    for (const NodeWiring& wiring : kNodeWiring) paths.emplace_back(wiring.path);
    for (const char* path : {kRoomNameTextPath, kEffectCameraPath, kTapEffectPath, kNewItemEffectPath, kClassKeeperPath,
                             kRoomsPath, kTopBackgroundPath, kCommonEndingButtonPath, kMessageDialogPath,
                             kStorySkipButtonPath, kStoryTextPath, "Curtain", "Curtain/Curt1", "Curtain/Curt2"}) {
        paths.emplace_back(path);
    }
    // Paths can occur more than once in the result: the ending buttons come again with
    // kButtonWiring, and "TopView/Canvas/SoundButton" is both a node reference and a button. A
    // caller that needs unique paths must remove the repeats.
    for (const char* path : kEndingButtonPaths) paths.emplace_back(path);
    for (const ButtonWiring& wiring : kButtonWiring) paths.emplace_back(wiring.path);
    return paths;
}

void GameController::Start() {
    SetInstance(this);
    // Runs before the holder is looked up, so the videos are prepared even when Start gives up
    // below.
    PrepareEndingVideos();
    engine::Node* keeper = FindNode(kClassKeeperPath);
    // The one missing node that stops the wiring. gameManager7 then stays as it was, and the
    // methods that forward to it do nothing while it is empty.
    if (!keeper) {
        engine::Log::Error("GameController: [ClassKeeper] the scene has no ClassKeeper; the game cannot start");
        return;
    }
    keeper->SetActive(false);
    GameManager* manager = keeper->AddComponent<GameManager>();
    // Kept for the calls that arrive later: the end of a story and the unlocked ending replay both
    // reach the manager through this handle.
    gameManager7 = manager;
    WireReferences(*manager);
    ShowTopBackground();
    HideDialogs(*manager);
    // The RoomManager is looked up on the holder, not added here. It gets the node under which the
    // rooms live while the holder is still inactive.
    if (RoomManager* rooms = keeper->GetComponent<RoomManager>()) rooms->BaseRoom = FindNode(kRoomsPath);
    WireButtons(*manager);
    ShowCurtainPictures();
    SetActive(GameProbe(*manager).Nodes().finishDialog, false);
    SetActive("DialogCanvas/ReviewDialogForAndroid", false);

    // A dialog assigned before Start is kept; the path is only the fallback.
    if (!messageDialog1) messageDialog1 = FindNode(kMessageDialogPath);
    if (engine::Node* dialog = messageDialog1.Get()) {
        dialog->SetActive(false);
        // Searched below the dialog, so an assigned dialog from elsewhere works as long as it has
        // the same inner layout.
        engine::Node* close = dialog->Find(kMessageDialogCloseButton);
        if (engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr) {
            engine::Handle<GameController> self(this);
            button->AddOnClick([self] {
                if (GameController* controller = self.Get()) controller->ButtonClickForCloseMessage();
            });
        }
    }
    WireStorySkip();
    ApplyLanguageLabels();
    ApplyStoredTextSize();
    // Has to stay the last step: activation lets the manager's creation go ahead, and anything
    // wired after it would come too late for that.
    keeper->SetActive(true);
}

// Without a dialog the message is dropped silently. With a dialog but no Text inside, the dialog
// still opens, showing whatever it held.
void GameController::DisplayMessage(const std::string& messageText) {
    engine::Node* dialog = messageDialog1.Get();
    if (!dialog) return;
    engine::Node* node = dialog->Find(kMessageTextPath);
    // The text is set before the dialog is shown, so the previous message doesn't appear first. A
    // second call while the dialog is open replaces the text; messages are not queued.
    if (engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = messageText;
    dialog->SetActive(true);
}

// Only hides the dialog; its text stays until the next DisplayMessage overwrites it.
void GameController::ButtonClickForCloseMessage() {
    if (engine::Node* dialog = messageDialog1.Get()) dialog->SetActive(false);
}

void GameController::ClosePopupDialogStory(const std::string& storyId) {
    if (GameManager* manager = gameManager7.Get()) manager->ClosePopupDialogStory(storyId);
}

}  // namespace kuroha
