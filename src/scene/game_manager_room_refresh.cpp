// Room content refresh: a view is rebuilt from the progress flags every time it is shown or the
// progress changes under it. Taken items vanish, changed objects show their related picture, and
// the rules of the roomrules table (room_exception_rules.h) show or hide the objects that follow the story.
// The rebuild reads flags only; rebuilding a view twice gives the same view.
#include <memory>
#include <string>
#include <string_view>

#include "boot/content_package_manager.h"
#include "data/content_tables.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "scene/room_exception_rules.h"

namespace kuroha {
namespace {

constexpr std::string_view kSpritePackage = "ab_kuroha_sprite";

// The picture's sprite name: the sprite component's first, else the UI image's; empty when the
// node shows no named picture.
std::string PictureName(const engine::Node& picture) {
    if (const auto* sprite = picture.GetComponent<engine::SpriteRenderer>()) return sprite->SpriteName();
    if (const auto* image = picture.GetComponent<engine::Image>()) return image->SpriteName();
    return {};
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The name without its state letter (a trailing ASCII letter); names ending in a digit stay whole.
struct BaseName {
    std::string name;
    bool hadStateLetter = false;
};

BaseName ToBaseName(const std::string& spriteName) {
    if (!spriteName.empty() && IsAsciiLetter(spriteName.back())) return {spriteName.substr(0, spriteName.size() - 1), true};
    return {spriteName, false};
}

std::string PlaceKey(const std::string& view, const std::string& spot, const std::string& picture, const std::string& base) {
    return view + " " + spot + " " + picture + " " + base;
}

// Shows the related picture textureName from the sprite package on the node. A picture missing
// from the package leaves the old one in place (one log line): the object then looks unchanged
// rather than vanishing.
void ShowRelatedPicture(engine::Node& picture, const std::string& textureName) {
    std::shared_ptr<engine::Texture> texture = QX2::ContentPackageManager::GetTexture(kSpritePackage, textureName);
    if (!texture) {
        engine::Log::Error("RoomRefresh: [" + textureName + "] no such picture in " + std::string(kSpritePackage) +
                           "; the old picture stays");
        return;
    }
    if (auto* sprite = picture.GetComponent<engine::SpriteRenderer>()) {
        sprite->SetSprite(std::make_shared<engine::Sprite>(
            engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, GameManager::pixelPerUnit)));
    } else if (auto* image = picture.GetComponent<engine::Image>()) {
        image->SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture), {0.0f, 0.0f})));
    }
}

}  // namespace

void GameManager::RefreshItemAndObjectInRoom(engine::Node* baseParent) {
    if (!baseParent) return;
    engine::Node* eventArea = baseParent->FindChild("EventArea");
    if (!eventArea) return;
    const std::string& view = baseParent->Name();
    for (std::size_t s = 0; s < eventArea->ChildCount(); ++s) {
        engine::Node& spot = *eventArea->Child(s);
        for (std::size_t c = 0; c < spot.ChildCount(); ++c) {
            engine::Node& picture = *spot.Child(c);
            if (picture.Name() != "Item" && picture.Name() != "Object") continue;
            const std::string spriteName = PictureName(picture);
            if (spriteName.empty()) continue;
            const BaseName base = ToBaseName(spriteName);
            const std::string key = PlaceKey(view, spot.Name(), picture.Name(), base.name);

            if (picture.Name() == "Item") {
                CheckAndSetupExceptedItem(base.name, view, &picture);
                picture.SetActive(!GetFlag(key));
                continue;
            }
            const ObjectItem* row = ObjectItems::GetObjectItemFromId(base.name);
            if (row && !row->objectRelationalId.empty()) {
                // An object that changes its picture stays active either way.
                const std::string related = row->objectRelationalId;
                CheckAndSetupExceptedObject(base.name, view, &picture);
                if (GetFlag(key)) {
                    ShowRelatedPicture(picture, TITLE_PREFIX + related + (base.hadStateLetter ? "a" : ""));
                    CheckAndSetupExceptedObject(related, view, &picture);
                }
                continue;
            }
            CheckAndSetupExceptedObject(base.name, view, &picture);
            if (GetFlag(key)) {
                picture.SetActive(false);
                // The touch area goes with the picture, and nothing here ever brings it back.
                if (engine::Node* touchPoint = spot.FindChild("TouchPoint")) touchPoint->SetActive(false);
            } else {
                picture.SetActive(true);
            }
        }
    }
}

bool GameManager::CheckAndSetupExceptedObject(std::string keyName, const std::string& roomId, engine::Node* exObject) {
    if (!exObject) return false;
    if (std::string_view prefix = TITLE_PREFIX; keyName.starts_with(prefix)) keyName.erase(0, prefix.size());
    engine::Node* spot = exObject->Parent();
    std::optional<bool> visible = FindExceptedObjectVisibility(keyName, roomId, spot ? std::string_view(spot->Name()) : "",
                                                               [this](const std::string& flag) { return GetFlag(flag); });
    if (visible) ChangeColorForImageAndSprite(*visible, exObject);
    return false;
}

bool GameManager::CheckAndSetupExceptedItem(const std::string&, const std::string&, engine::Node*) { return false; }

void GameManager::ChangeColorForImageAndSprite(bool available, engine::Node* receivedObject) {
    if (!receivedObject) return;
    const engine::Color color{1.0f, 1.0f, 1.0f, available ? 1.0f : 0.0f};
    if (auto* sprite = receivedObject->GetComponent<engine::SpriteRenderer>()) {
        sprite->color = color;
    } else if (auto* image = receivedObject->GetComponent<engine::Image>()) {
        image->color = color;
    }
}

}  // namespace kuroha
