// Sound of the game scene: effects through the sound setting, the sound toggle behind both sound
// buttons, and the music tracks of the music package.
#include <memory>
#include <string>
#include <vector>

#include "audio/bgm_manager.h"
#include "audio/sound_setting.h"
#include "boot/content_package_manager.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"

namespace kuroha {
namespace {

// Both sound buttons show the built-in picture at spritePath; a button without an image, or a
// picture missing from the resources, is left as it is.
void SetSoundButtonSprites(GameManager& game, std::string_view spritePath) {
    std::shared_ptr<engine::Texture> texture = engine::GetResources().FindTexture(spritePath);
    if (!texture) return;
    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture)));
    for (const engine::Handle<engine::Node>* button : {&GameProbe(game).Nodes().soundButton, &GameProbe(game).Nodes().soundButtonForMenu}) {
        engine::Node* node = button->Get();
        if (engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr) image->SetSprite(sprite);
    }
}

}  // namespace

void GameManager::PlaySoundEffect(std::string_view name) {
    if (soundEffectObserver) soundEffectObserver(name);
    kuroha::PlaySoundEffect(name);
}

void GameManager::PlaySoundEffectLoop(std::string_view name) { kuroha::PlaySoundEffectLoop(name); }

void GameManager::StopSoundEffect(std::string_view name) { kuroha::StopSoundEffect(name); }

void GameManager::ButtonClickForSound() {
    std::vector<std::string> soundCodes;
    soundCodes.reserve(actionItems.size());
    for (const ActionItem& action : actionItems) soundCodes.push_back(action.actionSoundCode);
    SoundToggleTargets targets;
    targets.runningActionSoundCodes = soundCodes;
    targets.setSoundButtonSprites = [this](std::string_view spritePath) { SetSoundButtonSprites(*this, spritePath); };
    kuroha::ButtonClickForSound(targets);
    // With the debug switch the music stays silent whatever the setting says.
    if (DebugSoundOff) {
        if (BgmManager* bgm = BgmManager::Instance()) bgm->SetCurrentVolume(0.0f);
    }
}

void GameManager::RefreshSoundButtons() { SetSoundButtonSprites(*this, SoundButtonSprite()); }

void GameManager::PlayMusic(const std::string& baseName) {
    BgmManager* bgm = BgmManager::Instance();
    if (!bgm) return;
    const std::string track = FullTrackName(baseName);
    bgm->SwitchToTrack(track, QX2::ContentPackageManager::GetAudioClip(kBgmPackageName, track));
}

}  // namespace kuroha
