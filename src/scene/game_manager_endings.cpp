// The endings on the game scene: the ending reached in play (called by the last door's key event),
// the records when an ending's story closes, the title view's three ending buttons with their
// pictures and locked messages, and the replay through the curtain transition to the ending.
#include <memory>
#include <string>
#include <vector>

#include "boot/content_package_manager.h"
#include "narrative/endings.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_controller.h"
#include "scene/game_manager.h"

namespace kuroha {
namespace {

constexpr const char* kSpritePackage = "ab_kuroha_sprite";
constexpr const char* kEndingButtonPaths[] = {"TopView/Canvas/EndingButtons/TrueButton",
                                              "TopView/Canvas/EndingButtons/NormalButton",
                                              "TopView/Canvas/EndingButtons/BadButton"};

engine::Image* EndingButtonImage(Ending ending) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Node* node = engine ? engine->Find(kEndingButtonPaths[static_cast<int32_t>(ending) - 1]) : nullptr;
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

// The button's built-in picture, named by its short name; a button already showing it is left.
void ShowEndingButtonPicture(Ending ending) {
    engine::Image* image = EndingButtonImage(ending);
    const char* name = EndingInfoFor(ending).buttonSprite;
    if (!image || image->SpriteName() == name) return;
    std::shared_ptr<engine::Texture> texture = engine::GetResources().FindTexture(std::string("Sprites/") + name);
    if (!texture) return;
    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture)));
    sprite->name = name;
    image->SetSprite(std::move(sprite));
}

void ShowEndingDialogPicture(const engine::Handle<engine::Node>& dialog, const std::string& pictureId) {
    engine::Node* node = dialog ? dialog.Get()->Find("Container/Background/Image") : nullptr;
    engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    std::shared_ptr<engine::Texture> texture =
        QX2::ContentPackageManager::GetTexture(kSpritePackage, std::string(GameManager::TITLE_PREFIX) + pictureId);
    if (!texture) return;
    image->SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture), {0.0f, 0.0f})));
}

void SetDialogText(const engine::Handle<engine::Node>& dialog, const char* path, const char* text) {
    engine::Node* node = dialog ? dialog.Get()->Find(path) : nullptr;
    if (engine::Text* label = node ? node->GetComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

void GameManager::GoEnding() {
    title.SetSelectedEnding(0);
    kuroha::GoEnding(*this);
}

std::vector<KeyItem> GameManager::HeldItems() { return saveData ? saveData->itemDatas : std::vector<KeyItem>{}; }

void GameManager::OpenEndingStory(const EndingInfo& ending) {
    engine::Log::Info(std::string("GameManager: [") + ending.storyId + "] the ending reached in play starts");
    DisplayStory(ending.storyId, kEndingStoryBackground);
    ShowEndingOnDialog(ending);
}

void GameManager::ShowEndingOnDialog(const EndingInfo& ending) {
    ShowEndingDialogPicture(refs.EndingDialog, ending.pictureId);
    const bool japanese = engine::Device::LanguageName() == "Japanese";
    SetDialogText(refs.EndingDialog, "Container/Items/EndingName", japanese ? ending.nameJP : ending.nameEN);
    SetDialogText(refs.EndingDialog, "Container/Items/EndingCaption", japanese ? ending.captionJP : ending.captionEN);
}

void GameManager::RecordEnding(const std::string& storyId) { kuroha::RecordEnding(engine::GetPrefs(), storyId); }

void GameManager::RefreshEndingButtonImages() {
    for (Ending ending : UnlockedEndingButtons(engine::GetPrefs())) ShowEndingButtonPicture(ending);
}


void GameManager::PressEndingButton(Ending ending) {
    PlaySoundEffect("se_button1");
    if (IsEndingRecorded(engine::GetPrefs(), ending)) {
        title.SetSelectedEnding(static_cast<int32_t>(ending));
        if (GameController* controller = GameController::FindInstance()) controller->CheckMovieAdCountForWatchEnding();
        return;
    }
    const EndingInfo& info = EndingInfoFor(ending);
    ShowSharedMessage(engine::Device::LanguageName() == "Japanese" ? info.lockedMessageJP : info.lockedMessageEN);
}

void GameManager::ButtonClickForTrueEnd() { PressEndingButton(Ending::True); }
void GameManager::ButtonClickForNormalEnd() { PressEndingButton(Ending::Normal); }
void GameManager::ButtonClickForBadEnd() { PressEndingButton(Ending::Bad); }

// Granted replays go straight to the ending's transition, whatever else was pending. (The game
// scene has no start countdown of its own to set: the curtain timer starts afresh with the
// transition.)
void GameManager::WatchEnding() {
    title.RestartCurtain();
    RequestTransition(4);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace kuroha
