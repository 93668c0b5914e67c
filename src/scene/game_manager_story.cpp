// Story scenes: opening the story dialog over the game view and closing it again.
#include <memory>
#include <string>

#include "boot/content_package_manager.h"
#include "boot/home_manager.h"
#include "data/content_tables.h"
#include "narrative/story_controller.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "scene/popup_text.h"

namespace kuroha {
namespace {

using popup_text::SetActive;

constexpr const char* kSpritePackage = "ab_kuroha_sprite";

bool IsEndingStory(const std::string& storyId) {
    return storyId == "story002" || storyId == "story003" || storyId == "story004";
}

StoryController* FindStoryViewer(engine::Node& dialog) {
    engine::Node* text = dialog.Find("Container/StoryItems/Text");
    return text ? text->GetComponent<StoryController>() : nullptr;
}

// The picture behind the story, whole, with its pivot at the lower-left corner. A picture missing
// from the sprite package leaves the image as it was (the content build checks the names).
void ShowStoryBackground(engine::Node& dialog, const std::string& backgroundImageId) {
    engine::Node* node = dialog.Find("Container/Background/Image");
    engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    std::shared_ptr<engine::Texture> texture =
        QX2::ContentPackageManager::GetTexture(kSpritePackage, std::string(GameManager::TITLE_PREFIX) + backgroundImageId);
    if (!texture) return;
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    image->SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture), whole, {0.0f, 0.0f})));
}

}  // namespace

void GameManager::DisplayStory(const std::string& storyId, const std::string& backgroundImageId) {
    engine::Node* dialog = refs.StoryDialog.Get();
    if (!dialog) return;
    // Without its viewer the dialog could never be closed again; the game view stays as it is.
    StoryController* viewer = FindStoryViewer(*dialog);
    if (!viewer) {
        engine::Log::Error("GameManager: [" + storyId + "] the story dialog has no StoryController");
        return;
    }
    SetActive(refs.HeaderArea, false);
    SetActive(refs.FooterArea, false);
    CloseAllAdView();
    SetActive(refs.HeaderAdArea, false);
    SetActive(refs.FooterAdArea, false);
    CloseAllMoveButtons();
    StartFadeAnimation(FADE_OUT_IM);
    // The stories table's English column for every player but a Japanese one.
    viewer->englishLines = !popup_text::IsJapanese();
    viewer->scenarioList = StoryItems::GetStoryListFromId(storyId, HomeManager::needTutorial, viewer->englishLines);
    ShowStoryBackground(*dialog, backgroundImageId);
    engine::Handle<GameManager> self(this);
    viewer->findHost = [self]() -> StoryHost* { return self.Get(); };
    viewer->InitAndStart(storyId);
    dialog->SetActive(true);
}

void GameManager::ClosePopupDialogStory(const std::string& storyId) {
    // A second close of the same showing (the skip control and the last tap together) would record
    // the ending twice and fade twice.
    engine::Node* dialog = refs.StoryDialog.Get();
    if (dialog && !dialog->IsActiveSelf()) return;
    if (IsEndingStory(storyId)) {
        RecordEnding(storyId);
        SetActive(refs.EndingDialog, true);
        // A replay from the ending dialog is no reason to ask for a review.
        if (title.SelectedEnding() == 0) RequestReview();
    } else {
        SetActive(refs.HeaderArea, true);
        SetActive(refs.FooterArea, true);
        SetActive(refs.HeaderAdArea, true);
        SetActive(refs.FooterAdArea, true);
    }
    SetActive(dialog, false);
    StartFadeAnimation(FADE_IN_SL);
    RefreshAdView();
}

}  // namespace kuroha
